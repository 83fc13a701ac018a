/*
 * Runs a repeating cycle of wait, pop-up and close. StartTimer begins a wait, WaitAndShow opens
 * the panel once the level is in play, and DisablePopUpPanel resumes the game and starts the next
 * wait. isTimerRunning keeps two waits from overlapping.
 */
#include "modes/timer_controller.h"

#include "ads/ads_manager.h"
#include "core/show.h"
#include "modes/level_pop_ups.h"
#include "platform/engine/operations.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"

void TimerController::Start() {
  if (!popupPanel) Debug::LogWarning("TimerController on " + gameObject()->Path() + " has no popupPanel; no pop-up will show");
  StartTimer();
}

void TimerController::StartTimer() {
  if (isTimerRunning) return;
  isTimerRunning = true;
  refWait = StartCoroutine(WaitAndShow());  // the previous wait, if any, has ended
}

Coroutine TimerController::WaitAndShow() {
  co_await Wait{totalTime};
  // Not over the level's own screens: a failure, a victory or another pop-up comes first.
  auto inPlay = [this] { return modes::LevelInPlay(*this); };
  // Only the remaining obstacle is waited out; the totalTime already served is not counted again.
  if (!inPlay()) co_await WaitUntil{inPlay};
  ShowPopupPanel();
  // Cleared even when ShowPopupPanel returned early; in that case no further wait begins until
  // StartTimer is called again.
  isTimerRunning = false;
}

void TimerController::ShowPopupPanel() {
  if (!popupPanel || !AdsSettingsOrWarn(*this, "TimerController.ShowPopupPanel").ShowRewardedAd) return;
  Time::SetTimeScale(0);
  modes::ShowMREC(*this, "TimerController.ShowPopupPanel");
  popupPanel->SetActive(true);
}

void TimerController::DisablePopUpPanel() {
  // Comes before the panel check, so the game resumes even without a panel.
  Time::SetTimeScale(1);
  if (!popupPanel) return;
  modes::HideMREC(*this, "TimerController.DisablePopUpPanel");
  modes::ShowInterstitial(*this, "TimerController.DisablePopUpPanel", "InGamePopClose");
  popupPanel->SetActive(false);
  StartTimer();
}

void TimerController::RegisterOperations() {
  Operations::Add("StartTimer", &TimerController::StartTimer);
  Operations::Add("ShowPopupPanel", &TimerController::ShowPopupPanel);
  Operations::Add("DisablePopUpPanel", &TimerController::DisablePopUpPanel);
}
