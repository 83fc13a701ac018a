/*
 * Finds the melee AI behind a tagged object and puts it to death through the kit's own event, for
 * the weapons that share these two steps.
 */
#include "player/enemy_kill.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/kit/control_ai_melee.h"
#include "platform/log/debug.h"

vControlAIMelee* EnemyController(GameObject* object, const char* asker) {
  auto* enemy = object->GetComponent<vControlAIMelee>();
  if (enemy == nullptr) {
    Debug::LogWarning(std::string(asker) + ": " + object->Path() +
                      " is tagged \"Enemy\" but has no melee AI; tag only enemies so");
  }
  return enemy;
}

void KillEnemy(vControlAIMelee& enemy) {
  if (enemy.isDead) return;
  // Set before the event, so a listener that comes back here for the same enemy returns at once.
  enemy.isDead = true;
  enemy.onDead.Invoke(enemy.gameObject());
}
