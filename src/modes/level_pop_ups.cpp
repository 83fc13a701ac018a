#include "modes/level_pop_ups.h"

#include <functional>

#include "ads/ads_manager.h"
#include "frontend/manager_access.h"
#include "gameplay/game_manager.h"
#include "gameplay/show.h"
#include "platform/engine/time.h"

namespace modes {

bool LevelPopUpShowing() {
  const GameManager* gm = GameManager::instance.get();
  if (gm == nullptr) return false;
  for (const Ref<GameObject>* popUp : {&gm->UnlockAbilityPopUp, &gm->WhatsNextPopup, &gm->RankUp_PopUp}) {
    if (*popUp && (*popUp)->activeInHierarchy()) return true;
  }
  return false;
}

bool LevelInPlay() {
  const GameManager* gm = GameManager::instance.get();
  const bool hudUp = gm == nullptr || (gm->ActionButtons && gm->ActionButtons->activeInHierarchy());
  return hudUp && Time::timeScale() > 0 && !LevelPopUpShowing();
}

Coroutine WhenNoLevelPopUp(std::function<void()> show) {
  auto closed = [] { return !LevelPopUpShowing(); };
  if (!closed()) co_await WaitUntil{closed};
  show();
}

void BeginVictory(const std::vector<Ref<GameObject>>& hud) {
  GameManager::NotDamagePlayer = true;
  ShowAll(hud, false);
  if (GameManager* gm = GameManager::instance.get()) {
    gm->EnableRotationCamera();
    gm->PlayHulk();
  }
}

Coroutine VictorySequence(Ref<GameObject> successPanel, const char* caller) {
  co_await Wait{1.0f};
  if (GameManager* gm = GameManager::instance.get()) gm->StopHulk();
  co_await Wait{4.0f};
  Show(successPanel, true);
  Time::SetTimeScale(0);
  GameManager::NotDamagePlayer = false;
  ShowMREC(caller);
}

void ShowMREC(const char* caller) {
  if (AdsManager* ads = AdsOrWarn(caller)) ads->ShowMREC();
}

void HideMREC(const char* caller) {
  if (AdsManager* ads = AdsOrWarn(caller)) ads->HideMREC();
}

void ShowInterstitial(const char* caller, const char* placement) {
  if (AdsManager* ads = AdsOrWarn(caller)) ads->ShowInterstitial(placement);
}

}  // namespace modes
