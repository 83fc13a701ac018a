// The progression's rank goal: reached only on a rank that has a row and leads on to a power.
#include <gtest/gtest.h>

#include <climits>

#include "gameplay/level_progression.h"

TEST(LevelProgressionTest, RankGoalNeedsARowAndItsKills) {
  struct Case {
    const char* name;
    int rows;
    int rank;
    int kills;
    bool reached;
  };
  const Case cases[] = {
      {"kills short of the row", 7, 2, 2, false},
      {"kills at the row", 7, 2, 3, true},
      {"kills past the row", 7, 0, 9, true},
      {"rank past the last power", 8, 7, 9, false},
      {"short table", 2, 3, 9, false},
      {"negative rank", 7, -1, 9, false},
  };
  for (const Case& c : cases) {
    LevelProgression progression;
    for (int i = 0; i < c.rows; ++i) progression._EnemysToKillForNextAbility.push_back({"laser", "Objective", 3, false});
    progression.NextEnemyKillCounter = c.kills;
    EXPECT_EQ(progression.RankGoalReached(c.rank), c.reached) << c.name;
  }
}


// A stored total at the 32-bit limit once wrapped to a large negative count of kills.
TEST(LevelProgressionTest, AKillTotalAtTheLimitStaysThere) {
  LevelProgression progression;
  progression.TotalEnemysKills = INT_MAX;
  progression.NextEnemyKillCounter = INT_MAX - 1;
  progression.CountKill();
  progression.CountKill();
  EXPECT_EQ(progression.TotalEnemysKills, INT_MAX);
  EXPECT_EQ(progression.NextEnemyKillCounter, INT_MAX);
}
