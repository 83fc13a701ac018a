#pragma once
// Target mode (mode 3): kill a random number of enemies before a random time runs out. The game
// manager shows the briefing at level start in mode 3, however the level opens, and has this
// object removed in other modes; the briefing's button starts the countdown on the bar, which
// counts only the seconds the player plays (not the drop, the fall or a loading), each enemy
// death counts a target, and the last one plays the victory before the time is out, or the level
// fails at 00:00.
#include <string>
#include <vector>

#include "core/kill_event.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/text.h"

namespace ManageTargets::Tavio {

class TargetManager final : public Component {
  COMPONENT(TargetManager)
 public:
  static void RegisterOperations();  // what scenes bind and scripts call, by name

  Ref<GameObject> _targetPanel;   // briefing shown before the countdown
  Ref<GameObject> _successPanel;
  std::vector<Ref<GameObject>> PlayerActiveAssetsToDisable;  // HUD and controls hidden on success
  Ref<Text> _targetPanelText;
  Ref<GameObject> _bgBar;         // the countdown bar (time and target counter)
  Ref<Text> _totalTimeText;
  Ref<Text> _totalTargetText;
  int _minTargets = 0;            // target count range, upper bound excluded
  int _maxTargets = 0;
  std::vector<int> _totalTimeAvailables;  // the possible time limits, seconds
  float _totalTime = 0;           // remaining seconds
  bool timer = false;             // the countdown is running
  int targetCount = 0;            // targets killed so far
  int targetsToKill = 0;

  // Used when the scene gives no time limits, so the level cannot fail at its first second.
  static constexpr int kFallbackTimeSeconds = 60;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The briefing; it waits for the level's ability pop-up when that is up, so the two never stack.
  void ShowTargetsPanel();
  void HideTargetsPanel();  // the briefing's button: the countdown starts
  void TargetCount();       // an enemy died in target mode
  void ShowSuccess();
  void DestroySelf();
  int EnemiesRange();
  int TimeRange();

  // "{0:00}:{1:00}": whole minutes and seconds, at least two digits each (90 s is "01:30").
  static std::string FormatTime(float seconds);

 private:
  void ShowTime();
  Coroutine Countdown();
  KillEvent::Subscription kills_;  // every kill; counted in the target hunt only
};

}  // namespace ManageTargets::Tavio
