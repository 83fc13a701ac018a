// The progression: the kills counted toward the next power and the lifetime total, the rank-ups
// with their power pick-ups, and the pop-ups that tell the player what was earned and what next.
#include <string>

#include "core/game_mode.h"
#include "core/powers.h"
#include "core/pref_data.h"
#include "core/show.h"
#include "frontend/lower_case.h"
#include "gameplay/game_manager.h"
#include "gameplay/navmesh_path_draw.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"
#include "platform/prefs/player_prefs.h"

namespace {
using Mode = GameMode::Mode;
}  // namespace

// Every kill of the level counts, in every mode: the panel shows it where the mode has one.
void GameManager::HearCountedKills() {
  countedKills_ = KillEvent::Subscribe(KillEvent::Stage::Count, [this](const Kill&) { CountKill(); });
}

void GameManager::EnemysDataControl() {
  const int rank = PrefData::GetPlayerRank();
  if (rank > LevelProgression::kLastProgressionRank || !GameMode::Is(Mode::OpenWorld)) return;
  Show(KillEnemysPanel, true);
  EnemysToKillForNextAbility* row = progression.RowOfRank(rank);
  if (row == nullptr) {
    Debug::LogWarning("GameManager: no progression row for rank " + std::to_string(rank) + "; set seven rows in the scene");
    return;
  }
  SetLabel(EnemysToKill, std::to_string(row->Total));
  SetLabel(EnemysKilled, std::to_string(progression.NextEnemyKillCounter));
  SetLabel(TotalEnemysKilled, std::to_string(progression.TotalEnemysKills));
  if (progression.RankGoalReached(rank)) {
    row->Killed = true;
    Show(KillEnemysPanel, false);
    ActiveUpgradeObject(rank);
    PrefData::SetPlayerRank(1);
    PrefData::SetUserScore(50);
    progression.NextEnemyKillCounter = 0;
  }
  LogRank("AfterLoop");
}

void GameManager::ActiveUpgradeObject(int index) {
  if (index >= 0 && index < static_cast<int>(powers::kPowers.size())) {
    const Ref<GameObject>& pickUp = PowerPickUp(index);
    if (pickUp) {
      if (navmeshPathDraw) navmeshPathDraw->destination = pickUp->transform();
      pickUp->SetActive(true);
    }
  }
  if (navmeshPathDraw) navmeshPathDraw->gameObject()->SetActive(true);
}

// A kill counts toward the next power; the rank's row says how many it takes.
void GameManager::CountKill() {
  progression.CountKill();
  SetLabel(EnemysKilled, std::to_string(progression.NextEnemyKillCounter));
  SetLabel(TotalEnemysKilled, std::to_string(progression.TotalEnemysKills));
  const int rank = PrefData::GetPlayerRank();
  if (progression.RankGoalReached(rank)) EnemysDataControl();
}

void GameManager::ShowPowerButton(std::string_view powerName, bool value) {
  if (const PowerInfo* power = powers::Find(powerName)) Show(PowerButton(powers::IndexOf(*power)), value);
}

void GameManager::ActivePowerButtons(const std::string& powerName) {
  if (const PowerInfo* power = powers::Find(ToLower(powerName))) Show(PowerButton(powers::IndexOf(*power)), true);
  // Only the first call of a level opens the ability pop-up, known power or not.
  if (GameStart) ShowAbilityPopUp(powerName);
  GameStart = false;
}

void GameManager::ShowAbilityPopUp(const std::string& powerName) {
  Time::SetTimeScale(0);
  ShowMREC("GameManager.ShowAbilityPopUp");
  Show(UnlockAbilityPopUp, true);
  if (navmeshPathDraw) navmeshPathDraw->gameObject()->SetActive(false);
  if (const PowerInfo* power = powers::Find(ToLower(powerName))) {
    SetLabel(AbilityName, power->abilityName);
    SetLabel(DamageFromAbility, power->abilityDetail);
  }
}

void GameManager::DisableAbilityPopUp() {
  Time::SetTimeScale(1);
  ShowInterstitial("CloseAbilityPopUp");
  HideMREC("GameManager.DisableAbilityPopUp");
  Show(UnlockAbilityPopUp, false);
  PrefData::AddCoins(50);
  Show(KillEnemysPanel, true);
  ShowKillPanelLabels();
  LogRank("DisableAbilityPopUp");
  StartCoroutine(HideMrec());
}

// Rank 7 (or a short table) has no row: the labels keep what they showed.
void GameManager::ShowKillPanelLabels() {
  if (const EnemysToKillForNextAbility* row = progression.RowOfRank(PrefData::GetPlayerRank())) {
    SetLabel(EnemysToKill, std::to_string(row->Total));
    SetLabel(EnemysKilled, std::to_string(progression.NextEnemyKillCounter));
  }
}

void GameManager::WhatNextPopUpShow(const std::string& description) {
  if (!GameMode::Is(Mode::OpenWorld)) return;
  Show(WhatsNextPopup, true);
  SetLabel(Description, description);
  Time::SetTimeScale(0);
  // The very first what-next pop-up comes without the medium-rectangle ad.
  if (PlayerPrefs::GetInt("FirstTime") == 1) {
    ShowMREC("GameManager.WhatNextPopUpShow");
  } else {
    PlayerPrefs::SetInt("FirstTime", 1);
  }
  LogRank("WhatNextPopUpShow");
}

void GameManager::DisableWhatsNewPopUp() {
  Time::SetTimeScale(1);
  Show(WhatsNextPopup, false);
  Show(KillEnemysPanel, true);
  ShowKillPanelLabels();
  HideMREC("GameManager.DisableWhatsNewPopUp");
  StartCoroutine(HideMrec());
  ShowInterstitial("CloseNextPopUp");
}

void GameManager::ShowWhatNextPopUpOnButton() {
  Time::SetTimeScale(1);
  HideMREC("GameManager.ShowWhatNextPopUpOnButton");
  ShowInterstitial("CloseWhatNext");
  Show(RankUp_PopUp, false);
  // The rank was already raised by the rank-up: the objective is the one of the rank now reached.
  const int rank = PrefData::GetPlayerRank();
  if (rank > LevelProgression::kLastProgressionRank) return;
  if (const EnemysToKillForNextAbility* row = progression.RowOfRank(rank)) StartCoroutine(ActiveWhatNextPopUp(row->NextObjective));
}

Coroutine GameManager::ActiveWhatNextPopUp(std::string description) {
  co_await Wait{4.0f};
  LogRank("ActiveWhatNextPopUp");
  WhatNextPopUpShow(description);
}

Coroutine GameManager::ActiveCongratulationsPopUp() {
  co_await Wait{3.0f};
  ShowMREC("GameManager.ActiveCongratulationsPopUp");
  Show(RankUp_PopUp, true);
  SetLabel(RankUp_Num, "Your Rank : " + std::to_string(PrefData::GetPlayerRank()));
  SetLabel(UserScore, "Your Score : " + std::to_string(PrefData::GetUserScore()));
  Time::SetTimeScale(0);
}

// The pop-up closes hide the MREC at once and once more a moment later.
Coroutine GameManager::HideMrec() {
  co_await Wait{0.75f};
  HideMREC("GameManager.HideMrec");
}

void GameManager::OnDeathEnemy(vControlAIMelee* /*enemy*/) { Debug::Log("EnemyDeath"); }

void GameManager::LogRank(const char* where) const {
  Debug::Log(std::to_string(PrefData::GetPlayerRank()) + " GetPlayerRank : " + where);
}
