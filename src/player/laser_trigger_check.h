#pragma once
// On the laser beam's trigger volume: an enemy caught in the beam dies 0.5 s (scaled) later, even
// if it steps out meanwhile. Each enemy caught has its own finish, so several enemies in the beam
// at once all die, each 0.5 s after it was caught; an enemy already waiting for its finish is not
// caught again. Turning the beam off (deactivating the volume) spares the enemies still waiting.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/kit/control_ai_melee.h"

class LaserTriggerCheck final : public Component {
  COMPONENT(LaserTriggerCheck)
 public:
  static constexpr float kFinishDelay = 0.5f;

  Ref<vControlAIMelee> enemyController;  // the last enemy caught
  bool LinkedWithEnemy = false;          // an enemy caught by the beam is waiting for its finish

  void OnTriggerEnter(Collider* other) override;
  void OnTriggerStay(Collider* other) override;
  void OnDisable() override;

 private:
  void Catch(Collider* other);
  bool Waiting(const vControlAIMelee* enemy) const;
  Coroutine FinishEnemy(Ref<vControlAIMelee> enemy);

  std::vector<Ref<vControlAIMelee>> waiting_;  // caught, not yet finished
};
