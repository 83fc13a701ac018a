#pragma once
// The first play's tutorial: its goal on screen ("Defeat 5 enemies: k / 5"), and five kills that
// end it with the success sequence. It hears kills only while the first play may still run, so a
// later play's kill costs it nothing. The game manager owns one.
#include "core/kill_event.h"

class LevelFlow;
class LevelReferences;

class LevelTutorial {
 public:
  static constexpr int kKills = 5;  // the first play's tutorial ends with this kill

  LevelTutorial(LevelReferences& refs, LevelFlow& flow) : refs_(refs), flow_(flow) {}

  int killCounter = 0;  // the first play's kills so far

  void HearKills();  // until a kill finds the first play over
  void StopHearingKills() { kills_.Cancel(); }
  void FirstTimeKillCounter();  // a kill in the first play
  void ShowObjective();         // shown in the first play only
  bool Done() const { return killCounter >= kKills; }

 private:
  LevelReferences& refs_;
  LevelFlow& flow_;  // ends the first play
  KillEvent::Subscription kills_;
};
