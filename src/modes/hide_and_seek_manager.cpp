#include "modes/hide_and_seek_manager.h"

#include "core/power_progress.h"
#include "core/show.h"
#include "platform/engine/scene.h"

void HideAndSeekManager::Awake() { gameObject()->scene()->Provide(*this); }  // for the scene's own components


void HideAndSeekManager::Start() { StartCoroutine(HideAirButtons()); }

// After the level start has rebuilt the earned power buttons.
Coroutine HideAndSeekManager::HideAirButtons() {
  co_await Wait{0.5f};
  if (PowerProgress* progress = Service<PowerProgress>()) {
    progress->ShowPowerButton("grapplehook", false);
    progress->ShowPowerButton("highjump", false);
  }
}
