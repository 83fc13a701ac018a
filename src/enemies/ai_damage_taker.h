#pragma once
// On a particle emitter: an enemy its particles hit is removed 2.6 s (scaled) later, without a
// death and without a kill. Each hit starts its own removal for the enemy it hit.
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"

class AiDamageTaker final : public Component {
  COMPONENT(AiDamageTaker)
 public:
  static constexpr float kRemoveDelay = 2.6f;

  Ref<GameObject> Enemy;  // the enemy hit last

  void OnParticleCollision(GameObject* other) override;

 private:
  Coroutine RemoveAfterDelay(Ref<GameObject> enemy);
};
