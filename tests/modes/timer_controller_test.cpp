// The in-game pop-up: after so many seconds of play, the remote switch, and a close that always
// resumes.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "modes/timer_controller.h"
#include "modes_fixture.h"

namespace {

class TimerControllerTest : public ModesTest {
 protected:
  TimerController* Build(bool withPanel = true) {
    BuildModeLevel(1);  // story mode: no what-next pop-up at the start
    AdsSettings().ShowRewardedAd = true;
    auto* timer = Make("TimerController")->AddComponent<TimerController>();
    if (withPanel) timer->popupPanel = Traced("popupPanel", nullptr, false);
    Step();
    gm->ActionButtons->SetActive(true);  // landed: play is on
    return timer;
  }
};

TEST_F(TimerControllerTest, ThePopUpComesAfterFiveSecondsOfPlayAndAgainAfterEachClose) {
  TimerController* timer = Build();
  EXPECT_TRUE(timer->isTimerRunning);
  StepSeconds(2);
  Time::SetTimeScale(0);  // paused time does not count
  StepSeconds(10);
  Time::SetTimeScale(1);
  StepSeconds(2.9);
  EXPECT_FALSE(Shown(timer->popupPanel));
  StepSeconds(0.2);
  EXPECT_TRUE(Shown(timer->popupPanel));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FALSE(timer->isTimerRunning);
  EXPECT_EQ(Trace("ad", "op", "request").back()["format"], "MREC");

  timer->DisablePopUpPanel();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(Shown(timer->popupPanel));
  EXPECT_EQ(AdRequests("InGamePopClose"), 1);
  EXPECT_TRUE(timer->isTimerRunning);
  StepSeconds(5.05);
  EXPECT_TRUE(Shown(timer->popupPanel));
}

TEST_F(TimerControllerTest, WithRewardedAdsSwitchedOffNothingShowsAndTheTimerRestsUntilStarted) {
  TimerController* timer = Build();
  AdsSettings().ShowRewardedAd = false;
  StepSeconds(6);
  EXPECT_FALSE(Shown(timer->popupPanel));
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(timer->isTimerRunning);
  StepSeconds(20);
  EXPECT_EQ(TimesShown(timer->popupPanel), 0);
  timer->StartTimer();
  timer->StartTimer();  // one wait at a time
  AdsSettings().ShowRewardedAd = true;
  StepSeconds(5.05);
  EXPECT_EQ(TimesShown(timer->popupPanel), 1);
}

TEST_F(TimerControllerTest, ClosingAlwaysResumesEvenWithoutAPanel) {
  TimerController* timer = Build(false);
  Time::SetTimeScale(0);
  timer->DisablePopUpPanel();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(AdRequests("InGamePopClose"), 0);
  EXPECT_TRUE(LogMentions("no popupPanel"));
}

TEST_F(TimerControllerTest, ThePopUpWaitsUntilTheLevelsOwnScreensAreDone) {
  TimerController* timer = Build();
  StepSeconds(4);
  gm->PlayerFailed();  // the HUD goes: a failure is under way
  StepSeconds(3);
  EXPECT_FALSE(Shown(timer->popupPanel));
  gm->ActionButtons->SetActive(true);
  Time::SetTimeScale(1);
  Step(2);
  EXPECT_TRUE(Shown(timer->popupPanel));
}

}  // namespace
