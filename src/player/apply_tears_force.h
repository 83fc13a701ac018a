#pragma once
// On the tears power's expanding volume: every enemy it reaches dies at once. It pushes nothing,
// whatever its name says.
#include "platform/engine/component.h"
#include "platform/kit/control_ai_melee.h"

class ApplyTearsForce final : public Component {
  COMPONENT(ApplyTearsForce)
 public:
  Ref<vControlAIMelee> enemyController;  // the last enemy reached

  void OnTriggerEnter(Collider* other) override;
};
