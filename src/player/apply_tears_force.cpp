/*
 * Kills an enemy when its collider enters the trigger, using the helpers of enemy_kill, and keeps
 * it as the last one reached.
 */
#include "player/apply_tears_force.h"

#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "player/enemy_kill.h"

void ApplyTearsForce::OnTriggerEnter(Collider* other) {
  if (other == nullptr || other->gameObject()->tag != "Enemy") return;
  vControlAIMelee* enemy = EnemyController(other->gameObject(), "ApplyTearsForce");
  if (enemy == nullptr) return;
  enemyController = enemy;
  KillEnemy(*enemy);
}
