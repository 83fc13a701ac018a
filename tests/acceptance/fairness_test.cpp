// The fight a new person can win: the novice bot (a person's sight, reactions and pace) in the
// open world at rank 1 and at rank 4, seeds 1 to 5, is alive 60 s after landing in the median run
// with at least five kills by then; the expert still wins every mode (modes_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game_run.h"

namespace {

struct Minute {
  bool alive;
  int kills;
};

// The first minute on the ground of one novice run of the open world.
Minute NoviceMinute(int rank, int seed) {
  GameProcess game;
  GameRun run = game.Run({"--fresh", "--seconds", "62", "--scene", "Brakvold", "--bot-skill", "novice", "--seed",
                          std::to_string(seed), "--pref", "GameLaunch=1", "--pref", "PrivacyPolicy=1", "--pref",
                          "PlayerRank=" + std::to_string(rank), "--pref-string", "First_Time=played"});
  EXPECT_EQ(run.status, 0) << Dump(run);
  const std::size_t landed = run.IndexOf("scene", {{"name", "Brakvold"}, {"op", "activated"}});
  if (landed == std::string::npos) return {false, 0};
  const double end = run.trace[landed]["t"].get<double>() + 60;  // a player who has jumped before starts on the ground
  Minute minute{true, 0};
  for (const Json& death : run.EnemyEvents("death")) minute.kills += death["t"].get<double>() <= end ? 1 : 0;
  const std::size_t failed = run.IndexOf("active", {{"object", "Canvas/LevelFailed"}, {"value", true}});
  if (failed != std::string::npos && run.trace[failed]["t"].get<double>() <= end) minute.alive = false;
  return minute;
}

TEST(Fairness, ANoviceSurvivesItsFirstMinuteAndKillsFiveAtRankOneAndFour) {
  for (int rank : {1, 4}) {
    SCOPED_TRACE("rank " + std::to_string(rank));
    std::vector<int> kills;
    int alive = 0;
    for (int seed = 1; seed <= 5; ++seed) {
      const Minute minute = NoviceMinute(rank, seed);
      alive += minute.alive ? 1 : 0;
      kills.push_back(minute.alive ? minute.kills : 0);  // a fallen run counts as none
    }
    std::nth_element(kills.begin(), kills.begin() + 2, kills.end());
    EXPECT_GE(alive, 3) << "alive in the median run";
    EXPECT_GE(kills[2], 5) << "the median run's kills in its first minute";
  }
}

TEST(Fairness, ANoviceOnANewInstallEndsTheFirstPlaysTutorial) {
  GameProcess game;
  GameRun run = game.Run({"--fresh", "--seconds", "150", "--bot-skill", "novice"});
  ASSERT_EQ(run.status, 0) << Dump(run);
  EXPECT_NE(run.IndexOf("active", {{"object", "Canvas/FirstTimePlayPanel"}, {"value", true}}), std::string::npos) << Dump(run);
  EXPECT_FALSE(run.Has("active", {{"object", "Canvas/LevelFailed"}, {"value", true}}));
}

}  // namespace
