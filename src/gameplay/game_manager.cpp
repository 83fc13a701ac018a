#include "gameplay/game_manager.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "ads/ads_manager.h"
#include "ads/ads_remote_settings.h"
#include "core/game_constants.h"
#include "core/game_mode.h"
#include "core/powers.h"
#include "core/pref_data.h"
#include "core/show.h"
#include "frontend/camera_settings.h"
#include "frontend/lower_case.h"
#include "frontend/manager_access.h"
#include "frontend/sound_manager.h"
#include "gameplay/navmesh_path_draw.h"
#include "modes/target_manager.h"
#include "platform/animation/animator.h"
#include "platform/engine/operations.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/kit/parachute_controller.h"
#include "platform/kit/third_person_controller.h"
#include "platform/log/debug.h"
#include "platform/prefs/player_prefs.h"

namespace {
using ObjectField = Ref<GameObject> LevelReferences::*;

// The order in which modes 1 and 2 switch every power button on.
constexpr powers::Index kAllPowersOrder[] = {powers::Laser, powers::Rocket, powers::HighJump, powers::GrapplingHook,
                                            powers::SpeedBoost, powers::Hulk, powers::Tears};

void SetLabel(const Ref<Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

int Mode() { return GameMode::ModeIndex; }
}  // namespace

void GameManager::Awake() {
  instance = this;
  SetCurrent(this);
  CameraSettings::Load();  // the player's camera settings, whichever screen the run started on
}

void GameManager::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
  if (Current() == this) SetCurrent(nullptr);
}

void GameManager::OnDisable() { progression.SaveKillTotal(); }

// ---- Level start ----

void GameManager::Start() {
  // A level left while Hulk or tears ran would otherwise leave the player immune for good.
  NotDamagePlayer = false;
  ReportMissingReferences();
  SetLabel(Coins, std::to_string(PrefData::GetCoins()));
  PrefData::ModeNumber(GameMode::ModeIndex);
  ChooseOpening();
  ShowTutorialObjective();
  ShowAdBadges();
  EnableRelatedCats();
  playerAnimator = Player ? Player->GetComponent<Animator>() : nullptr;
  if (!playerAnimator) Debug::LogWarning("GameManager: Player has no Animator; the idle variation does nothing");
  StartCoroutine(ChangeIdleAnimationStates());
  if (SoundManager* sound = SoundOrWarn("GameManager.Start")) sound->PlayMusic("gameplaymusic");
  HideMREC("GameManager.Start");
  ModesCount();
  if (_vThirdPersonController) {
    Ref<GameManager> self = this;
    _vThirdPersonController->onJumpEnd.AddListener([self] {
      if (self) self->OnJumpEnd();
    });
  }
}

void GameManager::ReportMissingReferences() const {
  const std::string missing = MissingReferences();
  if (!missing.empty()) Debug::LogWarning("GameManager on " + gameObject()->Path() + " is missing " + missing + "; those steps are skipped");
}

void GameManager::ChooseOpening() {
  if (Mode() == 2) {
    StartFreeMode();
  } else if (PrefData::GetGameLaunch() != 0) {
    StartDirect();
  } else {
    StartFirstLaunch();
  }
  if (Mode() == 3) ShowTargetBriefing();
}

// Free mode: on the ground at once with every power, whatever has been stored.
void GameManager::StartFreeMode() {
  PlayerLanded = true;
  ActiveActionBtns();
  LoadKillTotal();
  for (const EnemysToKillForNextAbility& row : progression._EnemysToKillForNextAbility) ActivePowerButtons(ToLower(row.AbilityName));
  PlacePlayer();
}

// The player has jumped before: placed on the ground with the powers of the ranks reached.
void GameManager::StartDirect() {
  EnemysDataControl();
  if (Mode() == 1) ActiveActionBtns();
  PlayerLanded = true;
  LoadKillTotal();
  const int rank = PrefData::GetPlayerRank();
  const int rows = static_cast<int>(progression._EnemysToKillForNextAbility.size());
  if (rank > rows) {
    Debug::LogWarning("GameManager: stored rank " + std::to_string(rank) + " has more powers than the " +
                      std::to_string(rows) + " progression rows; only those rows' powers are shown");
  }
  for (int i = 0; i < std::min(rank, rows); ++i) ActivePowerButtons(ToLower(progression._EnemysToKillForNextAbility[i].AbilityName));
  if (rank == 0) WhatNextPopUpShow(LevelProgression::kFirstObjective);
  PlacePlayer();
  if (Mode() == 3) {
    ActiveActionBtns();
  } else if (ManageTargets::Tavio::TargetManager* targets = ManageTargets::Tavio::TargetManager::Instance.get()) {
    targets->DestroySelf();
  }
}

// The target hunt opens with its briefing however the level starts: on the ground, or in the drop
// vehicle of a first launch (whose hunt could otherwise never start, nor be won).
void GameManager::ShowTargetBriefing() {
  if (ManageTargets::Tavio::TargetManager* targets = ManageTargets::Tavio::TargetManager::Instance.get()) {
    targets->ShowTargetsPanel();
  } else {
    Debug::LogWarning("GameManager: target mode without a TargetManager in the scene; no targets panel");
  }
}

// The very first launch: the player sits in the drop vehicle until the jump. The stored kill
// total is loaded here too: a level that started from 0 would overwrite the lifetime total with
// its own count when left.
void GameManager::StartFirstLaunch() {
  LoadKillTotal();
  Show(ActionButtons, false);
  Show(GrapplingBtn, false);
  OnStart(true);
  Show(Parachute, true);
}

void GameManager::PlacePlayer() {
  if (Player && RevivePos) Player->transform()->SetPosition(RevivePos->position());
  Show(ActionButtons, true);
  Show(Parachute, false);
  if (ParachuteController) ParachuteController->SetEnabled(false);
  OnStart(false);
}

void GameManager::LoadKillTotal() {
  progression.LoadKillTotal();
  SetLabel(TotalEnemysKilled, std::to_string(progression.TotalEnemysKills));
}

// A badge warns that the power's next use in this mode shows an advert.
void GameManager::ShowAdBadges() {
  if (!AdsRemoteSettings::Instance().ShowAdIcons) return;
  const std::pair<int (*)(), const Ref<GameObject>*> badges[] = {
      {&PrefData::GetFirstFlashRun, &_sprintAdIcon},
      {&PrefData::GetFirstHighJump, &_jumpAdIcon},
      {&PrefData::GetFirstHulkPower, &_hulkAdIcon},
      {&PrefData::GetFirstTearPower, &_tearAdIcon},
  };
  for (const auto& [counter, badge] : badges) {
    if (counter() == 1) Show(*badge, true);
  }
}

void GameManager::OnStart(bool check) {
  if (check) {
    Show(Player, false);
    ShowAll(PlayerActiveAssets, false);
    ShowAll(SpaceShipAssets, true);
    return;
  }
  LeaveTheSeat();
  Show(FadeScreen, true);
  ShowAll(PlayerActiveAssets, true);
  ShowAll(SpaceShipAssets, false);
}

// The seat and the player leave the drop vehicle, keeping their places in the world.
void GameManager::LeaveTheSeat() {
  if (PlayerSpawnPoint) PlayerSpawnPoint->transform()->SetParent(nullptr);
  if (Player) Player->transform()->SetParent(nullptr);
  Show(Player, true);
  Show(PlayerSpawnPoint, false);
}

void GameManager::ActiveActionBtns() {
  if (Mode() == 1 || Mode() == 2) {
    for (powers::Index power : kAllPowersOrder) Show(PowerButton(power), true);
  }
  Show(ActionButtons, true);
}

void GameManager::EnableRelatedCats() {
  const int n = GameConstants::PlayerNumber;
  const std::pair<const char*, const std::vector<Ref<GameObject>>*> lists[] = {
      {"_grapplingCats", &_grapplingCats}, {"_specialCats", &_specialCats}, {"_parachuteCats", &_parachuteCats}};
  for (const auto& [name, list] : lists) {
    if (n >= 0 && n < static_cast<int>(list->size()) && (*list)[n]) {
      (*list)[n]->SetActive(true);
    } else {
      Debug::LogWarning(std::string("GameManager: ") + name + " has no model for character " + std::to_string(n));
    }
  }
}

void GameManager::ActivePlayerObject(const std::string& name) {
  const std::pair<std::string_view, ObjectField> models[] = {
      {"maincharacter", &GameManager::MainCharacter},
      {"grapplingcharacter", &GameManager::GrapplingCharacter},
      {"parachutecharacter", &GameManager::ParachuteCharacter},
      {"specialattack", &GameManager::SpecialAttack},
  };
  const std::string lower = ToLower(name);
  const auto chosen = std::find_if(std::begin(models), std::end(models), [&](const auto& m) { return m.first == lower; });
  if (chosen == std::end(models)) return;
  for (const auto& [modelName, field] : models) Show(this->*field, modelName == chosen->first);
}

// Runs for the whole level; a scaled wait, so the variation stands still while the game is paused.
Coroutine GameManager::ChangeIdleAnimationStates() {
  while (true) {
    if (playerAnimator) playerAnimator->SetFloat("IdleMotion", static_cast<float>(Random::Range(0, 3)));
    co_await Wait{5.0f};
  }
}

void GameManager::ModesCount() {
  if (Mode() == 0) PrefData::AddTo(GameConstants::OpenWorldLevels, 1);
  if (Mode() == 1) PrefData::AddTo(GameConstants::StoryModeLevels, 1);
}

void GameManager::Landed(bool check) { PlayerLanded = check; }

// ---- Progression ----

void GameManager::EnemysDataControl() {
  const int rank = PrefData::GetPlayerRank();
  if (rank > LevelProgression::kLastProgressionRank || Mode() != 0) return;
  Show(KillEnemysPanel, true);
  EnemysToKillForNextAbility* row = progression.RowOfRank(rank);
  if (row == nullptr) {
    Debug::LogWarning("GameManager: no progression row for rank " + std::to_string(rank) + "; set seven rows in the scene");
    return;
  }
  SetLabel(EnemysToKill, std::to_string(row->Total));
  SetLabel(EnemysKilled, std::to_string(progression.NextEnemyKillCounter));
  SetLabel(TotalEnemysKilled, std::to_string(progression.TotalEnemysKills));
  if (progression.NextEnemyKillCounter >= row->Total) {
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
  PrefData::SetCoins(50, true);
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
  if (Mode() != 0) return;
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

// The fifth tutorial kill marks the first play done and ends the level with the success sequence;
// the stored flag then keeps later kills from coming here.
void GameManager::FirstTimeKillCounter() {
  progression.killCounter += 1;
  ShowTutorialObjective();
  if (!progression.TutorialDone()) return;
  PlayerPrefs::SetString(GameConstants::First_Time, "played");
  ShowSuccess();
}

void GameManager::ShowTutorialObjective() {
  if (!TutorialObjective) return;
  const bool tutorial = PlayerPrefs::GetString(GameConstants::First_Time) == "ok";
  if (TutorialObjective->gameObject()->activeSelf() != tutorial) TutorialObjective->gameObject()->SetActive(tutorial);
  if (!tutorial) return;
  const int kills = std::min(progression.killCounter, LevelProgression::kTutorialKills);
  TutorialObjective->SetText("Defeat " + std::to_string(LevelProgression::kTutorialKills) + " enemies: " + std::to_string(kills) + " / " +
                             std::to_string(LevelProgression::kTutorialKills));
}

void GameManager::LogRank(const char* where) const {
  Debug::Log(std::to_string(PrefData::GetPlayerRank()) + " GetPlayerRank : " + where);
}

void GameManager::ShowMREC(const char* caller) const {
  if (AdsManager* ads = AdsOrWarn(caller)) ads->ShowMREC();
}

void GameManager::HideMREC(const char* caller) const {
  if (AdsManager* ads = AdsOrWarn(caller)) ads->HideMREC();
}

void GameManager::ShowInterstitial(const char* placementName) const {
  if (AdsManager* ads = AdsOrWarn("GameManager")) ads->ShowInterstitial(placementName);
}

void GameManager::RegisterOperations() {
  Operations::Add("OnStart", &GameManager::OnStart);
  Operations::Add("ActiveActionBtns", &GameManager::ActiveActionBtns);
  Operations::Add("EnableRelatedCats", &GameManager::EnableRelatedCats);
  Operations::Add("ActivePlayerObject", &GameManager::ActivePlayerObject);
  Operations::Add("ModesCount", &GameManager::ModesCount);
  Operations::Add("Landed", &GameManager::Landed);
  Operations::Add("EnemysDataControl", &GameManager::EnemysDataControl);
  Operations::Add("ActiveUpgradeObject", &GameManager::ActiveUpgradeObject);
  Operations::Add("ActivePowerButtons", &GameManager::ActivePowerButtons);
  Operations::Add("ShowAbilityPopUp", &GameManager::ShowAbilityPopUp);
  Operations::Add("DisableAbilityPopUp", &GameManager::DisableAbilityPopUp);
  Operations::Add("WhatNextPopUpShow", &GameManager::WhatNextPopUpShow);
  Operations::Add("DisableWhatsNewPopUp", &GameManager::DisableWhatsNewPopUp);
  Operations::Add("ShowWhatNextPopUpOnButton", &GameManager::ShowWhatNextPopUpOnButton);
  Operations::Add("ActiveWhatNextPopUp", &GameManager::ActiveWhatNextPopUp);
  Operations::Add("ActiveCongratulationsPopUp", &GameManager::ActiveCongratulationsPopUp);
  Operations::Add("HideMrec", &GameManager::HideMrec);
  Operations::Add("CancelOnDeathEnemy", &GameManager::CancelOnDeathEnemy);
  Operations::Add("ShowInterstitialOnSprint", &GameManager::ShowInterstitialOnSprint);
  Operations::Add("ShowJumpAdIcon", &GameManager::ShowJumpAdIcon);
  // Powers.
  Operations::Add("AttackFire", &GameManager::AttackFire);
  Operations::Add("ShowHulk", &GameManager::ShowHulk);
  Operations::Add("PlayHulk", &GameManager::PlayHulk);
  Operations::Add("StopHulk", &GameManager::StopHulk);
  Operations::Add("ShowTears", &GameManager::ShowTears);
  Operations::Add("ShowJumpCamera", &GameManager::ShowJumpCamera);
  Operations::Add("CheckPlayerJumped", &GameManager::SetPlayerJumped);  // the scenes' name for it
  Operations::Add("EnableRotationCamera", &GameManager::EnableRotationCamera);
  Operations::Add("DisableRotationCamera", &GameManager::DisableRotationCamera);
  // Level flow.
  Operations::Add("StartParachute", &GameManager::StartParachute);
  Operations::Add("JumpOverPlane", &GameManager::JumpOverPlane);
  Operations::Add("GamePause", &GameManager::GamePause);
  Operations::Add("GameResume", &GameManager::GameResume);
  Operations::Add("Home", &GameManager::Home);
  Operations::Add("RestartLevel", &GameManager::RestartLevel);
  Operations::Add("ReloadScene", &GameManager::ReloadScene);
  Operations::Add("DisableAllPanels", &GameManager::DisableAllPanels);
  Operations::Add("PlayerFailed", &GameManager::PlayerFailed);
  Operations::Add("ShowFailedPanel", &GameManager::ShowFailedPanel);
  Operations::Add("HideFailedPanel", &GameManager::HideFailedPanel);
  Operations::Add("RewardRevive", &GameManager::RewardRevive);
  Operations::Add("RevivePlayer", &GameManager::RevivePlayer);
  Operations::Add("ShowSuccess", &GameManager::ShowSuccess);
  Operations::Add("HideFirstPlayPanel", &GameManager::HideFirstPlayPanel);
  Operations::Add("CallReward2000CoinsVideo", &GameManager::CallReward2000CoinsVideo);
  Operations::Add("GetFree2000Coins", &GameManager::GetFree2000Coins);
  Operations::Add("DisablePopUp", &GameManager::DisablePopUp);
}
