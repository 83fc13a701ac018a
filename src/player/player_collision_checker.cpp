/*
 * Turns the first contact with a collider tagged "Water" into one PlayerFailed call on the scene's
 * Level. PlayerDied is not lowered here, so later contacts return at once, even after a missing
 * Level.
 */
#include "player/player_collision_checker.h"

#include "core/level.h"
#include "platform/engine/game_object.h"
#include "platform/log/debug.h"
#include "platform/physics/collider.h"

void PlayerCollisionChecker::OnTriggerEnter(Collider* other) {
  if (PlayerDied || other == nullptr || other->gameObject()->tag != "Water") return;
  PlayerDied = true;  // first: the failure sequence may bring more contacts before it returns
  Debug::Log("PlayerDied");
  if (Level* level = Service<Level>()) {
    level->PlayerFailed();
  } else {
    Debug::LogWarning("PlayerCollisionChecker: the player drowned but there is no GameManager to fail the level");
  }
}
