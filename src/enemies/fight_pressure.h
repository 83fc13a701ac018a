#pragma once
// How hard the city's fight presses, by the player's rank: the enemies' health, blow, wind-up,
// pace and chase, how many fight at once and how many are about, and how fast the hero gets his
// breath back. Content sets the rows; each enemy the spawner makes takes the row of the rank at
// that moment, so the pressure grows within a level as powers are earned. Only the open world, the
// story and the free mode (0 to 2): the short modes keep their own numbers. One per city scene, on
// the enemy spawner's object beside the attack tokens.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

class EnemyAI;

struct FightDifficulty {
  int rank;                   // from this rank on, until the next row's
  int enemiesAround;          // spawn slots filled (the spawner's slots past it stay empty)
  int attackersAtOnce;        // enemies that may close in and strike together; the rest circle
  int enemyHealth;
  float enemyDamage;          // per blow, before the player's damage rule
  float enemyWindUp;          // seconds from the raised arm (the yellow mark) to the blow
  float enemyAttackInterval;  // seconds between one enemy's blows
  float enemySpeed;           // metres per second of the chase
  float heroRecovery;         // health per second the hero regains
  float heroRecoveryDelay;    // seconds after a blow before he does
};

class FightPressure final : public Component {
  COMPONENT(FightPressure)
 public:
  std::vector<FightDifficulty> byRank;  // in rising rank; the first row also serves any rank below it

  // Whether this scene's mode ramps at all.
  static bool Ramps();
  // The row of the stored rank now; none without rows.
  const FightDifficulty* Current() const;
  // Gives a new enemy the row's numbers, and the attack tokens and the hero theirs.
  void Apply(EnemyAI& enemy);

 private:
  void ApplyToFight(const FightDifficulty& row);
  const FightDifficulty* applied_ = nullptr;  // the row the tokens and the hero last got
};
