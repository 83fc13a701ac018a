/*
 * Turns the player's stored rank into one row of fight numbers and writes that row over a newly
 * made enemy. Apply looks the row up through Current at each call, fills in the enemy, and passes
 * the row on to the scene's attack tokens and hero only when it is not the one applied last.
 */
#include "enemies/fight_pressure.h"

#include <string>

#include "core/game_mode.h"
#include "core/pref_data.h"
#include "enemies/attack_tokens.h"
#include "enemies/enemy_ai.h"
#include "platform/log/debug.h"
#include "player/player_controller.h"

bool FightPressure::Ramps() {
  using Mode = GameMode::Mode;
  return GameMode::Is(Mode::OpenWorld) || GameMode::Is(Mode::Story) || GameMode::Is(Mode::Free);
}

const FightDifficulty* FightPressure::Current() const {
  if (byRank.empty()) return nullptr;
  const int rank = PrefData::GetPlayerRank();
  const FightDifficulty* row = &byRank.front();
  // The last row not above the rank wins, so the rows must rise: with rows for ranks 0, 3 and 6
  // and a stored rank of 4, the loop ends on 3.
  for (const FightDifficulty& candidate : byRank) {
    if (candidate.rank <= rank) row = &candidate;
  }
  return row;
}

void FightPressure::Apply(EnemyAI& enemy) {
  const FightDifficulty* row = Ramps() ? Current() : nullptr;
  if (row == nullptr) return;
  enemy.maxHealth = row->enemyHealth;
  enemy.attackDamage = row->enemyDamage;
  enemy.windUp = row->enemyWindUp;
  enemy.attackInterval = row->enemyAttackInterval;
  if (enemy.navMeshAgent) enemy.navMeshAgent->speed = row->enemySpeed;
  // Rows are compared by address, so byRank must keep its storage once a row has been applied.
  if (row != applied_) ApplyToFight(*row);
}

// Said once a row, when it first applies: the log shows where the pressure stepped up.
void FightPressure::ApplyToFight(const FightDifficulty& row) {
  applied_ = &row;
  if (AttackTokens* tokens = Service<AttackTokens>()) tokens->maxAttackers = row.attackersAtOnce;
  if (PlayerController* player = Service<PlayerController>()) {
    if (auto* health = player->gameObject()->GetComponent<vHealthController>()) {
      health->healthRecovery = row.heroRecovery;
      health->healthRecoveryDelay = row.heroRecoveryDelay;
    }
  }
  Debug::Log("FightPressure: rank " + std::to_string(row.rank) + ", " + std::to_string(row.attackersAtOnce) +
             " attack at once of " + std::to_string(row.enemiesAround));
}
