#include "traffic/standing_character.h"

#include "core/level.h"
#include "platform/engine/game_object.h"

void StandingCharacter::Start() {
  if (agent) agent->SetEnabled(false);
}

void StandingCharacter::Update() {
  if (health && health->isDead) {
    SetEnabled(false);
    return;
  }
  // Standing, its AI would only find the player out of reach each frame. It goes off here rather
  // than in Start, so that its own Start has run (a Start of the same batch that disables it
  // defers it).
  if (health) health->SetEnabled(false);
  if (ShouldWake()) Wake();
}

bool StandingCharacter::ShouldWake() const {
  if (health && health->currentHealth < static_cast<float>(health->maxHealth)) return true;
  const Level* level = Service<Level>();
  const Transform* player = level != nullptr ? level->PlayerTransform() : nullptr;
  if (player == nullptr) return false;
  const Vector3 offset = player->position() - transform()->position();
  return glm::dot(offset, offset) <= wakeRange * wakeRange;
}

void StandingCharacter::Wake() {
  if (agent) agent->SetEnabled(true);
  if (health) health->SetEnabled(true);
  SetEnabled(false);
}
