#include "modes/hide_and_seek_manager.h"

#include "gameplay/game_manager.h"
#include "gameplay/show.h"

void HideAndSeekManager::Awake() { Instance = this; }

void HideAndSeekManager::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void HideAndSeekManager::Start() { StartCoroutine(HideAirButtons()); }

// After the level start has rebuilt the earned power buttons.
Coroutine HideAndSeekManager::HideAirButtons() {
  co_await Wait{0.5f};
  if (GameManager* gm = GameManager::instance.get()) {
    Show(gm->GrapplingBtn, false);
    Show(gm->HighJumpbtn, false);
  }
}
