// The level start: which opening plays, which buttons and powers are there, what each mode changes.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ads/ads_remote_settings.h"
#include "game_manager_scene.h"
#include "core/game_constants.h"
#include "core/hero_display.h"
#include "core/hero_powers.h"
#include "core/level.h"
#include "core/power_progress.h"
#include "core/pref_data.h"
#include "modes/target_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/kit/parachute_controller.h"
#include "platform/prefs/player_prefs.h"

namespace {

using ManageTargets::Tavio::TargetManager;

// With no launch count given the level starts at 0, which in open world means the drop. The player
// stays hidden in the vehicle, and the HUD's buttons stay away until there is a player to use
// them. No pop-up opens, so the clock runs on.
TEST_F(GameManagerTest, FirstLaunchInOpenWorldSeatsThePlayerInTheDropVehicle) {
  StartLevel(0);

  EXPECT_FALSE(Shown(gm->Player));
  EXPECT_TRUE(Shown(gm->SpaceShipAssets[0]));
  EXPECT_TRUE(Shown(gm->Parachute));
  EXPECT_FALSE(Shown(gm->ActionButtons));
  EXPECT_FALSE(Shown(gm->GrapplingBtn));
  for (const auto& button : PowerButtons()) EXPECT_FALSE(Shown(button)) << button->name();
  EXPECT_FALSE(gm->flow.PlayerLanded);
  EXPECT_FALSE(Shown(gm->UnlockAbilityPopUp));
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // The drop leaves the target mode's object as the scene has it.
  EXPECT_TRUE(SceneManager::ActiveService<TargetManager>());
  // Without a pop-up there is no MREC request, just the hide call.
  EXPECT_EQ(AdCalls(), std::vector<std::string>{"hide MREC"});
}

// Free mode skips the drop even at launch count 0: the player is placed at the revive point,
// already landed, with the vehicle and the parachute put away.
TEST_F(GameManagerTest, FreeModeOnAFreshInstallPlacesThePlayerWithEveryPower) {
  StartLevel(2);

  EXPECT_TRUE(gm->flow.PlayerLanded);
  EXPECT_TRUE(Shown(gm->Player));
  EXPECT_EQ(gm->Player->transform()->parent(), nullptr);
  const Vector3 at = gm->Player->transform()->position();
  const Vector3 revive = gm->RevivePos->position();
  // Compared with a small tolerance, since the player is moved out of a parent and its world
  // position may carry rounding.
  EXPECT_NEAR(at.x, revive.x, 1e-4);
  EXPECT_NEAR(at.y, revive.y, 1e-4);
  EXPECT_NEAR(at.z, revive.z, 1e-4);
  EXPECT_FALSE(Shown(gm->PlayerSpawnPoint));
  EXPECT_FALSE(Shown(gm->SpaceShipAssets[0]));
  EXPECT_TRUE(Shown(gm->PlayerActiveAssets[0]));
  EXPECT_TRUE(Shown(gm->FadeScreen));
  EXPECT_FALSE(Shown(gm->Parachute));
  EXPECT_FALSE(gm->ParachuteController->enabled());
  EXPECT_TRUE(Shown(gm->ActionButtons));
  for (const auto& button : PowerButtons()) EXPECT_TRUE(Shown(button)) << button->name();

  // The pop-up of the first row, and only that one, opened and paused the game.
  EXPECT_TRUE(Shown(gm->UnlockAbilityPopUp));
  // Shown tells only the present state; the count also catches a pop-up that was opened again for
  // each power the player has.
  EXPECT_EQ(TimesShown(gm->UnlockAbilityPopUp), 1);
  EXPECT_EQ(TextOf(gm->AbilityName), "Ablility : Laser Attack");
  EXPECT_EQ(TextOf(gm->DamageFromAbility), "Damage : 10");
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FALSE(gm->rankProgress.GameStart);
  // Placing the player is not a jump, so the count stays 0 and a later open-world start still
  // opens with the drop.
  EXPECT_EQ(PrefData::GetGameLaunch(), 0);
  EXPECT_FALSE(Shown(gm->WhatsNextPopup));
  EXPECT_EQ(AdCalls(), (std::vector<std::string>{"request MREC", "hide MREC"}));
}

TEST_F(GameManagerTest, ReturningPlayerGetsTheButtonsOfTheRanksReached) {
  StartLevel(0, 1, 3);

  const auto buttons = PowerButtons();
  // Rank 3 shows the buttons at indices 0, 1 and 2 and hides the rest, so the order of
  // PowerButtons has to follow the order in which ranks unlock them.
  for (std::size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(Shown(buttons[i]), i < 3) << buttons[i]->name();
  EXPECT_TRUE(Shown(gm->UnlockAbilityPopUp));
  EXPECT_EQ(TextOf(gm->AbilityName), "Ablility : Laser Attack");
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FALSE(Shown(gm->WhatsNextPopup));
  EXPECT_TRUE(gm->flow.PlayerLanded);
  EXPECT_TRUE(Shown(gm->Player));
  // Open world shows the kill panel for the rank reached.
  EXPECT_TRUE(Shown(gm->KillEnemysPanel));
  EXPECT_EQ(TextOf(gm->EnemysToKill), "6");
}

TEST_F(GameManagerTest, ReturningPlayerAtRankZeroIsToldTheFirstObjective) {
  // Stored before StartLevel because the start copies it into the progression and onto the label,
  // as the checks for 12 below show.
  PlayerPrefs::SetInt(PrefData::EnemykillData, 12);
  StartLevel(0, 1, 0);

  for (const auto& button : PowerButtons()) EXPECT_FALSE(Shown(button)) << button->name();
  EXPECT_FALSE(Shown(gm->UnlockAbilityPopUp));
  EXPECT_TRUE(Shown(gm->WhatsNextPopup));
  // The 1 is the goal of rank 0 and does not depend on the 12 kills already stored.
  EXPECT_EQ(TextOf(gm->Description), "Kill 1 Enemys To Get New Ability.");
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("FirstTime"), 1);
  EXPECT_EQ(gm->progression.TotalEnemysKills, 12);
  EXPECT_EQ(TextOf(gm->TotalEnemysKilled), "12");
  EXPECT_TRUE(Logged("0 GetPlayerRank : WhatNextPopUpShow"));
  EXPECT_EQ(AdCalls(), std::vector<std::string>{"hide MREC"});  // the very first one comes without the MREC
}

// Rank 0 hides all of these buttons in open world; in story mode the rank has no say in them.
TEST_F(GameManagerTest, StoryModeShowsEveryPowerButtonAtADirectStart) {
  StartLevel(1, 1, 0);

  for (const auto& button : PowerButtons()) EXPECT_TRUE(Shown(button)) << button->name();
  EXPECT_FALSE(Shown(gm->WhatsNextPopup));  // the what-next pop-up is open world's only
  EXPECT_FALSE(Shown(gm->KillEnemysPanel));
}

TEST_F(GameManagerTest, TargetModeBriefsAndOtherModesRemoveTheTargetObject) {
  StartLevel(3, 1, 0);
  // Asserted, not expected, because the next line dereferences the service.
  ASSERT_TRUE(SceneManager::ActiveService<TargetManager>());
  EXPECT_TRUE(SceneManager::ActiveService<TargetManager>()->_targetPanel->activeSelf());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(Shown(gm->ActionButtons));
  Relaunch();

  // Built and stepped by hand instead of through StartLevel, so that a reference to the target
  // object can be taken before the first frame removes it.
  BuildLevel(0, 1, 2);
  Ref<GameObject> targets = targetsObject;
  Step();
  // A Ref compares equal to null once its object is destroyed, so this proves removal and not mere
  // hiding.
  EXPECT_TRUE(targets == nullptr);
  EXPECT_FALSE(SceneManager::ActiveService<TargetManager>());
}

// A first launch straight into the hunt (the mode screen before any drop) briefs it too, in the
// drop vehicle: without the briefing the countdown never starts and the hunt cannot be won.
TEST_F(GameManagerTest, TargetModeBriefsInTheDropOfAFirstLaunchToo) {
  // Two openings meet here: the briefing holds the clock at 0 while the player still waits in the
  // vehicle, not landed.
  StartLevel(3);
  ASSERT_TRUE(SceneManager::ActiveService<TargetManager>());
  EXPECT_FALSE(gm->flow.PlayerLanded);
  EXPECT_TRUE(SceneManager::ActiveService<TargetManager>()->_targetPanel->activeSelf());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(Shown(gm->Parachute)) << "the drop is still to come";
}

TEST_F(GameManagerTest, ALevelWithoutATargetManagerStillStarts) {
  // Set before StartLevel, because the flag decides what the scene is built with.
  addTargetManager = false;
  StartLevel(3, 1, 0);
  EXPECT_TRUE(gm->flow.PlayerLanded);
  EXPECT_TRUE(LogMentions("without a TargetManager"));
}

TEST_F(GameManagerTest, ALevelWithoutAnAdsManagerStillStarts) {
  addAdsManager = false;
  StartLevel(2);
  // The pop-up normally requests an MREC; without a manager it must still open, with no ad call
  // traced.
  EXPECT_TRUE(Shown(gm->UnlockAbilityPopUp));
  EXPECT_TRUE(LogMentions("no AdsManager"));
  EXPECT_TRUE(AdCalls().empty());
}

TEST_F(GameManagerTest, LevelCountersGrowPerMode) {
  struct Case {
    int mode;
    int openWorld;
    int story;
  };
  // Mode 0 raises the open-world counter, mode 1 the story counter, and modes 2, 3 and 5 neither.
  for (const Case c : {Case{0, 1, 0}, Case{1, 0, 1}, Case{2, 0, 0}, Case{3, 0, 0}, Case{5, 0, 0}}) {
    // Both counters go back to zero each round, so the expected values are plain 0 or 1 whatever
    // the round before stored.
    PlayerPrefs::SetInt(GameConstants::OpenWorldLevels, 0);
    PlayerPrefs::SetInt(GameConstants::StoryModeLevels, 0);
    StartLevel(c.mode, 1, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(GameConstants::OpenWorldLevels), c.openWorld) << "mode " << c.mode;
    EXPECT_EQ(PlayerPrefs::GetInt(GameConstants::StoryModeLevels), c.story) << "mode " << c.mode;
    EXPECT_EQ(PrefData::ModeNumber(), c.mode);
    Relaunch();
  }
}

TEST_F(GameManagerTest, AdBadgesShowOnlyForACounterOfExactlyOne) {
  struct Case {
    int counter;
    bool iconsAllowed;
    bool shown;
  };
  // The last digit is the mode number, so these keys are the ones read by the start in mode 3
  // below.
  const char* keys[] = {"FirstUseGrappling3", "FirstUseHighJump3", "FirstUseHulkPower3", "FirstUseTearPower3"};
  // The counter runs through 0, 1 and 2 with icons allowed, and only 1 shows the badge. The last
  // case repeats 1 with icons off, so both conditions are needed.
  for (const Case c : {Case{0, true, false}, Case{1, true, true}, Case{2, true, false}, Case{1, false, false}}) {
    for (const char* key : keys) PlayerPrefs::SetInt(key, c.counter);
    // Written as stored JSON before the start, so this also covers reading the setting back from
    // the preferences.
    PlayerPrefs::SetString(AdsRemoteSettings::prefsKey, c.iconsAllowed ? R"({"ShowAdIcons":true})" : R"({"ShowAdIcons":false})");
    StartLevel(3, 1, 0);
    for (const auto& badge : {gm->_sprintAdIcon, gm->_jumpAdIcon, gm->_hulkAdIcon, gm->_tearAdIcon}) {
      EXPECT_EQ(Shown(badge), c.shown) << badge->name() << " counter " << c.counter << " icons " << c.iconsAllowed;
    }
    Relaunch();
  }
}

TEST_F(GameManagerTest, BadgesReadTheCountersOfTheModeBeingStarted) {
  // The counter belongs to mode 0 and the level starts in mode 3, so a badge here would mean that
  // the wrong mode's key was read.
  PlayerPrefs::SetInt("FirstUseGrappling0", 1);
  StartLevel(3, 1, 0);
  EXPECT_FALSE(Shown(gm->_sprintAdIcon));
}

TEST_F(GameManagerTest, StartShowsCoinsSelectsModelsAndPlaysGameplayMusic) {
  PlayerPrefs::SetInt(PrefData::Coins, 240);
  // The number is an index into each of the three model lists, and it must be set before the start
  // picks the models.
  GameConstants::PlayerNumber = 1;
  StartLevel(0, 1, 1);

  EXPECT_EQ(TextOf(gm->Coins), "240");
  EXPECT_TRUE(Shown(gm->_grapplingCats[1]));
  EXPECT_TRUE(Shown(gm->_specialCats[1]));
  EXPECT_TRUE(Shown(gm->_parachuteCats[1]));
  EXPECT_FALSE(Shown(gm->_grapplingCats[0]));
  EXPECT_TRUE(gm->powers.playerAnimator);
  const auto music = Trace("music");
  // Exactly one music line is required before the entries at index 0 are read.
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0]["name"], "gameplaymusic");
  EXPECT_EQ(music[0]["op"], "play");
}

TEST_F(GameManagerTest, ACharacterWithoutModelsIsReportedNotRead) {
  // An index past the end of the model lists: the start has to log it and leave the models hidden
  // instead of reading beyond the list.
  GameConstants::PlayerNumber = 7;
  StartLevel(0, 1, 1);
  EXPECT_TRUE(LogMentions("_grapplingCats has no model for character 7"));
  for (const auto& cat : gm->_grapplingCats) EXPECT_FALSE(Shown(cat));
}

TEST_F(GameManagerTest, ARankBeyondTheRowsShowsTheRowsThereAre) {
  StartLevel(0, 1, 7);  // every power earned: the rank has no row
  for (const auto& button : PowerButtons()) EXPECT_TRUE(Shown(button)) << button->name();
  EXPECT_FALSE(Shown(gm->KillEnemysPanel));  // no progression above rank 6
}

TEST_F(GameManagerTest, AnEmptyGameManagerStartsWithAWarning) {
  // Added without StartLevel, so none of its scene references are set; it must still become the
  // active service and name what is missing.
  auto* bare = Make("GameManager")->AddComponent<GameManager>();
  Step();
  EXPECT_EQ(SceneManager::ActiveService<GameManager>(), bare);
  EXPECT_TRUE(LogMentions("is missing Player, Parachute"));
}

TEST_F(GameManagerTest, LeavingTheLevelStoresTheKillTotal) {
  PlayerPrefs::SetInt(PrefData::EnemykillData, 40);
  StartLevel(0, 1, 1);
  gm->progression.TotalEnemysKills = 43;
  Destroy(gm->gameObject());
  Step();
  // The total replaces the stored value: 43, not 40 and 43 added up.
  EXPECT_EQ(PrefData::GetEnemykillData(), 43);
  EXPECT_FALSE(SceneManager::ActiveService<GameManager>());
}

TEST_F(GameManagerTest, LandedSetsPlayerLanded) {
  StartLevel(0);
  gm->Landed(true);
  EXPECT_TRUE(gm->flow.PlayerLanded);
  gm->Landed(false);
  EXPECT_FALSE(gm->flow.PlayerLanded);
}

// The player, the enemies, the modes and the traffic reach the level through their scene's
// services: the game manager and its parts from its waking until it goes, never dangling after.
TEST_F(GameManagerTest, TheGameManagerOffersItsSceneTheLevelAndItsPartsUntilItGoes) {
  StartLevel(0, 1);
  // Kept before Destroy, since gm cannot be used to reach the scene once it is gone.
  const Scene* scene = gm->gameObject()->scene();
  EXPECT_EQ(scene->Service<Level>(), gm);
  EXPECT_EQ(scene->Service<HeroDisplay>(), gm);
  // These two services point into the game manager itself, so they must be withdrawn with it or
  // the scene would hand out freed memory.
  EXPECT_EQ(scene->Service<HeroPowers>(), &gm->powers);
  EXPECT_EQ(scene->Service<PowerProgress>(), &gm->rankProgress);
  Destroy(gm->gameObject());
  Step();
  EXPECT_EQ(scene->Service<Level>(), nullptr);
  EXPECT_EQ(scene->Service<HeroDisplay>(), nullptr);
  EXPECT_EQ(scene->Service<HeroPowers>(), nullptr);
  EXPECT_EQ(scene->Service<PowerProgress>(), nullptr);
}

}  // namespace
