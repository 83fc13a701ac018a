#pragma once
// The kit's melee AI, used for the enemies: a health controller (dead flag, on-dead event with the
// enemy's object, health change, damage step) that chases the object tagged "Player" on the
// navigation mesh once it comes within the chase range, and keeps after it until it is beyond the
// lose range (a hero who steps or swings out of the chase range is still followed), and strikes it
// through its damage step every
// attack interval while it is within reach. Each strike is wound up first (windUp seconds in which
// it can be seen coming and stepped away from). Where the game limits how many may attack at once
// (mayAttack), an AI that is refused keeps holdBackRange away and circles its target until leave
// comes. A dead AI stands still and does nothing.
#include <functional>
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
  float loseRange = 60;           // metres: once chasing, it gives up only farther than this (or the chase range, if larger)
  float attackRange = 1.6f;       // metres: closer than this it strikes instead
  float attackInterval = 1.5f;    // seconds of scaled time between strikes
  float attackDamage = 10;        // before the target's damage rule
  float repathInterval = 0.3f;    // seconds between two path requests while chasing
  float windUp = 0.5f;            // seconds from raising the arm to the blow; out of reach by then, it misses
  float holdBackRange = 4.5f;     // metres: how far off an AI without leave to attack circles
  float circleSpeed = 25;         // degrees per second round the target while circling
  // The game's leave to close in and strike, asked every frame the AI is near its target; unset,
  // every AI may.
  std::function<bool(const vControlAIMelee&)> mayAttack;

  bool isChasing() const { return chasing_; }
  bool isAttacking() const { return attacking_; }
  bool isCircling() const { return circling_; }
  bool isWindingUp() const { return windUpEnds_ > 0; }
  // When the last strike landed (scaled seconds), for the figure's punch.
  double lastStrikeTime() const { return nextAttackTime_ - attackInterval; }
  Transform* currentTarget() const { return target_.get(); }

  void Awake() override;
  void Update() override;

 private:
  bool FindTarget();  // the live target, searched again at most once a second when lost
  void Stop();
  void Chase(const Vector3& to);
  void Strike(float distance);
  void Circle(const Vector3& around);
  void Face(const Vector3& point);

  Ref<Transform> target_;
  Ref<vHealthController> targetHealth_;
  double nextSearchTime_ = 0;
  double nextPathTime_ = 0;
  double nextAttackTime_ = 0;
  bool chasing_ = false;
  bool engaged_ = false;      // it came within the chase range and has not lost the target since
  bool attacking_ = false;
  bool circling_ = false;
  double windUpEnds_ = 0;     // 0: no blow on its way
  float circleAngle_ = -1;    // degrees round the target (kept above 360); negative until the circling starts
  float circleDirection_ = 1;
  bool warnedNoAgent_ = false;
};
