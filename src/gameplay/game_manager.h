#pragma once
// The central component of every gameplay scene ("Brakvold", "BossFight", "HideAndSeek"): it sets
// the level up for the mode being played and rebuilds the powers earned so far. The rest is done by
// its parts, one per job: the flow (the drop, pause, failure, leaving), the powers, the rank's
// progress with its pop-ups, the ad placements and the first play's tutorial. The scene objects
// they work with are its `LevelReferences`.
//
// What scenes bind and scripts call keeps the game manager's name ("GameManager.GamePause"), so
// the operations below hand each call to the part that owns it. The folders below the level reach
// it through the scene's services it offers when it wakes: the `Level` and `HeroDisplay` it is, and
// its powers and rank progress (core/hero_powers.h, core/power_progress.h). The bot, the painters
// and the tests ask the scene for the game manager itself.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/hero_display.h"
#include "core/level.h"
#include "gameplay/enemy_spawn_points.h"
#include "gameplay/level_ads.h"
#include "gameplay/level_flow.h"
#include "gameplay/level_powers.h"
#include "gameplay/level_progression.h"
#include "gameplay/level_references.h"
#include "gameplay/level_tutorial.h"
#include "gameplay/rank_progress.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"

class vControlAIMelee;

class GameManager final : public Component, public Level, public HeroDisplay, public LevelReferences {
  COMPONENT(GameManager)
 public:
  static void RegisterOperations();  // what scenes bind and scripts call, by name

  // The parts, in the order they are built (each knows only those above it).
  LevelProgression progression;  // the kills counted and the rank table
  LevelAds ads{*this, *this};
  LevelPowers powers{*this, *this, *this, ads};
  LevelFlow flow{*this, *this, *this, ads, powers, progression};
  RankProgress rankProgress{*this, *this, ads, progression};
  LevelTutorial tutorial{*this, flow};

  int PlayerIndex = 0;  // which respawn set enemies use
  std::vector<EnemySpawnPoints> enemySpawnPoints;

  void Awake() override;
  void Start() override;  // the level start
  void OnDisable() override;
  void OnDestroy() override;
  void FixedUpdate() override { powers.FixedStep(); }
  void OnApplicationQuit() override { flow.OnApplicationQuit(); }
  void OnApplicationFocus(bool hasFocus) override { flow.OnApplicationFocus(hasFocus); }

  // Level start and mode setup.
  void ActiveActionBtns();
  void EnableRelatedCats();
  void ActivePlayerObject(const std::string& name);
  Coroutine ChangeIdleAnimationStates();
  void ModesCount();
  void Landed(bool check) { flow.PlayerLanded = check; }

  // Enemy respawn.
  Coroutine DelaySpawnEnemy(Ref<vControlAIMelee> enemy);
  void CancelOnDeathEnemy();

  // The operations of the parts, as scenes and scripts name them.
  void OnStart(bool check) { flow.OnStart(check); }
  void EnemysDataControl() { rankProgress.EnemysDataControl(); }
  void ActiveUpgradeObject(int index) { rankProgress.ActiveUpgradeObject(index); }
  void ActivePowerButtons(const std::string& powerName) { rankProgress.ActivePowerButtons(powerName); }
  void ShowAbilityPopUp(const std::string& powerName) { rankProgress.ShowAbilityPopUp(powerName); }
  void DisableAbilityPopUp() { rankProgress.DisableAbilityPopUp(); }
  void WhatNextPopUpShow(const std::string& description) { rankProgress.WhatNextPopUpShow(description); }
  void DisableWhatsNewPopUp() { rankProgress.DisableWhatsNewPopUp(); }
  void ShowWhatNextPopUpOnButton() { rankProgress.ShowWhatNextPopUpOnButton(); }
  Coroutine ActiveWhatNextPopUp(std::string description) { return rankProgress.ActiveWhatNextPopUp(std::move(description)); }
  Coroutine ActiveCongratulationsPopUp() { return rankProgress.ActiveCongratulationsPopUp(); }
  Coroutine HideMrec() { return ads.HideMrec(); }
  void ShowInterstitialOnSprint() { ads.ShowInterstitialOnSprint(); }
  void ShowJumpAdIcon() { ads.ShowJumpAdIcon(); }
  void AttackFire(bool check) { powers.AttackFire(check); }
  void ShowHulk() { powers.ShowHulk(); }
  void ShowTears() { powers.ShowTears(); }
  void ShowJumpCamera() { powers.ShowJumpCamera(); }
  void SetPlayerJumped(bool value) { powers.SetPlayerJumped(value); }
  void DisableRotationCamera() { powers.DisableRotationCamera(); }
  void JumpOverPlane() { flow.JumpOverPlane(); }
  void GamePause() { flow.GamePause(); }
  void GameResume() { flow.GameResume(); }
  void Home() { flow.Home(); }
  void RestartLevel() { flow.RestartLevel(); }
  void ReloadScene() { flow.ReloadScene(); }
  void DisableAllPanels() { flow.DisableAllPanels(); }
  void ShowFailedPanel() { flow.ShowFailedPanel(); }
  void HideFailedPanel() { flow.HideFailedPanel(); }
  void RewardRevive() { flow.RewardRevive(); }
  void RevivePlayer() { flow.RevivePlayer(); }
  void ShowSuccess() { flow.ShowSuccess(); }
  void HideFirstPlayPanel() { flow.HideFirstPlayPanel(); }
  void CallReward2000CoinsVideo() { flow.CallReward2000CoinsVideo(); }
  void GetFree2000Coins() { flow.GetFree2000Coins(); }
  void DisablePopUp() { flow.DisablePopUp(); }

  void PlayHulk() { powers.PlayHulk(); }
  void StopHulk() { powers.StopHulk(); }
  void EnableRotationCamera() { powers.EnableRotationCamera(); }

  // The level as the folders below it see it.
  void OnDeathEnemy(vControlAIMelee* enemy) override;  // a log line only
  bool IsPlayerLanded() const override { return flow.PlayerLanded; }
  bool IsPlayerPlaying() const override { return flow.IsPlayerPlaying(); }
  void StartParachute() override { flow.StartParachute(); }
  void PlayerFailed() override { flow.PlayerFailed(); }
  Transform* PlayerTransform() const override;
  // What it shows of the hero.
  void HideParachute() override;
  void ShowSpecialAttackModel(bool value) override;
  void ShowGrapplingModel(bool value) override;
  void EnablePlayerInput() override;
  void ShowActionButtons(bool value) override;
  bool HudShowing() const override;
  void ShowPlayerCamera(bool value) override;

 private:
  void ReportMissingReferences() const;
  void ChooseOpening();
  void StartFreeMode();
  void StartDirect();
  void StartFirstLaunch();
  void ShowTargetBriefing();
  void PlacePlayer();
  void OfferServices();
  void WithdrawServices();
};
