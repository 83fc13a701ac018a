#pragma once
// The central component of every gameplay scene ("Brakvold", "BossFight", "HideAndSeek"): it sets
// the level up for the mode being played, rebuilds the powers earned so far, and runs the
// progression pop-ups. The scene objects it works with are its `LevelReferences`. The folders
// below the level reach it as the `Level` it implements; the scenes, the bot and the tests
// through `instance`.
#include <string>
#include <vector>

#include "core/kill_event.h"
#include "core/level.h"
#include "core/powers.h"
#include "gameplay/enemy_spawn_points.h"
#include "gameplay/level_progression.h"
#include "gameplay/level_references.h"
#include "gameplay/power_set.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"

class Animator;
class vControlAIMelee;
struct vCameraState;

class GameManager final : public Component, public Level, public LevelReferences {
  COMPONENT(GameManager)
 public:
  static void RegisterOperations();  // what scenes bind and scripts call, by name
  static inline Ref<GameManager> instance;

  // Level state.
  bool GameStart = true;  // until the first ActivePowerButtons of the level, which opens the ability pop-up
  bool PlayerLanded = false;  // on the ground and playing; enemy spawning waits for it
  bool FlyNow = false;        // one-shot request read and cleared by the flying behaviour
  PowerSet powerSet;  // the powers' state
  bool PlayerJumped() const { return powerSet.playerJumped; }  // in a power jump: jump damage on
  void SetPlayerJumped(bool value) { powerSet.playerJumped = value; }

  LevelProgression progression;  // the kills counted and the rank table

  // Player.
  Ref<Animator> playerAnimator;  // taken from Player at level start
  int PlayerIndex = 0;  // which respawn set enemies use
  std::vector<EnemySpawnPoints> enemySpawnPoints;

  void Awake() override;
  void Start() override;  // the level start
  void OnDisable() override;
  void OnDestroy() override;
  void FixedUpdate() override;  // the laser step
  void OnApplicationQuit() override;
  // The window losing focus in the middle of play shows the pause panel (without the pause
  // button's ads): the player comes back to a game that waited.
  void OnApplicationFocus(bool hasFocus) override;

  // Level start and mode setup.
  void OnStart(bool check);  // true: the drop-vehicle layout; false: the play layout
  void ActiveActionBtns();
  void EnableRelatedCats();
  void ActivePlayerObject(const std::string& name);
  Coroutine ChangeIdleAnimationStates();
  void ModesCount();
  void Landed(bool check);

  // Progression.
  void CountKill();  // a kill: toward the next power, and the lifetime total
  void EnemysDataControl();
  void ActiveUpgradeObject(int index);
  void ActivePowerButtons(const std::string& powerName);
  void ShowAbilityPopUp(const std::string& powerName);
  void DisableAbilityPopUp();
  void WhatNextPopUpShow(const std::string& description);
  void DisableWhatsNewPopUp();
  void ShowWhatNextPopUpOnButton();
  Coroutine ActiveWhatNextPopUp(std::string description);
  Coroutine ActiveCongratulationsPopUp();
  Coroutine HideMrec();
  void OnDeathEnemy(vControlAIMelee* enemy) override;  // a log line only
  void FirstTimeKillCounter();  // a kill in the first play
  void ShowTutorialObjective();               // "Defeat 5 enemies: k / 5" in the first play only

  Coroutine DelaySpawnEnemy(Ref<vControlAIMelee> enemy);
  void CancelOnDeathEnemy();
  void ShowInterstitialOnSprint();
  void ShowJumpAdIcon();
  void OnJumpEnd();  // the kit's jump ran out of time: the high jump's first-use rule

  // Powers.
  void AttackFire(bool check);
  void StartBeam();
  void StopBeam();
  void ShowHulk();
  void PlayHulk() override;
  void StopHulk() override;
  Coroutine DisableHulk();
  void ShowTears();
  void PlayTears();
  Coroutine DisableTears();
  void ShowJumpCamera();
  Coroutine DecreaseJumpCameraFOV(float time);
  void JumpDamageEffect(std::vector<Ref<vControlAIMelee>>* list) override;
  void EnableRotationCamera() override;
  void DisableRotationCamera();

  // Level flow.
  void StartParachute() override;
  Coroutine DelayActivePlayer(float time);
  void JumpOverPlane();
  void ResetRotation(Transform* playerTransform);
  void GamePause();
  void GameResume();
  void Home();
  void RestartLevel();
  void ReloadScene();
  void DisableAllPanels();
  void PlayerFailed() override;
  Coroutine ShowCameraRotation();
  void ShowFailedPanel();
  void HideFailedPanel();
  void RewardRevive();
  void RevivePlayer();
  void ShowSuccess();
  Coroutine ShowPanel();
  void HideFirstPlayPanel();
  void CallReward2000CoinsVideo();
  void GetFree2000Coins();
  Coroutine DisableCoinPopUp();
  void DisablePopUp();

  // The rest of what the lower folders ask of the level.
  bool IsPlayerLanded() const override { return PlayerLanded; }
  bool IsPlayerPlaying() const override;
  int KillsTowardNextPower() const override { return progression.NextEnemyKillCounter; }
  void ResetKillsTowardNextPower() override { progression.NextEnemyKillCounter = 0; }
  void HighJumpLanded() override;
  bool IsRocketBlocked() const override { return powerSet.InterBlockRocket; }
  void RocketLanded() override { powerSet.InterBlockRocket = false; }
  void HideParachute() override;
  void ShowSpecialAttackModel(bool value) override;
  void ShowGrapplingModel(bool value) override;
  void EnablePlayerInput() override;
  void ShowActionButtons(bool value) override;
  Transform* PlayerTransform() const override;
  bool PopUpShowing() const override;
  bool HudShowing() const override;
  void ShowPowerButton(std::string_view powerName, bool value) override;
  void ShowPlayerCamera(bool value) override;

 private:
  void ReportMissingReferences() const;
  void ChooseOpening();
  void StartFreeMode();
  void StartDirect();
  void StartFirstLaunch();
  void ShowTargetBriefing();
  void PlacePlayer();
  void ShowAdBadges();
  void LoadKillTotal();  // and shows it
  void ShowKillPanelLabels();
  void LogRank(const char* where) const;
  void ShowMREC(const char* caller) const;
  void HideMREC(const char* caller) const;
  void ShowInterstitial(const char* placementName) const;
  void LoadWithLoader(const char* scene);
  void LeaveTheSeat();
  // A power's first use in a mode is free and shows its badge; later uses show an interstitial.
  void ApplyFirstUseAdRule(const PowerInfo& power, const Ref<GameObject>& badge);
  void SetPose(bool on, const Ref<GameObject>& particles);
  void StartTimedPower(const PowerInfo& power, Coroutine sequence, const Ref<GameObject>& badge);
  vCameraState* JumpCameraState(const char* caller);  // the orbit camera's first state, or none
  void SwitchToRotationCamera(bool rotation);  // shows the loading screen and changes scene through it

  static void SetLabel(const Ref<Text>& label, const std::string& text);  // a missing label is skipped
  void HearCountedKills();
  void HearTutorialKills();  // until a kill finds the first play over

  bool failed_ = false;  // PlayerFailed has run in this level
  KillEvent::Subscription countedKills_;   // the progression hears every kill of the level
  KillEvent::Subscription tutorialKills_;  // the tutorial, while it may still be the first play
};
