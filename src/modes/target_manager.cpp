#include "modes/target_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ads/ads_manager.h"
#include "frontend/manager_access.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"

namespace ManageTargets::Tavio {

void TargetManager::Awake() { Instance = this; }

void TargetManager::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void TargetManager::Start() {
  timer = false;
  _totalTime = static_cast<float>(TimeRange());
  ShowTime();
}

void TargetManager::ShowTargetsPanel() {
  if (AdsManager* ads = AdsOrWarn("TargetManager.ShowTargetsPanel")) ads->ShowMREC();
  Time::SetTimeScale(0);
  targetsToKill = EnemiesRange();
  if (_targetPanelText) _targetPanelText->SetText("Kill " + std::to_string(targetsToKill) + " targets in given time.");
  if (_totalTargetText) _totalTargetText->SetText(std::to_string(targetsToKill));
  if (_targetPanel) _targetPanel->SetActive(true);
}

void TargetManager::DestroySelf() { Destroy(gameObject()); }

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
