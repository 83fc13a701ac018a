// Progression by rank, the pop-ups that guide it, the player's models and the idle variation.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game_manager_scene.h"
#include "core/pref_data.h"
#include "gameplay/gameplay_operations.h"
#include "gameplay/navmesh_path_draw.h"
#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/operations.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"

namespace {

// A returning player whose level start has been dealt with: the ability pop-up of the level
// start is closed, so the game runs.
class ProgressionTest : public GameManagerTest {
 protected:
  // Launches is stored as 1 so the level counts as a returning player's. A rank of 0 would leave
  // the stored rank untouched, because BuildLevel writes only non-zero values. The capture has to
  // start last, or the ad calls and prefs writes of the level start would be mixed into what a
  // test counts.
  void StartPlaying(int rank = 1, int mode = 0) {
    StartLevel(mode, 1, rank);
    if (Shown(gm->UnlockAbilityPopUp)) gm->DisableAbilityPopUp();
    StepSeconds(1);              // past the close's delayed MREC hide
    EventTrace::StartCapture();  // only what the test itself does
  }
};

TEST_F(ProgressionTest, ReachingTheKillTargetShowsThePickUpAndRaisesTheRank) {
  StartLevel(0, 1, 0);  // row 0 asks for 3 kills
  gm->DisableWhatsNewPopUp();
  // Read after the pop-up is closed, so the later check sees just the 50 points of the rank-up.
  const int score = PrefData::GetUserScore();

  // One kill short of the row: the label and the panel follow the counter, but neither the pick-up
  // nor the rank may move yet.
  gm->progression.NextEnemyKillCounter = 2;
  gm->EnemysDataControl();
  EXPECT_EQ(TextOf(gm->EnemysKilled), "2");
  EXPECT_TRUE(Shown(gm->KillEnemysPanel));
  EXPECT_FALSE(Shown(gm->LaserObj));
  EXPECT_EQ(PrefData::GetPlayerRank(), 0);

  // At 3 kills row 0, "Laser", is met. Its pick-up appears with the route guide pointing at it,
  // the kill panel gives way, the row is marked Killed, the rank goes from 0 to 1 and the counter
  // restarts at 0 for the next row.
  gm->progression.NextEnemyKillCounter = 3;
  gm->EnemysDataControl();
  EXPECT_TRUE(Shown(gm->LaserObj));
  EXPECT_TRUE(gm->navmeshPathDraw->gameObject()->activeSelf());
  EXPECT_TRUE(gm->navmeshPathDraw->destination == gm->LaserObj->transform());
  EXPECT_FALSE(Shown(gm->KillEnemysPanel));
  EXPECT_TRUE(gm->progression._EnemysToKillForNextAbility[0].Killed);
  EXPECT_EQ(PrefData::GetPlayerRank(), 1);
  EXPECT_EQ(PrefData::GetUserScore(), score + 50);
  EXPECT_EQ(gm->progression.NextEnemyKillCounter, 0);
  EXPECT_TRUE(Logged("1 GetPlayerRank : AfterLoop"));
}

TEST_F(ProgressionTest, RanksDoNotRiseOutsideOpenWorldOrAfterTheLastRank) {
  struct Case {
    int mode;
    int rank;
  };
  // Modes 1 and 3 have a usable row for rank 1 and fail on the mode alone. Rank 7 in mode 0 fails
  // on the table, whose seven rows end at index 6.
  for (const Case c : {Case{1, 1}, Case{3, 1}, Case{0, 7}}) {
    StartPlaying(c.rank, c.mode);
    // Far above the largest goal in the table, 9 kills, so a lack of kills cannot be what holds
    // the rank back.
    gm->progression.NextEnemyKillCounter = 50;
    gm->EnemysDataControl();
    EXPECT_EQ(PrefData::GetPlayerRank(), c.rank) << "mode " << c.mode;
    EXPECT_EQ(gm->progression.NextEnemyKillCounter, 50);
    // An empty trace is stricter than checking activeSelf: the guide was not switched at all, not
    // even on and off again.
    EXPECT_TRUE(Trace("active", "object", gm->navmeshPathDraw->gameObject()->Path()).empty()) << "mode " << c.mode;
    Relaunch();
    // Clears what this case stored, so the next one starts from its own rank and launch count
    // only.
    PlayerPrefs::DeleteAll();
  }
}

TEST_F(ProgressionTest, APickUpOutsideTheTableOnlyShowsTheRouteGuide) {
  StartPlaying();
  // The destination is set beforehand so that an unwanted change would show. Index 9 lies past the
  // last row, 6, so there is no pick-up to point at and the old destination must stay.
  gm->navmeshPathDraw->destination = gm->RocketObj->transform();
  gm->ActiveUpgradeObject(9);
  EXPECT_TRUE(gm->navmeshPathDraw->gameObject()->activeSelf());
  EXPECT_TRUE(gm->navmeshPathDraw->destination == gm->RocketObj->transform());
  EXPECT_FALSE(Shown(gm->RocketObj));
}

TEST_F(ProgressionTest, OnlyTheFirstPowerOfALevelOpensTheAbilityPopUp) {
  StartLevel(0);  // a first level: no power yet, GameStart still true
  gm->ActivePowerButtons("HighJump");
  EXPECT_TRUE(Shown(gm->HighJumpbtn));
  EXPECT_TRUE(Shown(gm->UnlockAbilityPopUp));
  EXPECT_EQ(TextOf(gm->AbilityName), "Ablility : High Jump");
  EXPECT_EQ(TextOf(gm->DamageFromAbility), "Damage Radius : 20");
  // The route guide is hidden while the pop-up holds the game at time scale 0.
  EXPECT_FALSE(gm->navmeshPathDraw->gameObject()->activeSelf());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  gm->DisableAbilityPopUp();

  // The first power has used up GameStart, so this one gets its button while the game runs on.
  gm->ActivePowerButtons("rocket");
  EXPECT_TRUE(Shown(gm->Rocketbtn));
  EXPECT_FALSE(Shown(gm->UnlockAbilityPopUp));
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(ProgressionTest, AnUnknownPowerOpensThePopUpWithoutButtonOrTexts) {
  StartLevel(0);
  // A marker text: finding it unchanged later proves that the label was not written, which an
  // empty label could not show.
  gm->AbilityName->SetText("before");
  gm->ActivePowerButtons("jetpack");
  EXPECT_TRUE(Shown(gm->UnlockAbilityPopUp));
  EXPECT_EQ(TextOf(gm->AbilityName), "before");
  for (const auto& button : PowerButtons()) EXPECT_FALSE(Shown(button)) << button->name();
  // Even a name that matches no power uses up the first-power flag.
  EXPECT_FALSE(gm->rankProgress.GameStart);
}

TEST_F(ProgressionTest, ClosingTheAbilityPopUpResumesPaysAndShowsTheKillPanel) {
  // StartLevel rather than StartPlaying, because the pop-up opened by the level start must still
  // be up; the assertion on the time scale confirms that it holds the game.
  StartLevel(0, 1, 2);
  ASSERT_EQ(Time::timeScale(), 0.0f);
  const int coins = PrefData::GetCoins();
  gm->progression.NextEnemyKillCounter = 1;

  EventTrace::StartCapture();
  gm->DisableAbilityPopUp();
  EXPECT_EQ(AdCalls(), (std::vector<std::string>{"request Interstitial CloseAbilityPopUp", "hide MREC"}));
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(Shown(gm->UnlockAbilityPopUp));
  EXPECT_EQ(PrefData::GetCoins(), coins + 50);
  EXPECT_TRUE(Shown(gm->KillEnemysPanel));
  // Rank 2 reads row 2, which asks for 3 + 2 = 5 kills; the 1 beside it is the counter set above.
  EXPECT_EQ(TextOf(gm->EnemysToKill), "5");
  EXPECT_EQ(TextOf(gm->EnemysKilled), "1");
  EXPECT_TRUE(Logged("2 GetPlayerRank : DisableAbilityPopUp"));
  // The two steps bracket the delayed hide: nothing new after 0.7 s, the third call by 0.8 s.
  // StartPlaying waits a full second to get past it.
  StepSeconds(0.7);
  EXPECT_EQ(AdCalls().size(), 2u);
  StepSeconds(0.1);
  EXPECT_EQ(AdCalls().back(), "hide MREC");  // once more, a moment later
  EXPECT_EQ(AdCalls().size(), 3u);
}

TEST_F(ProgressionTest, AtTheLastRankTheCloseOperationsKeepTheKillLabels) {
  StartPlaying(7);
  // Rank 7 has no row to read a goal from, so both labels get marker values that differ from the
  // counter, 2. Any refresh would replace the 4.
  gm->EnemysToKill->SetText("9");
  gm->EnemysKilled->SetText("4");
  gm->progression.NextEnemyKillCounter = 2;

  for (const bool abilityPopUp : {true, false}) {
    // Paused again for each round, so that each close operation has to prove by itself that it
    // resumes the game.
    Time::SetTimeScale(0);
    if (abilityPopUp) {
      gm->DisableAbilityPopUp();
    } else {
      gm->DisableWhatsNewPopUp();
    }
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(Shown(gm->KillEnemysPanel));
    EXPECT_EQ(TextOf(gm->EnemysToKill), "9");
    EXPECT_EQ(TextOf(gm->EnemysKilled), "4");
  }
  // The single text event is the test's own SetText("9"), made after the capture began. The close
  // operations therefore did not rewrite the label, not even with the same value.
  EXPECT_TRUE(Trace("text", "object", gm->EnemysToKill->gameObject()->Path()).size() == 1u);
}

TEST_F(ProgressionTest, TheFirstWhatNextPopUpMarksTheStoreOnce) {
  StartPlaying();
  gm->WhatNextPopUpShow("Go on.");
  EXPECT_TRUE(Shown(gm->WhatsNextPopup));
  EXPECT_EQ(TextOf(gm->Description), "Go on.");
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("FirstTime"), 1);
  EXPECT_EQ(Trace("prefs", "key", "FirstTime").size(), 1u);
  // The first showing requests no ad; the repeat below does request the MREC. FirstTime is what
  // separates the two.
  EXPECT_TRUE(AdCalls().empty());

  gm->DisableWhatsNewPopUp();
  EXPECT_FALSE(Shown(gm->WhatsNextPopup));
  EXPECT_TRUE(Shown(gm->KillEnemysPanel));
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // The order is part of the check: here the MREC is hidden before the interstitial is requested,
  // while closing the ability pop-up does it the other way round.
  EXPECT_EQ(AdCalls(), (std::vector<std::string>{"hide MREC", "request Interstitial CloseNextPopUp"}));

  // A fresh capture drops the first write of FirstTime, so an empty trace below means there was no
  // second one.
  EventTrace::StartCapture();
  gm->WhatNextPopUpShow("Again.");
  EXPECT_TRUE(Trace("prefs", "key", "FirstTime").empty());
  EXPECT_EQ(AdCalls(), std::vector<std::string>{"request MREC"});
}

TEST_F(ProgressionTest, TheWhatNextPopUpBelongsToOpenWorld) {
  StartPlaying(1, 3);
  Time::SetTimeScale(1);
  gm->WhatNextPopUpShow("Nothing here.");
  EXPECT_FALSE(Shown(gm->WhatsNextPopup));
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(PlayerPrefs::HasKey("FirstTime"));
}

TEST_F(ProgressionTest, ContinuingAfterARankUpShowsTheNextObjectiveFourSecondsLater) {
  StartPlaying(2);
  gm->RankUp_PopUp->SetActive(true);
  // Stands in for the pause of the rank-up pop-up, so the resume below is visible.
  Time::SetTimeScale(0);

  gm->ShowWhatNextPopUpOnButton();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(Shown(gm->RankUp_PopUp));
  EXPECT_EQ(AdCalls(), (std::vector<std::string>{"hide MREC", "request Interstitial CloseWhatNext"}));
  // 3.9 s and then 4.1 s bracket the four-second delay. The text is that of row 2, the row of the
  // current rank.
  StepSeconds(3.9);
  EXPECT_FALSE(Shown(gm->WhatsNextPopup));
  StepSeconds(0.2);
  EXPECT_TRUE(Shown(gm->WhatsNextPopup));
  EXPECT_EQ(TextOf(gm->Description), "Objective 2");
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(Logged("2 GetPlayerRank : ActiveWhatNextPopUp"));
}

TEST_F(ProgressionTest, AfterTheLastRankNoObjectiveFollows) {
  StartPlaying(7);
  gm->ShowWhatNextPopUpOnButton();
  // Well past the four seconds after which an objective would have appeared.
  StepSeconds(6);
  EXPECT_FALSE(Shown(gm->WhatsNextPopup));
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(ProgressionTest, TheCongratulationsPopUpShowsRankAndScoreAndPauses) {
  StartPlaying(3);
  PlayerPrefs::SetInt(PrefData::UserScore, 150);
  // The sequence waits before it shows anything, so it is run as a coroutine; 2.9 s and 3.1 s
  // bracket its three seconds.
  gm->StartCoroutine(gm->ActiveCongratulationsPopUp());
  StepSeconds(2.9);
  EXPECT_FALSE(Shown(gm->RankUp_PopUp));
  StepSeconds(0.2);
  EXPECT_TRUE(Shown(gm->RankUp_PopUp));
  EXPECT_EQ(TextOf(gm->RankUp_Num), "Your Rank : 3");
  EXPECT_EQ(TextOf(gm->UserScore), "Your Score : 150");
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(AdCalls(), std::vector<std::string>{"request MREC"});
}

TEST_F(ProgressionTest, ActivePlayerObjectShowsExactlyOneModel) {
  StartPlaying();
  // Pointers to members let one loop pair each name with the field it must show. The mixed casing
  // checks that names match whatever their case.
  const std::pair<const char*, Ref<GameObject> GameManager::*> cases[] = {
      {"MainCharacter", &GameManager::MainCharacter},
      {"grapplingcharacter", &GameManager::GrapplingCharacter},
      {"PARACHUTECHARACTER", &GameManager::ParachuteCharacter},
      {"SpecialAttack", &GameManager::SpecialAttack},
  };
  const Ref<GameObject> models[] = {gm->MainCharacter, gm->GrapplingCharacter, gm->ParachuteCharacter, gm->SpecialAttack};
  for (const auto& [name, field] : cases) {
    gm->ActivePlayerObject(name);
    for (const auto& model : models) EXPECT_EQ(Shown(model), model == gm->*field) << name << ": " << model->name();
  }
  // An unknown name changes nothing, so the model of the last case, SpecialAttack, stays up.
  gm->ActivePlayerObject("jetpack");
  EXPECT_TRUE(Shown(gm->SpecialAttack));
  EXPECT_FALSE(Shown(gm->MainCharacter));
}

TEST_F(GameManagerTest, TheIdleVariationChangesEveryFiveSecondsAndHoldsWhilePaused) {
  // A seed whose first three draws differ, so every change is visible.
  std::uint32_t seed = 1;
  std::vector<int> draws;
  for (;; ++seed) {
    Random::InitState(seed);
    // A braced list is evaluated from left to right, so the draws are stored in the order the game
    // will make them.
    draws = {Random::Range(0, 3), Random::Range(0, 3), Random::Range(0, 3)};
    // Only neighbours have to differ; the first and third draw may be equal, since they are never
    // compared.
    if (draws[0] != draws[1] && draws[1] != draws[2]) break;
  }
  addTargetManager = false;  // its start draws from the same source
  BuildLevel(0);
  // Seeded again after the build and right before the first step, so that the level start takes
  // draws[0]. Anything drawn in between would shift the sequence.
  Random::InitState(seed);
  Step();
  const auto idle = [&] { return gm->powers.playerAnimator->GetFloat("IdleMotion"); };
  EXPECT_EQ(idle(), draws[0]);

  StepSeconds(4.9);
  EXPECT_EQ(idle(), draws[0]);
  StepSeconds(0.2);
  EXPECT_EQ(idle(), draws[1]);

  Time::SetTimeScale(0);
  StepSeconds(30);
  EXPECT_EQ(idle(), draws[1]);
  Time::SetTimeScale(1);
  // The last change came at about 5.0 s and 0.1 s had run since when the pause began. Another 4.8
  // s makes 4.9 s, still short of five; the final 0.2 s crosses it.
  StepSeconds(4.8);
  EXPECT_EQ(idle(), draws[1]);  // the paused stretch did not count
  StepSeconds(0.2);
  EXPECT_EQ(idle(), draws[2]);
}

// The pop-ups' buttons and the scene events reach the game manager by operation name.
TEST_F(ProgressionTest, TheSceneBoundOperationsAreCallableByName) {
  // The operations must be registered before Call or Find can look them up by name.
  RegisterGameplayOperations();
  StartLevel(0);
  EXPECT_EQ(Operations::Call("GameManager", "ActivePowerButtons", Json::array({"Laser"})), std::nullopt);
  EXPECT_TRUE(Shown(gm->Laserbtn));
  EXPECT_TRUE(Shown(gm->UnlockAbilityPopUp));
  EXPECT_EQ(Operations::Call("GameManager", "DisableAbilityPopUp", Json::array()), std::nullopt);
  EXPECT_FALSE(Shown(gm->UnlockAbilityPopUp));
  EXPECT_EQ(Operations::Call("GameManager", "Landed", Json::array({true})), std::nullopt);
  EXPECT_TRUE(gm->flow.PlayerLanded);
  EXPECT_EQ(Operations::Call("GameManager", "ActivePlayerObject", Json::array({"SpecialAttack"})), std::nullopt);
  EXPECT_TRUE(Shown(gm->SpecialAttack));
  // A timed sequence called by name is started on its component.
  EXPECT_EQ(Operations::Call("GameManager", "ActiveWhatNextPopUp", Json::array({"Next!"})), std::nullopt);
  // Just past the four-second delay of the sequence, so the description has been written by now.
  StepSeconds(4.1);
  EXPECT_EQ(TextOf(gm->Description), "Next!");
  for (const char* op : {"DisableWhatsNewPopUp", "ShowWhatNextPopUpOnButton"}) {
    EXPECT_NE(Operations::Find("GameManager", op), nullptr) << op;
  }
}

}  // namespace
