/*
 * Carries a kill through to the rank-up and the pop-ups that follow it. The counts live in
 * progression_, while rank, score and coins go through PrefData. A kill is counted first and the
 * goal asked next; a goal reached in the open world switches on the pick-up and guide line, stores
 * the new rank and score and restarts the count. Each of the three pop-ups sets the time scale to
 * 0 when it opens, and its own closing method must run to set it back to 1.
 */
#include "gameplay/rank_progress.h"

#include <string>

#include "core/game_mode.h"
#include "core/powers.h"
#include "core/pref_data.h"
#include "core/show.h"
#include "frontend/lower_case.h"
#include "gameplay/level_ads.h"
#include "gameplay/level_progression.h"
#include "gameplay/level_references.h"
#include "gameplay/navmesh_path_draw.h"
#include "platform/engine/component.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"
#include "platform/prefs/player_prefs.h"

namespace {
using Mode = GameMode::Mode;
}  // namespace

// Every kill of the level counts, in every mode: the panel shows it where the mode has one.
void RankProgress::HearCountedKills() {
  // The handler holds a bare pointer to this object, so it must not run once the object is gone;
  // StopHearingKills cancels it.
  countedKills_ = KillEvent::Subscribe(KillEvent::Stage::Count, [this](const Kill&) { CountKill(); });
}

// A kill counts toward the next power; the rank's row says how many it takes.
void RankProgress::CountKill() {
  // Counting comes first because the labels and the goal test below read the new numbers.
  progression_.CountKill();
  SetLabel(refs_.EnemysKilled, std::to_string(progression_.NextEnemyKillCounter));
  SetLabel(refs_.TotalEnemysKilled, std::to_string(progression_.TotalEnemysKills));
  if (progression_.RankGoalReached(PrefData::GetPlayerRank())) ShowRankPanel(true);
}

void RankProgress::EnemysDataControl() { ShowRankPanel(progression_.RankGoalReached(PrefData::GetPlayerRank())); }

// The rank rule is asked once, by the caller: a kill asks it after counting, a level start or a
// scene's call before showing the panel.
void RankProgress::ShowRankPanel(bool goalReached) {
  const int rank = PrefData::GetPlayerRank();
  // Outside the open world, or past the last progression rank, a reached goal changes nothing
  // here: no panel, no rank-up and no restart of the count.
  if (rank > LevelProgression::kLastProgressionRank || !GameMode::Is(Mode::OpenWorld)) return;
  Show(refs_.KillEnemysPanel, true);
  EnemysToKillForNextAbility* row = progression_.RowOfRank(rank);
  if (row == nullptr) {
    Debug::LogWarning("GameManager: no progression row for rank " + std::to_string(rank) + "; set seven rows in the scene");
    return;
  }
  SetLabel(refs_.EnemysToKill, std::to_string(row->Total));
  SetLabel(refs_.EnemysKilled, std::to_string(progression_.NextEnemyKillCounter));
  SetLabel(refs_.TotalEnemysKilled, std::to_string(progression_.TotalEnemysKills));
  if (goalReached) {
    row->Killed = true;
    Show(refs_.KillEnemysPanel, false);
    // The local rank was read before the store is written below, so the pick-up is the one of the
    // rank just completed.
    ActiveUpgradeObject(rank);
    PrefData::SetPlayerRank(1);
    PrefData::SetUserScore(50);
    // The next rank starts from zero kills. The label was written above and keeps the finished
    // count until a later kill or panel refresh.
    progression_.NextEnemyKillCounter = 0;
  }
  LogRank("AfterLoop");
}

void RankProgress::ActiveUpgradeObject(int index) {
  if (index >= 0 && index < static_cast<int>(powers::kPowers.size())) {
    const Ref<GameObject>& pickUp = refs_.PowerPickUp(index);
    if (pickUp) {
      if (refs_.navmeshPathDraw) refs_.navmeshPathDraw->destination = pickUp->transform();
      pickUp->SetActive(true);
    }
  }
  // The line is switched on even when the index has no power or the pick-up is unset; it then
  // keeps its earlier destination.
  if (refs_.navmeshPathDraw) refs_.navmeshPathDraw->gameObject()->SetActive(true);
}

int RankProgress::KillsTowardNextPower() const { return progression_.NextEnemyKillCounter; }

// Labels are left alone here; the new count shows at the next kill or panel refresh.
void RankProgress::ResetKillsTowardNextPower() { progression_.NextEnemyKillCounter = 0; }

void RankProgress::LoadKillTotal() {
  progression_.LoadKillTotal();
  SetLabel(refs_.TotalEnemysKilled, std::to_string(progression_.TotalEnemysKills));
}

void RankProgress::ShowPowerButton(std::string_view powerName, bool value) {
  // The name is looked up as given, while ActivePowerButtons lowers its case first. An unknown
  // name changes no button.
  if (const PowerInfo* power = powers::Find(powerName)) Show(refs_.PowerButton(powers::IndexOf(*power)), value);
}

void RankProgress::ActivePowerButtons(const std::string& powerName) {
  if (const PowerInfo* power = powers::Find(ToLower(powerName))) Show(refs_.PowerButton(powers::IndexOf(*power)), true);
  // Only the first call of a level opens the ability pop-up, known power or not.
  if (GameStart) ShowAbilityPopUp(powerName);
  GameStart = false;
}

void RankProgress::ShowAbilityPopUp(const std::string& powerName) {
  Time::SetTimeScale(0);
  ads_.ShowMREC("GameManager.ShowAbilityPopUp");
  Show(refs_.UnlockAbilityPopUp, true);
  if (refs_.navmeshPathDraw) refs_.navmeshPathDraw->gameObject()->SetActive(false);
  // For an unknown power the pop-up still opens, with whatever text its labels held before.
  if (const PowerInfo* power = powers::Find(ToLower(powerName))) {
    SetLabel(refs_.AbilityName, power->abilityName);
    SetLabel(refs_.DamageFromAbility, power->abilityDetail);
  }
}

void RankProgress::DisableAbilityPopUp() {
  // The guide line that ShowAbilityPopUp hid is not brought back here; ActiveUpgradeObject shows
  // it again with the next pick-up.
  Time::SetTimeScale(1);
  ads_.ShowInterstitial("CloseAbilityPopUp");
  ads_.HideMREC("GameManager.DisableAbilityPopUp");
  Show(refs_.UnlockAbilityPopUp, false);
  PrefData::AddCoins(50);
  // The rank-up hid this panel, so it returns here with fresh labels: after a goal of 10 kills
  // they may still read 10 while the count has restarted at 0.
  Show(refs_.KillEnemysPanel, true);
  ShowKillPanelLabels();
  LogRank("DisableAbilityPopUp");
  ads_.HideMrecSoon();
}

// Rank 7 (or a short table) has no row: the labels keep what they showed.
void RankProgress::ShowKillPanelLabels() {
  if (const EnemysToKillForNextAbility* row = progression_.RowOfRank(PrefData::GetPlayerRank())) {
    SetLabel(refs_.EnemysToKill, std::to_string(row->Total));
    SetLabel(refs_.EnemysKilled, std::to_string(progression_.NextEnemyKillCounter));
  }
}

void RankProgress::WhatNextPopUpShow(const std::string& description) {
  if (!GameMode::Is(Mode::OpenWorld)) return;
  Show(refs_.WhatsNextPopup, true);
  SetLabel(refs_.Description, description);
  Time::SetTimeScale(0);
  // The very first what-next pop-up comes without the medium-rectangle ad.
  if (PlayerPrefs::GetInt("FirstTime") == 1) {
    ads_.ShowMREC("GameManager.WhatNextPopUpShow");
  } else {
    // The flag goes into the stored preferences, so later pop-ups take the branch with the ad.
    PlayerPrefs::SetInt("FirstTime", 1);
  }
  LogRank("WhatNextPopUpShow");
}

void RankProgress::DisableWhatsNewPopUp() {
  Time::SetTimeScale(1);
  Show(refs_.WhatsNextPopup, false);
  Show(refs_.KillEnemysPanel, true);
  ShowKillPanelLabels();
  ads_.HideMREC("GameManager.DisableWhatsNewPopUp");
  ads_.HideMrecSoon();
  ads_.ShowInterstitial("CloseNextPopUp");
}

void RankProgress::ShowWhatNextPopUpOnButton() {
  Time::SetTimeScale(1);
  ads_.HideMREC("GameManager.ShowWhatNextPopUpOnButton");
  ads_.ShowInterstitial("CloseWhatNext");
  Show(refs_.RankUp_PopUp, false);
  // The rank was already raised by the rank-up: the objective is the one of the rank now reached.
  const int rank = PrefData::GetPlayerRank();
  // Past the last progression rank there is no next objective, so closing the rank-up pop-up is
  // all that happens.
  if (rank > LevelProgression::kLastProgressionRank) return;
  if (const EnemysToKillForNextAbility* row = progression_.RowOfRank(rank)) host_.StartCoroutine(ActiveWhatNextPopUp(row->NextObjective));
}

// The text is taken by value because the coroutine is suspended for four seconds, and a reference
// could outlive the caller's string.
Coroutine RankProgress::ActiveWhatNextPopUp(std::string description) {
  co_await Wait{4.0f};
  LogRank("ActiveWhatNextPopUp");
  WhatNextPopUpShow(description);
}

Coroutine RankProgress::ActiveCongratulationsPopUp() {
  co_await Wait{3.0f};
  ads_.ShowMREC("GameManager.ActiveCongratulationsPopUp");
  Show(refs_.RankUp_PopUp, true);
  // Rank and score are read after the wait, so the pop-up shows what is stored at that moment, not
  // when the coroutine started.
  SetLabel(refs_.RankUp_Num, "Your Rank : " + std::to_string(PrefData::GetPlayerRank()));
  SetLabel(refs_.UserScore, "Your Score : " + std::to_string(PrefData::GetUserScore()));
  Time::SetTimeScale(0);
}

// A pop-up under a hidden parent does not count as showing, and an unset reference is skipped.
bool RankProgress::PopUpShowing() const {
  for (const Ref<GameObject>* popUp : {&refs_.UnlockAbilityPopUp, &refs_.WhatsNextPopup, &refs_.RankUp_PopUp}) {
    if (*popUp && (*popUp)->activeInHierarchy()) return true;
  }
  return false;
}

void RankProgress::LogRank(const char* where) const {
  Debug::Log(std::to_string(PrefData::GetPlayerRank()) + " GetPlayerRank : " + where);
}
