/*
 * Counts kills for the lifetime total and for the next rank, and checks the latter against the
 * rank table.
 */
#include "gameplay/level_progression.h"

#include "core/pref_data.h"
#include "platform/engine/math.h"

EnemysToKillForNextAbility* LevelProgression::RowOfRank(int rank) {
  if (rank < 0 || rank >= static_cast<int>(_EnemysToKillForNextAbility.size())) return nullptr;
  return &_EnemysToKillForNextAbility[rank];
}

bool LevelProgression::RankGoalReached(int rank) {
  const EnemysToKillForNextAbility* row = RowOfRank(rank);
  // The rank limit applies even if the table has more rows. The goal is inclusive: with a Total of
  // 10, the tenth kill reaches it.
  return rank <= kLastProgressionRank && row != nullptr && NextEnemyKillCounter >= row->Total;
}

void LevelProgression::CountKill() {
  TotalEnemysKills = AddSaturated(TotalEnemysKills, 1);  // a stored total at the limit stays there
  NextEnemyKillCounter = AddSaturated(NextEnemyKillCounter, 1);
}

void LevelProgression::LoadKillTotal() { TotalEnemysKills = PrefData::GetEnemykillData(); }

void LevelProgression::SaveKillTotal() const { PrefData::SetEnemykillData(TotalEnemysKills); }
