/*
 * Gives the short modes their shared briefing, victory and ad steps, all working on the services
 * of the scene the mode belongs to. A briefing first passes BriefingWaits, then OpenBriefing; a
 * win calls BeginVictory and then starts VictorySequence on the mode, which undoes the immunity
 * BeginVictory set.
 */
#include "modes/level_pop_ups.h"

#include <functional>

#include "ads/ads_manager.h"
#include "core/hero_display.h"
#include "core/hero_powers.h"
#include "core/level.h"
#include "core/power_progress.h"
#include "core/show.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"

namespace modes {

bool LevelPopUpShowing(const Component& mode) {
  const PowerProgress* progress = mode.Service<PowerProgress>();
  return progress != nullptr && progress->PopUpShowing();
}

bool LevelInPlay(const Component& mode) {
  const HeroDisplay* display = mode.Service<HeroDisplay>();
  // A scene without a HeroDisplay counts as having its HUD up, so the other two conditions decide.
  const bool hudUp = display == nullptr || display->HudShowing();
  return hudUp && Time::timeScale() > 0 && !LevelPopUpShowing(mode);
}

Coroutine WhenNoLevelPopUp(const Component& mode, std::function<void()> show) {
  auto closed = [&mode] { return !LevelPopUpShowing(mode); };
  if (!closed()) co_await WaitUntil{closed};
  show();
}

bool BriefingWaits(Component& mode, std::function<void()> show) {
  // The caller may pass its own method as show: once the pop-up has closed, the repeated call gets
  // false here and carries on.
  if (!LevelPopUpShowing(mode)) return false;
  mode.StartCoroutine(WhenNoLevelPopUp(mode, std::move(show)));
  return true;
}

std::string BriefingText(int targets, const char* goal) { return "Kill " + std::to_string(targets) + " targets " + goal; }

void OpenBriefing(const Ref<GameObject>& panel, const char* missing, const std::function<void()>& close) {
  if (panel) {
    panel->SetActive(true);
    return;
  }
  Debug::LogWarning(missing);
  // Callers may have paused the game for the briefing, so close has to run even without a panel,
  // or nothing would resume it.
  close();
}

void BeginVictory(const Component& mode, const std::vector<Ref<GameObject>>& hud) {
  if (Level* level = mode.Service<Level>()) level->NotDamagePlayer = true;
  ShowAll(hud, false);
  if (HeroPowers* powers = mode.Service<HeroPowers>()) {
    powers->EnableRotationCamera();
    powers->PlayHulk();
  }
}

// Runs on the mode, so the mode outlives every step.
Coroutine VictorySequence(const Component& mode, Ref<GameObject> successPanel, const char* caller) {
  // The panel reference is held by value, but caller stays a bare pointer across the 5 s of
  // waiting, so pass a string literal.
  co_await Wait{1.0f};
  if (HeroPowers* powers = mode.Service<HeroPowers>()) powers->StopHulk();
  co_await Wait{4.0f};
  Show(successPanel, true);
  Time::SetTimeScale(0);
  // Immunity ends only after the pause, so it covers the whole 1 s + 4 s of the victory.
  if (Level* level = mode.Service<Level>()) level->NotDamagePlayer = false;
  ShowMREC(mode, caller);
}

void ShowMREC(const Component& mode, const char* caller) {
  if (AdsManager* ads = AdsOrWarn(mode, caller)) ads->ShowMREC();
}

void HideMREC(const Component& mode, const char* caller) {
  if (AdsManager* ads = AdsOrWarn(mode, caller)) ads->HideMREC();
}

void ShowInterstitial(const Component& mode, const char* caller, const char* placement) {
  if (AdsManager* ads = AdsOrWarn(mode, caller)) ads->ShowInterstitial(placement);
}

}  // namespace modes
