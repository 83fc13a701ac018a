/*
 * Sets a gameplay level up and ties its parts together. Awake() offers the services and starts the
 * kill listeners; Start() then picks one of three openings from the mode and the stored launch
 * flag, and runs the steps they share, such as the coin label, the character's models, the music
 * and the idle loop. Leaving saves the kill total and stops the listeners. The rest brings dead
 * enemies back at a random point and registers by name the operations that scenes and scripts
 * call.
 */
#include "gameplay/game_manager.h"

#include <algorithm>
#include <string_view>
#include <utility>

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
#include "platform/engine/scene.h"
#include "platform/kit/control_ai_melee.h"
#include "platform/kit/lock_on.h"
#include "platform/kit/parachute_controller.h"
#include "platform/kit/third_person_controller.h"
#include "platform/log/debug.h"
#include "player/player_controller.h"

namespace {
using ObjectField = Ref<GameObject> LevelReferences::*;

// The order in which modes 1 and 2 switch every power button on.
constexpr powers::Index kAllPowersOrder[] = {powers::Laser, powers::Rocket, powers::HighJump, powers::GrapplingHook,
                                            powers::SpeedBoost, powers::Hulk, powers::Tears};

using Mode = GameMode::Mode;
}  // namespace

void GameManager::Awake() {
  OfferServices();
  rankProgress.HearCountedKills();
  tutorial.HearKills();
  CameraSettings::Load();  // the player's camera settings, whichever screen the run started on
}

void GameManager::OnDestroy() {
  WithdrawServices();
  rankProgress.StopHearingKills();
  tutorial.StopHearingKills();
}

// What the player, the enemies, the modes and the traffic reach of the level, from the moment it
// wakes (so what wakes before it in the scene asks when it needs it, not in its own Awake).
void GameManager::OfferServices() {
  // The manager is offered as itself and under its two interfaces, while the powers and the rank
  // progress are offered as parts of their own, so their users need not know the manager.
  Scene* scene = gameObject()->scene();
  scene->Provide(*this);  // the bot, the painters and the HUD's own parts ask for the game manager
  scene->Provide<Level>(*this);
  scene->Provide<HeroDisplay>(*this);
  scene->Provide<HeroPowers>(powers);
  scene->Provide<PowerProgress>(rankProgress);
}

void GameManager::WithdrawServices() {
  Scene* scene = gameObject()->scene();
  // The object may have no scene any more when it is destroyed; then there is nothing to withdraw
  // from.
  if (scene == nullptr) return;
  scene->Withdraw<Level>(*this);
  scene->Withdraw<HeroDisplay>(*this);
  scene->Withdraw<HeroPowers>(powers);
  scene->Withdraw<PowerProgress>(rankProgress);
}

// This writes whatever total is held in memory, so each opening has to call LoadKillTotal() before
// the level can be left.
void GameManager::OnDisable() { progression.SaveKillTotal(); }

// ---- Level start ----

void GameManager::Start() {
  ReportMissingReferences();
  SetLabel(Coins, std::to_string(PrefData::GetCoins()));
  // Stores the mode being played; RestartLevel() reads it back to find the scene to load.
  PrefData::ModeNumber(GameMode::Number(GameMode::ModeIndex));
  ChooseOpening();
  tutorial.ShowObjective();
  ads.ShowAdBadges();
  EnableRelatedCats();
  // Set before the idle loop starts. The loop tests it on every round, so without an animator it
  // keeps waiting and changes nothing.
  powers.playerAnimator = Player ? Player->GetComponent<Animator>() : nullptr;
  if (!powers.playerAnimator) Debug::LogWarning("GameManager: Player has no Animator; the idle variation does nothing");
  StartCoroutine(ChangeIdleAnimationStates());
  if (SoundManager* sound = SoundOrWarn(*this, "GameManager.Start")) sound->PlayMusic("gameplaymusic");
  ads.HideMREC("GameManager.Start");
  ModesCount();
  if (_vThirdPersonController) {
    // The listener keeps a Ref and tests it when the jump ends, so a controller that outlives the
    // manager does not call into a destroyed object.
    Ref<GameManager> self = this;
    _vThirdPersonController->onJumpEnd.AddListener([self] {
      if (self) self->ads.OnJumpEnd();
    });
  }
}

void GameManager::ReportMissingReferences() const {
  const std::string missing = MissingReferences();
  if (!missing.empty()) Debug::LogWarning("GameManager on " + gameObject()->Path() + " is missing " + missing + "; those steps are skipped");
}

// Free mode is asked first and so wins over the launch flag: it never starts in the drop vehicle,
// even on a first run. In the other modes the flag decides, 0 meaning that no jump has been stored
// yet. The briefing comes on top of whichever opening ran.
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
  // The drop is skipped, so the landing is marked by hand; IsPlayerPlaying() is false without it.
  flow.PlayerLanded = true;
  ActiveActionBtns();
  rankProgress.LoadKillTotal();
  for (const EnemysToKillForNextAbility& row : progression._EnemysToKillForNextAbility) rankProgress.ActivePowerButtons(ToLower(row.AbilityName));
  PlacePlayer();
}

// The player has jumped before: placed on the ground with the powers of the ranks reached.
void GameManager::StartDirect() {
  rankProgress.EnemysDataControl();
  if (GameMode::Is(Mode::Story)) ActiveActionBtns();
  flow.PlayerLanded = true;
  rankProgress.LoadKillTotal();
  const int rank = PrefData::GetPlayerRank();
  const int rows = static_cast<int>(progression._EnemysToKillForNextAbility.size());
  if (rank > rows) {
    Debug::LogWarning("GameManager: stored rank " + std::to_string(rank) + " has more powers than the " +
                      std::to_string(rows) + " progression rows; only those rows' powers are shown");
  }
  // Rank 3 shows the powers of rows 0, 1 and 2, and rank 0 shows none. The smaller of the two
  // numbers keeps a stored rank of 9 with 7 rows from reading past the table.
  for (int i = 0; i < std::min(rank, rows); ++i) rankProgress.ActivePowerButtons(ToLower(progression._EnemysToKillForNextAbility[i].AbilityName));
  if (rank == 0) rankProgress.WhatNextPopUpShow(LevelProgression::kFirstObjective);
  PlacePlayer();
  if (GameMode::Is(Mode::Target)) {
    // Target mode gets the button panel only; the power buttons in it are those the loop above
    // switched on by rank.
    ActiveActionBtns();
  } else if (ManageTargets::Tavio::TargetManager* targets = Service<ManageTargets::Tavio::TargetManager>()) {
    // On this path every mode but the target hunt removes the hunt's manager from the level.
    targets->DestroySelf();
  }
}

// The target hunt opens with its briefing however the level starts: on the ground, or in the drop
// vehicle of a first launch (whose hunt could otherwise never start, nor be won).
void GameManager::ShowTargetBriefing() {
  if (ManageTargets::Tavio::TargetManager* targets = Service<ManageTargets::Tavio::TargetManager>()) {
    targets->ShowTargetsPanel();
  } else {
    Debug::LogWarning("GameManager: target mode without a TargetManager in the scene; no targets panel");
  }
}

// The very first launch: the player sits in the drop vehicle until the jump. The stored kill
// total is loaded here too: a level that started from 0 would overwrite the lifetime total with
// its own count when left.
void GameManager::StartFirstLaunch() {
  rankProgress.LoadKillTotal();
  Show(ActionButtons, false);
  Show(GrapplingBtn, false);
  // True asks for the seated layout, false for the play layout that PlacePlayer() and the jump
  // use.
  flow.OnStart(true);
  Show(Parachute, true);
}

void GameManager::PlacePlayer() {
  // Only the position is taken from the revive point; the rotation stays as it was. With either
  // reference missing the player stays where the scene put it.
  if (Player && RevivePos) Player->transform()->SetPosition(RevivePos->position());
  Show(ActionButtons, true);
  Show(Parachute, false);
  // An enabled controller is what RevivePlayer() takes as the sign that the drop is still on, so
  // it must be off for a player on the ground.
  if (ParachuteController) ParachuteController->SetEnabled(false);
  flow.OnStart(false);
}

// Story and free mode show all seven power buttons whatever the rank. Other modes only get the
// panel around them, so there the rank alone decides which buttons are seen.
void GameManager::ActiveActionBtns() {
  if (GameMode::Is(Mode::Story) || GameMode::Is(Mode::Free)) {
    for (powers::Index power : kAllPowersOrder) Show(PowerButton(power), true);
  }
  Show(ActionButtons, true);
}

// Shows one model from each of three lists, all indexed by the character number. Each list is
// checked on its own: one that is too short or has an empty slot costs a warning, and the other
// two still show theirs.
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

// Shows the named model and hides the other three, matching the name in any case. An unknown name
// returns before anything is touched, so the model in view stays. A new model needs only a row in
// the table, with its name in lower case.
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
    // The upper bound is left out, as in the draw of a spawn point below, so the value is 0, 1 or
    // 2.
    if (powers.playerAnimator) powers.playerAnimator->SetFloat("IdleMotion", static_cast<float>(Random::Range(0, 3)));
    co_await Wait{5.0f};
  }
}

// Each call adds one to the played count of the open world or the story; other modes count
// nothing. Start() makes the call for the level, so a script that calls it as well counts the
// level twice.
void GameManager::ModesCount() {
  if (GameMode::Is(Mode::OpenWorld)) PrefData::AddTo(GameConstants::OpenWorldLevels, 1);
  if (GameMode::Is(Mode::Story)) PrefData::AddTo(GameConstants::StoryModeLevels, 1);
}

// ---- Enemy respawn ----

Coroutine GameManager::DelaySpawnEnemy(Ref<vControlAIMelee> enemy) {
  // The enemy can be destroyed during these three seconds, so it is held by a Ref and tested only
  // after the wait.
  co_await Wait{3.0f};
  Debug::Log("RespawnEnemy");
  if (!enemy) {
    Debug::LogWarning("GameManager.DelaySpawnEnemy: the enemy was destroyed before it could come back");
    co_return;
  }
  // The set is looked up after the wait, with the PlayerIndex of that moment. An empty set has to
  // stop here, because the draws below would have no index to give.
  if (PlayerIndex < 0 || PlayerIndex >= static_cast<int>(enemySpawnPoints.size()) ||
      enemySpawnPoints[PlayerIndex].SpawnPoints.empty()) {
    Debug::LogWarning("GameManager.DelaySpawnEnemy: no respawn points in set " + std::to_string(PlayerIndex));
    co_return;
  }
  const auto& points = enemySpawnPoints[PlayerIndex].SpawnPoints;
  const int count = static_cast<int>(points.size());
  // An enemy under a parent is moved by that parent; moving the child alone would leave the parent
  // and its other children at the place of death.
  Transform* body = enemy->transform()->parent() ? enemy->transform()->parent() : enemy->transform();
  // Place and facing are drawn separately, so an enemy may stand at point 2 and face as point 5
  // does. An empty slot leaves that half unchanged.
  if (const Ref<Transform>& place = points[Random::Range(0, count)]) body->SetPosition(place->position());
  if (const Ref<Transform>& facing = points[Random::Range(0, count)]) body->SetRotation(facing->rotation());
  enemy->ChangeHealth(100);
  enemy->isDead = false;
  // The hero's lock is cleared without asking which enemy it was on, so any respawn ends the
  // current lock.
  if (PlayerController* player = Service<PlayerController>()) {
    if (player->lockOn) player->lockOn->ResetLockOn();
    player->DetectTarget = false;
  }
}

// Nothing keeps a handle to a respawn, so there is none to stop.
void GameManager::CancelOnDeathEnemy() {}

void GameManager::OnDeathEnemy(vControlAIMelee* /*enemy*/) { Debug::Log("EnemyDeath"); }

// The strings are what scenes and scripts bind to. A method can be renamed freely, but a changed
// string breaks the bindings that use it.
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
