#pragma once
// The rank's progress as the player sees it: every kill of the level counted on the kill panel,
// the rank-up when the rank's goal is reached with the next power's pick-up and its guide line,
// the power buttons, and the pop-ups that say what was earned and what comes next. The counts and
// the rank table are the level's `LevelProgression`; the game manager owns both and offers this
// one to the scene as its PowerProgress.
#include <string>
#include <string_view>

#include "core/kill_event.h"
#include "core/power_progress.h"
#include "platform/engine/coroutine.h"

class Component;
class LevelAds;
class LevelProgression;
class LevelReferences;

class RankProgress final : public PowerProgress {
 public:
  RankProgress(Component& host, LevelReferences& refs, LevelAds& ads, LevelProgression& progression)
      : host_(host), refs_(refs), ads_(ads), progression_(progression) {}

  bool GameStart = true;  // until the first ActivePowerButtons of the level, which opens the ability pop-up

  void HearCountedKills();  // from now until the level goes
  void StopHearingKills() { countedKills_.Cancel(); }
  void CountKill();  // a kill: toward the next power, and the lifetime total
  // The kill panel of the stored rank in the open world; a goal already reached ranks up.
  void EnemysDataControl();
  void ActiveUpgradeObject(int index);  // the pick-up of that rank's power, and the guide line to it
  void LoadKillTotal();  // from the store, and shows it
  void ActivePowerButtons(const std::string& powerName);
  void ShowPowerButton(std::string_view powerName, bool value) override;
  int KillsTowardNextPower() const override;
  void ResetKillsTowardNextPower() override;
  void ShowAbilityPopUp(const std::string& powerName);
  void DisableAbilityPopUp();
  void WhatNextPopUpShow(const std::string& description);
  void DisableWhatsNewPopUp();
  void ShowWhatNextPopUpOnButton();
  Coroutine ActiveWhatNextPopUp(std::string description);
  Coroutine ActiveCongratulationsPopUp();
  bool PopUpShowing() const override;

 private:
  void ShowRankPanel(bool goalReached);
  void ShowKillPanelLabels();
  void LogRank(const char* where) const;

  Component& host_;  // runs the timed pop-ups
  LevelReferences& refs_;
  LevelAds& ads_;
  LevelProgression& progression_;
  KillEvent::Subscription countedKills_;  // every kill of the level
};
