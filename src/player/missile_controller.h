#pragma once
// On the rocket's particle system: a particle that hits an enemy kills it, and every hit, whatever
// it struck, lifts the block on the next rocket's interstitial and raises OnCollide (the scene's
// explosion and the like).
#include "platform/engine/component.h"
#include "platform/engine/scene_event.h"
#include "platform/kit/control_ai_melee.h"

class MissileController final : public Component {
  COMPONENT(MissileController)
 public:
  Ref<vControlAIMelee> enemyController;  // the last enemy a particle hit
  SceneEvent OnCollide;

  void OnParticleCollision(GameObject* other) override;
};
