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
  const Level* level = Level::Current();
  Transform* player = level != nullptr ? level->PlayerTransform() : nullptr;
  if (player == nullptr || !agent) return;
  const Vector3 offset = player->position() - transform()->position();
  if (glm::dot(offset, offset) > wakeRange * wakeRange) return;
  agent->SetEnabled(true);
  SetEnabled(false);
}
