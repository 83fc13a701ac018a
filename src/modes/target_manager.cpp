#include "modes/target_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/game_mode.h"
#include "core/level.h"
#include "core/show.h"
#include "modes/level_pop_ups.h"
#include "platform/engine/operations.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"

namespace ManageTargets::Tavio {

// Every death counts toward the goal while the target hunt is the mode being played.
void TargetManager::Awake() {
  gameObject()->scene()->Provide(*this);  // the level start, the minimap and the overlay ask for the hunt
  kills_ = KillEvent::Subscribe(KillEvent::Stage::Goal, [this](const Kill&) {
    if (GameMode::Is(GameMode::Mode::Target)) TargetCount();
  });
}

void TargetManager::OnDestroy() {
  kills_.Cancel();
}

void TargetManager::Start() {
  timer = false;
  _totalTime = static_cast<float>(TimeRange());
  ShowTime();
}

void TargetManager::ShowTargetsPanel() {
  if (modes::BriefingWaits(*this, [this] { ShowTargetsPanel(); })) return;
  modes::ShowMREC(*this, "TargetManager.ShowTargetsPanel");
  Time::SetTimeScale(0);
  targetsToKill = EnemiesRange();
  if (_targetPanelText) _targetPanelText->SetText(modes::BriefingText(targetsToKill, "in given time."));
  if (_totalTargetText) _totalTargetText->SetText(std::to_string(targetsToKill));
  modes::OpenBriefing(_targetPanel, "TargetManager has no _targetPanel; the countdown starts without a briefing",
                      [this] { HideTargetsPanel(); });
}

void TargetManager::HideTargetsPanel() {
  Time::SetTimeScale(1);
  Show(_targetPanel, false);
  modes::HideMREC(*this, "TargetManager.HideTargetsPanel");
  if (timer) return;  // a second press must not start a second countdown
  timer = true;
  StartCoroutine(Countdown());
}

Coroutine TargetManager::Countdown() {
  Show(_bgBar, true);
  while (timer) {
    co_await Wait{1.0f};
    if (!timer) co_return;  // the last target fell during this second: no failure after the win
    // The clock is the player's: it stands while the hero is still in the drop, down (the camera
    // circling, the failure screen) or the next scene loads.
    if (Level* level = Service<Level>(); level != nullptr && !level->IsPlayerPlaying()) continue;
    _totalTime -= 1;
    if (_totalTime <= 0) {
      if (Level* level = Service<Level>()) level->PlayerFailed();
      timer = false;
      Show(_bgBar, false);
    }
    ShowTime();
  }
}

void TargetManager::TargetCount() {
  targetCount += 1;
  // Kills past the goal are clamped: with 5 to kill, a sixth death shows 0, not -1.
  if (_totalTargetText) _totalTargetText->SetText(std::to_string(std::max(0, targetsToKill - targetCount)));
  // Only a running countdown can be won: not again during the victory, not after the time ran out.
  if (targetCount >= targetsToKill && timer) ShowSuccess();
}

void TargetManager::ShowSuccess() {
  timer = false;
  Show(_bgBar, false);
  modes::BeginVictory(*this, PlayerActiveAssetsToDisable);
  StartCoroutine(modes::VictorySequence(*this, _successPanel, "TargetManager.ShowSuccess"));
  modes::ShowInterstitial(*this, "TargetManager.ShowSuccess", "_Target_Success");
}

void TargetManager::DestroySelf() { Destroy(gameObject()); }

// The upper bound is excluded: limits of 5 and 8 give 5, 6 or 7.
int TargetManager::EnemiesRange() { return Random::Range(_minTargets, _maxTargets); }

int TargetManager::TimeRange() {
  if (_totalTimeAvailables.empty()) {
    Debug::LogError("TargetManager has no _totalTimeAvailables; using " + std::to_string(kFallbackTimeSeconds) +
                    " s. Set the time limits in the scene");
    return kFallbackTimeSeconds;
  }
  return _totalTimeAvailables[Random::Range(0, static_cast<int>(_totalTimeAvailables.size()))];
}

std::string TargetManager::FormatTime(float seconds) {
  // Negative time shows as 00:00. For 125 s the minutes are floor(125 / 60) = 2 and the rest is 5,
  // giving "02:05"; minutes do not roll over into hours, so 3600 s is "60:00".
  const double whole = std::max(0.0, static_cast<double>(seconds));
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(std::floor(whole / 60.0)),
                static_cast<int>(std::floor(std::fmod(whole, 60.0))));
  return text;
}

void TargetManager::ShowTime() {
  if (_totalTimeText) _totalTimeText->SetText(FormatTime(_totalTime));
}

}  // namespace ManageTargets::Tavio

void ManageTargets::Tavio::TargetManager::RegisterOperations() {
  Operations::Add("ShowTargetsPanel", &TargetManager::ShowTargetsPanel);
  Operations::Add("HideTargetsPanel", &TargetManager::HideTargetsPanel);
  Operations::Add("TargetCount", &TargetManager::TargetCount);
  Operations::Add("DestroySelf", &TargetManager::DestroySelf);
}
