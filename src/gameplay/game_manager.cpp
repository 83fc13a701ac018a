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
#include "modes/target_manager.h"
#include "platform/animation/animator.h"
#include "platform/engine/operations.h"
#include "platform/engine/random.h"
#include "platform/kit/parachute_controller.h"
#include "platform/kit/third_person_controller.h"
#include "platform/log/debug.h"

namespace {
using ObjectField = Ref<GameObject> LevelReferences::*;

// The order in which modes 1 and 2 switch every power button on.
constexpr powers::Index kAllPowersOrder[] = {powers::Laser, powers::Rocket, powers::HighJump, powers::GrapplingHook,
                                            powers::SpeedBoost, powers::Hulk, powers::Tears};

using Mode = GameMode::Mode;
}  // namespace

void GameManager::SetLabel(const Ref<Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

void GameManager::Awake() {
  instance = this;
  SetCurrent(this);
  HearCountedKills();
  HearTutorialKills();
  CameraSettings::Load();  // the player's camera settings, whichever screen the run started on
}

void GameManager::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
  if (Current() == this) SetCurrent(nullptr);
  countedKills_.Cancel();
  tutorialKills_.Cancel();
}

void GameManager::OnDisable() { progression.SaveKillTotal(); }

// ---- Level start ----

void GameManager::Start() {
  // A level left while Hulk or tears ran would otherwise leave the player immune for good.
  NotDamagePlayer = false;
  ReportMissingReferences();
  SetLabel(Coins, std::to_string(PrefData::GetCoins()));
  PrefData::ModeNumber(GameMode::Number(GameMode::ModeIndex));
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
  if (GameMode::Is(Mode::Free)) {
    StartFreeMode();
  } else if (PrefData::GetGameLaunch() != 0) {
    StartDirect();
  } else {
    StartFirstLaunch();
  }
  if (GameMode::Is(Mode::Target)) ShowTargetBriefing();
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
  if (GameMode::Is(Mode::Story)) ActiveActionBtns();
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
  if (GameMode::Is(Mode::Target)) {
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
  if (GameMode::Is(Mode::Story) || GameMode::Is(Mode::Free)) {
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
  if (GameMode::Is(Mode::OpenWorld)) PrefData::AddTo(GameConstants::OpenWorldLevels, 1);
  if (GameMode::Is(Mode::Story)) PrefData::AddTo(GameConstants::StoryModeLevels, 1);
}

void GameManager::Landed(bool check) { PlayerLanded = check; }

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
