#pragma once
// Brings one enemy back 2.2 s (scaled) after it dies: the player's lock-on detection is reset,
// the enemy is alive again with full health (100, or its maximum if lower) and stands at one of
// its own spawn points, chosen at random. RespwanEnemy is bound to the enemy's on-dead event.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/kit/control_ai_melee.h"

class AiEnemyRespawnManager final : public Component {
  COMPONENT(AiEnemyRespawnManager)
 public:
  static void RegisterOperations();  // what scenes bind and scripts call, by name
  static constexpr float kReviveDelay = 2.2f;
  static constexpr float kReviveHealth = 100;

  std::vector<Ref<Transform>> SpawnPoints;  // where this enemy may come back
  Ref<vControlAIMelee> enemy;               // the enemy to revive; taken from the object when not set

  void RespwanEnemy();

  void Awake() override;

 private:
  Coroutine Revive();
};
