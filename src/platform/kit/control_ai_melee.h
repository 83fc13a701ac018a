#pragma once
// The kit's melee AI, used for the enemies: a health controller (dead flag, on-dead event with the
// enemy's object, health change, damage step) that chases the object tagged "Player" on the
// navigation mesh while it is within the chase range and strikes it through its damage step every
// attack interval while it is within reach. A dead AI stands still and does nothing.
#include <string>

#include "platform/engine/ref.h"
#include "platform/kit/health_controller.h"
#include "platform/navigation/nav_mesh_agent.h"

class vControlAIMelee : public vHealthController {
  COMPONENT(vControlAIMelee)
 public:
  Ref<NavMeshAgent> agent;        // taken from the object when not set
  std::string targetTag = "Player";
  float chaseRange = 25;          // metres: closer than this the AI chases
  float attackRange = 1.6f;       // metres: closer than this it strikes instead
  float attackInterval = 1.5f;    // seconds of scaled time between strikes
  float attackDamage = 10;        // before the target's damage rule
  float repathInterval = 0.3f;    // seconds between two path requests while chasing

  bool isChasing() const { return chasing_; }
  bool isAttacking() const { return attacking_; }
  // When the last strike landed (scaled seconds), for the figure's punch.
  double lastStrikeTime() const { return nextAttackTime_ - attackInterval; }
  Transform* currentTarget() const { return target_.get(); }

  void Awake() override;
  void Update() override;

 private:
  bool FindTarget();  // the live target, searched again at most once a second when lost
  void Stop();
  void Chase(const Vector3& to);
  void Strike();
  void Face(const Vector3& point);

  Ref<Transform> target_;
  Ref<vHealthController> targetHealth_;
  double nextSearchTime_ = 0;
  double nextPathTime_ = 0;
  double nextAttackTime_ = 0;
  bool chasing_ = false;
  bool attacking_ = false;
  bool warnedNoAgent_ = false;
};
