/*
 * Sorts each hit by the owner's tag, then by the level's flag.
 */
#include "player/damage_rule.h"

#include "core/level.h"
#include "platform/kit/health_controller.h"

float GameDamageRule(const vHealthController& owner, float damage) {
  if (owner.gameObject()->tag != "Player") return damage;
  // When no level is found the player still takes the reduced hit: 30 becomes 20.
  const Level* level = owner.Service<Level>();
  if (level != nullptr && level->NotDamagePlayer) return -1;  // ignored entirely: no event, no change
  return damage / 1.5f;
}

void InstallDamageRule() { vHealthController::SetDamageRule(GameDamageRule); }
