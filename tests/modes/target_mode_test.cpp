// The target hunt once the briefing is closed: the countdown, the target counter, the win and the
// time running out.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "frontend/loading_script.h"
#include "modes/target_manager.h"
#include "modes_fixture.h"
#include "platform/engine/random.h"

namespace {

using ManageTargets::Tavio::TargetManager;

// Fixture for the hunt in mode 3 with one possible outcome for each random draw: 4 targets and 60
// seconds. The tests can therefore check exact numbers.
class TargetModeTest : public ModesTest {
 protected:
  void SetUp() override {
    ModesTest::SetUp();
    BuildModeLevel(3);
    targets = Make("TargetManager")->AddComponent<TargetManager>();
    targets->_targetPanel = Traced("_targetPanel", nullptr, false);
    targets->_targetPanelText = Label("_targetPanelText", targets->_targetPanel->transform());
    // Both labels hang under the bar, so hiding it takes the time and the counter away together.
    targets->_bgBar = Traced("_bgBar", nullptr, false);
    targets->_totalTimeText = Label("_totalTimeText", targets->_bgBar->transform());
    targets->_totalTargetText = Label("_totalTargetText", targets->_bgBar->transform());
    targets->_successPanel = gm->_successPanel;
    targets->PlayerActiveAssetsToDisable = gm->PlayerActiveAssetsToDisable;
    targets->_minTargets = 4;
    targets->_maxTargets = 5;  // always 4
    targets->_totalTimeAvailables = {60};
    // The step lets the manager start, so it has to come after the fields are filled.
    Step();
    gm->ActionButtons->SetActive(true);  // the level opens with the drop; play is as after the landing
  }

  // Opens and closes the briefing in one go, which leaves the countdown running and four targets
  // to kill.
  void Brief() {
    targets->ShowTargetsPanel();
    targets->HideTargetsPanel();
  }

  TargetManager* targets = nullptr;
};

TEST_F(TargetModeTest, TheBriefingsButtonResumesAndTheBarCountsDownEachSecond) {
  targets->ShowTargetsPanel();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  targets->HideTargetsPanel();
  targets->HideTargetsPanel();  // a second press starts no second countdown
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(Shown(targets->_targetPanel));
  EXPECT_TRUE(Shown(targets->_bgBar));
  EXPECT_TRUE(targets->timer);
  EXPECT_EQ(targets->_totalTimeText->text(), "01:00");
  const double start = Time::time;
  // The extra hundredth carries the wait past the one-second tick, so the label has already
  // changed when it is read.
  StepUntil(Time::unscaledTime + 1.01);
  EXPECT_EQ(targets->_totalTimeText->text(), "00:59");
  // Paused time does not count.
  Time::SetTimeScale(0);
  StepSeconds(10);
  Time::SetTimeScale(1);
  // Game time is now about 3.02 s: three ticks off 60 leave 57, and the ten paused seconds took
  // nothing.
  StepSeconds(2.01);
  EXPECT_EQ(targets->_totalTimeText->text(), "00:57");
  EXPECT_NEAR(Time::time - start, 3.0, 0.05);
}

// The clock counts the seconds the player plays: not while the hero is still in the air, not
// while the camera circles the fallen hero, nor while the next scene loads.
TEST_F(TargetModeTest, TheCountdownStandsWhileThePlayerIsNotPlaying) {
  Brief();
  StepSeconds(2.01);
  ASSERT_EQ(targets->_totalTimeText->text(), "00:58");
  gm->flow.PlayerLanded = false;  // in the drop
  StepSeconds(5);
  EXPECT_EQ(targets->_totalTimeText->text(), "00:58");
  gm->flow.PlayerLanded = true;
  StepSeconds(1.01);
  EXPECT_EQ(targets->_totalTimeText->text(), "00:57");
  gm->PlayerFailed();  // the camera circles the hero for 5 s, then the failure screen
  StepSeconds(8);
  EXPECT_EQ(targets->_totalTimeText->text(), "00:57");
}

TEST_F(TargetModeTest, TheCountdownStandsWhileTheNextSceneLoads) {
  Brief();
  gm->_loadingScript = Make("LoadingScript")->AddComponent<LoadingScript>();  // a restart's loading screen, up
  StepSeconds(3);
  EXPECT_EQ(targets->_totalTimeText->text(), "01:00");
}

TEST_F(TargetModeTest, RunningOutOfTimeFailsTheLevelOnceAtZero) {
  Brief();
  // After 59.5 s, 59 ticks have passed and one second is left; the next 0.6 s crosses zero.
  StepSeconds(59.5);
  EXPECT_EQ(targets->_totalTimeText->text(), "00:01");
  EXPECT_TRUE(Shown(gm->ActionButtons));
  StepSeconds(0.6);
  EXPECT_EQ(targets->_totalTimeText->text(), "00:00");
  EXPECT_FALSE(targets->timer);
  EXPECT_FALSE(Shown(targets->_bgBar));
  EXPECT_FALSE(Shown(gm->ActionButtons));  // the failure flow has begun
  // The failure screen follows the end of the countdown by about five seconds, and this wait runs
  // just past that.
  StepSeconds(5.1);
  EXPECT_TRUE(Shown(gm->LevelFailed));
  EXPECT_EQ(AdRequests("_PlayerDied"), 1);
  // A kill after the time ran out wins nothing.
  for (int i = 0; i < 4; ++i) targets->TargetCount();
  EXPECT_FALSE(Shown(gm->_successPanel));
}

TEST_F(TargetModeTest, TheCounterCountsDownAndTheLastKillWinsAfterTheVictorySequence) {
  Brief();
  ASSERT_EQ(targets->targetsToKill, 4);
  EXPECT_EQ(targets->_totalTargetText->text(), "4");
  targets->TargetCount();
  EXPECT_EQ(targets->_totalTargetText->text(), "3");
  for (int i = 0; i < 2; ++i) targets->TargetCount();
  EXPECT_TRUE(targets->timer);
  const double won = Time::time;
  targets->TargetCount();
  targets->TargetCount();  // an enemy dying during the victory neither wins again nor goes below 0
  EXPECT_EQ(targets->_totalTargetText->text(), "0");
  EXPECT_FALSE(targets->timer);
  EXPECT_FALSE(Shown(targets->_bgBar));
  EXPECT_TRUE(gm->NotDamagePlayer);
  EXPECT_FALSE(Shown(gm->ActionButtons));
  EXPECT_EQ(AdRequests("_Target_Success"), 1);
  StepUntil(won + 4.9);
  EXPECT_FALSE(Shown(gm->_successPanel));
  StepUntil(won + 5.05);
  EXPECT_TRUE(Shown(gm->_successPanel));
  EXPECT_EQ(TimesShown(gm->_successPanel), 1);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FALSE(gm->NotDamagePlayer);
  EXPECT_EQ(AdRequests("_PlayerDied"), 0);
}

TEST_F(TargetModeTest, AWinInTheLastSecondIsNotFollowedByAFailure) {
  Brief();
  StepSeconds(59.5);
  // The win comes half a second before time would run out, so a countdown left running would reach
  // zero during the victory.
  for (int i = 0; i < 4; ++i) targets->TargetCount();
  // Six seconds cover both the moment the time would have ended and the five-second wait for the
  // success panel.
  StepSeconds(6);
  EXPECT_TRUE(Shown(gm->_successPanel));
  EXPECT_FALSE(Shown(gm->LevelFailed));
  EXPECT_EQ(AdRequests("_PlayerDied"), 0);
  // The label stays at one second because the win stopped the countdown.
  EXPECT_EQ(targets->_totalTimeText->text(), "00:01");
}

TEST_F(TargetModeTest, TheBriefingWaitsForTheAbilityPopUpSoTheTwoNeverStack) {
  targets->_targetPanel->SetActive(false);  // the level start's own briefing, put away
  gm->UnlockAbilityPopUp->SetActive(true);
  targets->ShowTargetsPanel();
  // Several frames pass with the pop-up open, showing that the request is held back, not merely
  // delayed by a frame.
  Step(3);
  EXPECT_FALSE(Shown(targets->_targetPanel));
  // Closing the pop-up is enough to release the waiting briefing; ShowTargetsPanel() is not called
  // again.
  gm->UnlockAbilityPopUp->SetActive(false);
  Step(2);
  EXPECT_TRUE(Shown(targets->_targetPanel));
  EXPECT_EQ(targets->_targetPanelText->text(), "Kill 4 targets in given time.");
}

TEST_F(TargetModeTest, WithoutABriefingPanelTheCountdownStartsAtOnce) {
  targets->_targetPanel = nullptr;
  targets->ShowTargetsPanel();
  // The panel's button normally starts the countdown. Without a panel that press could never come,
  // so the hunt begins directly and the game is not paused.
  EXPECT_TRUE(targets->timer);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(LogMentions("no _targetPanel"));
}

}  // namespace
