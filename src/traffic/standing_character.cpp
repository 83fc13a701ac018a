#include "traffic/standing_character.h"

#include "gameplay/game_manager.h"
#include "platform/engine/game_object.h"

void StandingCharacter::Start() {
  if (agent) agent->SetEnabled(false);
}

void StandingCharacter::Update() {
  if (health && health->isDead) {
    SetEnabled(false);
    return;
  }
  const GameManager* gm = GameManager::instance.get();
  if (gm == nullptr || !gm->Player || !agent) return;
  const Vector3 offset = gm->Player->transform()->position() - transform()->position();
  if (glm::dot(offset, offset) > wakeRange * wakeRange) return;
  agent->SetEnabled(true);
  SetEnabled(false);
}
