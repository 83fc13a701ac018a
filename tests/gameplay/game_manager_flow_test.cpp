// How a level begins, pauses, fails, revives, ends its tutorial and is left.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ads/ads_remote_settings.h"
#include "game_manager_scene.h"
#include "core/game_constants.h"
#include "core/pref_data.h"
#include "frontend/loading_script.h"
#include "platform/animation/animator.h"
#include "platform/engine/application.h"
#include "platform/engine/time.h"
#include "platform/kit/parachute_controller.h"
#include "platform/kit/third_person_camera.h"
#include "platform/prefs/player_prefs.h"
#include "player/camera_rotation.h"

namespace {

// Runs a built level through its main events and checks the screens, the game clock, the stored
// data and the trace. StartPlaying takes a returning player past the opening and then starts a new
// capture, so the ad, sound and scene traces hold just what the test itself causes. Tests about
// the drop call StartLevel(0) instead, because launch count 0 puts the player in the vehicle.
// Tests that expect a scene to load call AddScenesToBuild first and read the result through
// SceneLoads.
class FlowTest : public GameManagerTest {
 protected:
  // A returning player on the ground with the start pop-ups closed.
  void StartPlaying(int mode = 0) {
    StartLevel(mode, 1, 1);
    // The pop-up holds the time scale at 0, so it has to be closed before the timed steps below
    // can count as play.
    if (Shown(gm->UnlockAbilityPopUp)) gm->DisableAbilityPopUp();
    StepSeconds(1);
    // Capturing starts last: PauseAndResume compares the full list of ad calls, and an advert from
    // the level start would break it.
    EventTrace::StartCapture();
  }
  // Keeps the order and any repeats, so comparing the whole vector also catches a second, unwanted
  // load.
  std::vector<std::string> SceneLoads() const {
    std::vector<std::string> names;
    for (const Json& line : Trace("scene", "op", "load")) names.push_back(line["name"]);
    return names;
  }
  // Scenes to load: each is an empty scene of that name.
  void AddScenesToBuild() {
    // The names must match letter by letter those the tests expect from SceneLoads,
    // CharaterSelection included.
    for (const char* name : {"Brakvold", "BossFight", "HideAndSeek", "MainMenu", "CharaterSelection"})
      SceneManager::AddToBuild(name, [](Scene&) {});
  }
};

TEST_F(FlowTest, TheJumpFromTheDropVehicleOpensTheParachuteHalfASecondLater) {
  StartLevel(0);  // fresh install: in the drop vehicle
  ASSERT_FALSE(Shown(gm->Player));
  // Read while the player is still in the vehicle; leaving the parent must not shift the world
  // height.
  const float seatHeight = gm->Player->transform()->position().y;
  gm->StartParachute();
  EXPECT_TRUE(Shown(gm->Player));
  EXPECT_FALSE(Shown(gm->PlayerSpawnPoint));
  EXPECT_TRUE(gm->Player->transform()->parent() == nullptr);
  EXPECT_EQ(gm->Player->transform()->position().y, seatHeight) << "the world position is kept";
  EXPECT_FALSE(Shown(gm->SpaceShipAssets[0]));
  // The jump raises the launch count from 0 to 1, so a later start counts as a returning player's.
  EXPECT_EQ(PrefData::GetGameLaunch(), 1);
  // 0.4 s and then 0.6 s after the jump lie on either side of the half second.
  StepSeconds(0.4);
  EXPECT_FALSE(Shown(gm->ParachuteMesh));
  StepSeconds(0.2);
  EXPECT_TRUE(Shown(gm->ParachuteMesh));
  EXPECT_TRUE(gm->ParachuteController->canUseParachute());
}

TEST_F(FlowTest, PauseAndResume) {
  StartPlaying();
  gm->GamePause();
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(Shown(gm->LevelPausePanel));
  // Compares the whole list, so the order counts and one extra request would fail.
  EXPECT_EQ(AdCalls(), (std::vector<std::string>{"request MREC", "request Interstitial GamePause"}));
  EXPECT_EQ(Trace("sound", "name", "click").size(), 1u);
  gm->GameResume();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(Shown(gm->LevelPausePanel));
  EXPECT_EQ(AdCalls().back(), "hide MREC");
}

TEST_F(FlowTest, LosingFocusInPlayShowsThePausePanelWithoutItsAdsAndOnlyThen) {
  StartPlaying();
  Application::SetFocused(false);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(Shown(gm->LevelPausePanel));
  EXPECT_TRUE(AdCalls().empty());
  EXPECT_TRUE(Trace("sound", "name", "click").empty()) << "nobody pressed a button";
  Application::SetFocused(true);
  EXPECT_TRUE(Shown(gm->LevelPausePanel)) << "the panel waits for the player";
  gm->GameResume();
  EXPECT_EQ(Time::timeScale(), 1);
  // A game already held by a pop-up, or lost, stays as it is.
  Time::SetTimeScale(0);
  // The time scale is already 0 here, so losing focus must not add the pause panel on top.
  Application::SetFocused(false);
  EXPECT_FALSE(Shown(gm->LevelPausePanel));
  Application::SetFocused(true);
  Time::SetTimeScale(1);
  gm->PlayerFailed();
  Application::SetFocused(false);
  EXPECT_FALSE(Shown(gm->LevelPausePanel));
  EXPECT_EQ(Time::timeScale(), 1) << "the failure's camera goes on to its screen";
}

TEST_F(FlowTest, FailureShowsTheFailedScreenAfterFiveSecondsOfPlay) {
  StartPlaying();
  gm->PlayerFailed();
  EXPECT_FALSE(Shown(gm->ActionButtons));
  EXPECT_TRUE(gm->PlayerRotationCam->enabled()) << "the camera circles the player";
  StepSeconds(2);
  Time::SetTimeScale(0);  // a pause in between holds the sequence
  // Ten seconds at time scale 0 add nothing to the wait: 2 s and 2.9 s of play make 4.9 s, still
  // short of five, and the next 0.2 s passes it.
  StepSeconds(10);
  EXPECT_FALSE(Shown(gm->LevelFailed));
  Time::SetTimeScale(1);
  StepSeconds(2.9);
  EXPECT_FALSE(Shown(gm->LevelFailed));
  StepSeconds(0.2);
  EXPECT_TRUE(Shown(gm->LevelFailed));
  EXPECT_TRUE(Shown(gm->_failedCamera));
  EXPECT_FALSE(Shown(gm->MainPlayerCam));
  EXPECT_FALSE(Shown(gm->Player));
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_FALSE(Trace("ad", "placement", "_PlayerDied").empty());
}

TEST_F(FlowTest, ReviveWhileGlidingDropsTheParachuteFirst) {
  AddScenesToBuild();
  StartLevel(0);
  gm->StartParachute();
  // One second is past the half-second opening, so the failure strikes with the parachute in use.
  StepSeconds(1);
  gm->PlayerFailed();
  StepSeconds(5.1);
  // Still enabled after the failed screen, which proves that the revival is what switches it off.
  ASSERT_TRUE(gm->ParachuteController->enabled());
  gm->RevivePlayer();
  EXPECT_FALSE(gm->ParachuteController->enabled());
  EXPECT_FALSE(gm->ParachuteController->canUseParachute());
  EXPECT_FALSE(Shown(gm->Parachute));
  EXPECT_FALSE(Shown(gm->LevelFailed));
  EXPECT_EQ(gm->Player->transform()->position(), gm->RevivePos->position());
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(FlowTest, RestartLoadsTheSceneOfTheModeThroughTheLoader) {
  AddScenesToBuild();
  struct Case {
    int mode;
    const char* scene;
  };
  for (const Case c : {Case{0, "Brakvold"}, Case{3, "Brakvold"}, Case{-1, "Brakvold"}, Case{4, "BossFight"},
                       Case{5, "HideAndSeek"}}) {
    StartPlaying();
    // The level was started in mode 0 and only the stored mode changes, so the restart must go by
    // the stored value.
    PrefData::ModeNumber(c.mode);
    gm->RestartLevel();
    EXPECT_TRUE(Shown(gm->_loadingScript->loadingScreen)) << c.mode;
    StepSeconds(6);
    EXPECT_EQ(SceneLoads(), std::vector<std::string>{c.scene}) << "mode " << c.mode;
    // Clears the scenes before the next round, whose StartPlaying also begins a new capture; each
    // list then holds one load.
    SceneManager::UnloadAll();
  }
}

TEST_F(FlowTest, RestartAboveModeFiveLeavesTheLoadingScreenUp) {
  AddScenesToBuild();
  StartPlaying();
  PrefData::ModeNumber(6);
  gm->RestartLevel();
  // Longer than the 6 s in which the other modes' loads show up, so an empty list is not just a
  // short wait.
  StepSeconds(8);
  EXPECT_TRUE(SceneLoads().empty());
  EXPECT_TRUE(Shown(gm->_loadingScript->gameObject()));
  EXPECT_TRUE(LogMentions("has no scene"));
}

TEST_F(FlowTest, HomeStoresTheKillTotalAndLoadsTheMainMenu) {
  AddScenesToBuild();
  StartPlaying();
  gm->progression.TotalEnemysKills = 17;
  gm->Home();
  // Checked before any further step, so the total is stored by Home itself and not by the level's
  // later unloading.
  EXPECT_EQ(PrefData::GetEnemykillData(), 17);
  StepSeconds(6);
  EXPECT_EQ(SceneLoads(), std::vector<std::string>{"MainMenu"});
}

TEST_F(FlowTest, TheFifthTutorialKillEndsWithTheFirstPlayPanelAndCharacterSelection) {
  AddScenesToBuild();
  PlayerPrefs::SetString(GameConstants::First_Time, "ok");
  StartPlaying();
  // Four kills leave the tutorial running; the fifth call starts the success sequence.
  for (int i = 0; i < 4; ++i) gm->tutorial.FirstTimeKillCounter();
  EXPECT_FALSE(gm->NotDamagePlayer);
  gm->tutorial.FirstTimeKillCounter();
  EXPECT_EQ(PlayerPrefs::GetString(GameConstants::First_Time), "played");
  EXPECT_TRUE(gm->NotDamagePlayer) << "the player cannot be hurt during the success sequence";
  EXPECT_FALSE(Shown(gm->ActionButtons));
  EXPECT_TRUE(gm->powers.playerAnimator->GetBool("Hulk"));
  StepSeconds(1.1);
  EXPECT_FALSE(gm->powers.playerAnimator->GetBool("Hulk"));
  // 1.1 s and 3.8 s make 4.9 s; the panel is due at about five seconds, between this step and the
  // next.
  StepSeconds(3.8);
  EXPECT_FALSE(Shown(gm->FirstTimePlayPanel));
  StepSeconds(0.2);
  EXPECT_TRUE(Shown(gm->FirstTimePlayPanel));
  EXPECT_FALSE(gm->NotDamagePlayer);
  EXPECT_EQ(Time::timeScale(), 0);

  gm->HideFirstPlayPanel();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(Trace("ad", "placement", "_Gameplay_Loading").empty());
  StepSeconds(6);
  EXPECT_EQ(SceneLoads(), std::vector<std::string>{"CharaterSelection"});
}

TEST_F(FlowTest, EachCoinRewardAddsTwoThousandOnceAndRefreshesTheLabel) {
  StartPlaying();
  const int before = PrefData::GetCoins();
  gm->CoinsPopUp->SetActive(true);
  gm->GetFree2000Coins();
  EXPECT_EQ(PrefData::GetCoins(), before + 2000);
  EXPECT_EQ(TextOf(gm->Coins), std::to_string(before + 2000));
  EXPECT_FALSE(Shown(gm->CoinsPopUp));
  // The first call has closed the pop-up, yet the reward is added again: 2000 and 2000 make 4000.
  gm->GetFree2000Coins();
  EXPECT_EQ(PrefData::GetCoins(), before + 4000);
}

TEST_F(FlowTest, TheCoinOfferDoesNothingWithRewardedAdsSwitchedOff) {
  StartPlaying();
  AdsSettings().ShowRewardedAd = false;
  // Stands for the pause of an open offer; a scale still at 0 afterwards shows that the call did
  // not resume the game.
  Time::SetTimeScale(0);
  gm->CallReward2000CoinsVideo();
  EXPECT_TRUE(AdCalls().empty());
  EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(FlowTest, QuitStoresThePositionOnlyOnceThePlayerHasJumped) {
  StartLevel(0);  // in the drop vehicle, launch count 0
  gm->progression.TotalEnemysKills = 4;
  gm->OnApplicationQuit();
  EXPECT_FALSE(Logged("SavePos"));
  EXPECT_TRUE(Logged("Working"));
  EXPECT_FALSE(PlayerPrefs::HasKey(PrefData::PlayerPosX));

  gm->StartParachute();
  gm->OnApplicationQuit();
  EXPECT_TRUE(Logged("SavePos"));
  EXPECT_TRUE(PlayerPrefs::HasKey(PrefData::PlayerPosX));
  EXPECT_EQ(PrefData::GetEnemykillData(), 4);
}

TEST_F(FlowTest, AFirstLaunchLevelKeepsTheLifetimeKillTotal) {
  PlayerPrefs::SetInt(PrefData::EnemykillData, 40);  // kills of earlier levels (say free mode)
  StartLevel(0);                                     // still launch count 0: the drop opens
  // Adds to the total instead of setting it, so 42 comes out only if the start has loaded the
  // stored 40.
  gm->progression.TotalEnemysKills += 2;
  gm->SetEnabled(false);  // the level is left
  EXPECT_EQ(PrefData::GetEnemykillData(), 42);
}

}  // namespace
