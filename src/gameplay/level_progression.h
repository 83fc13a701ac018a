#pragma once
// The level's progression: the kills counted toward the next power, the lifetime kill total and
// the rank table that says how many kills each rank asks for. The game manager owns one; its rank
// progress shows what it counts.
#include <vector>

#include "gameplay/enemys_to_kill_for_next_ability.h"

class LevelProgression {
 public:
  static constexpr int kLastProgressionRank = 6;  // after the seventh rank-up the rank is 7: no row
  static constexpr const char* kFirstObjective = "Kill 1 Enemys To Get New Ability.";

  std::vector<EnemysToKillForNextAbility> _EnemysToKillForNextAbility;  // one row per rank
  int NextEnemyKillCounter = 0;  // kills since the last rank-up, this level only
  int TotalEnemysKills = 0;      // lifetime total; loaded at a direct start, saved when disabled

  EnemysToKillForNextAbility* RowOfRank(int rank);  // null when the rank has no row
  // The rank leads on to a power and its row's kills are reached.
  bool RankGoalReached(int rank);
  void CountKill();

  void LoadKillTotal();  // from the store
  void SaveKillTotal() const;
};
