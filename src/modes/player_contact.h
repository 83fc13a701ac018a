#pragma once
// The hide-and-seek volumes react to the player's body only: the player also carries trigger
// volumes of its own (the enemy detection sphere reaches 6 m), which are not the player standing
// there.
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"

namespace modes {
inline bool IsPlayerBody(const Collider* other) {
  return other != nullptr && !other->isTrigger && other->gameObject()->tag == "Player";
}
}  // namespace modes
