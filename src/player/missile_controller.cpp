/*
 * An enemy dies before RocketLanded and OnCollide run, so both follow its death handling; a hit
 * that yields no enemy controller skips only the kill.
 */
#include "player/missile_controller.h"

#include "core/hero_powers.h"
#include "platform/engine/game_object.h"
#include "player/enemy_kill.h"

void MissileController::OnParticleCollision(GameObject* other) {
  if (other == nullptr) return;
  if (other->tag == "Enemy") {
    if (vControlAIMelee* enemy = EnemyController(other, "MissileController")) {
      enemyController = enemy;
      KillEnemy(*enemy);
    }
  }
  if (HeroPowers* powers = Service<HeroPowers>()) powers->RocketLanded();
  OnCollide.Invoke();
}
