#pragma once
// The game's enemy: the kit's melee AI with the game's fields and the two operations that decide
// what a death means. OnEnemyDie is bound in the enemy template to the on-dead event: it burns
// and flings the body away from the player's view, counts the kill, pays 30 coins and removes the object 3.5 s later, which
// frees its spawn slot for the next spawn pass.
#include <vector>

#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/kit/control_ai_melee.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/rigid_body.h"

class EnemyAI final : public vControlAIMelee {
  COMPONENT(EnemyAI)
 public:
  static void RegisterOperations();  // what scenes bind and scripts call, by name
  static constexpr int kCoinsPerKill = 30;
  static constexpr float kDestroyDelay = 3.5f;  // seconds of scaled time from death to removal
  static constexpr float kFlingAcross = 50;     // the fall's push along the ground, against 80 up

  Ref<Rigidbody> Rb;                           // made dynamic on death
  Ref<GameObject> BurningFire;                 // shown on death
  Ref<GameObject> Toilet;                      // the free-mode model
  std::vector<Ref<GameObject>, StoreAllocator<Ref<GameObject>>> _enemyBodyParts;  // the normal model, hidden in free mode
  Ref<NavMeshAgent> navMeshAgent;              // switched off on death
  const char* traceKind = nullptr;             // the death's kind in the trace ("boss"); none for an enemy

  void Start() override;
  void OnEnemyDie();
  Coroutine DestroyMe();

  // Binds OnEnemyDie to the on-dead event, as the enemy templates do.
  void BindDeathHandler();

 private:
  void FreeTheBody();
  static Vector3 AwayFromView(const Vector3& position);
  void CountTarget();
};
