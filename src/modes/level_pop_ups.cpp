#include "modes/level_pop_ups.h"

#include <functional>

#include "ads/ads_manager.h"
#include "core/level.h"
#include "core/show.h"
#include "frontend/manager_access.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"

namespace modes {

bool LevelPopUpShowing() {
  const Level* level = Level::Current();
  return level != nullptr && level->PopUpShowing();
}

bool LevelInPlay() {
  const Level* level = Level::Current();
  const bool hudUp = level == nullptr || level->HudShowing();
  return hudUp && Time::timeScale() > 0 && !LevelPopUpShowing();
}

Coroutine WhenNoLevelPopUp(std::function<void()> show) {
  auto closed = [] { return !LevelPopUpShowing(); };
  if (!closed()) co_await WaitUntil{closed};
  show();
}

bool BriefingWaits(Component& mode, std::function<void()> show) {
  if (!LevelPopUpShowing()) return false;
  mode.StartCoroutine(WhenNoLevelPopUp(std::move(show)));
  return true;
}

std::string BriefingText(int targets, const char* goal) { return "Kill " + std::to_string(targets) + " targets " + goal; }

void OpenBriefing(const Ref<GameObject>& panel, const char* missing, const std::function<void()>& close) {
  if (panel) {
    panel->SetActive(true);
    return;
  }
  Debug::LogWarning(missing);
  close();
}

void BeginVictory(const std::vector<Ref<GameObject>>& hud) {
  Level::NotDamagePlayer = true;
  ShowAll(hud, false);
  if (Level* level = Level::Current()) {
    level->EnableRotationCamera();
    level->PlayHulk();
  }
}

Coroutine VictorySequence(Ref<GameObject> successPanel, const char* caller) {
  co_await Wait{1.0f};
  if (Level* level = Level::Current()) level->StopHulk();
  co_await Wait{4.0f};
  Show(successPanel, true);
  Time::SetTimeScale(0);
  Level::NotDamagePlayer = false;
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
