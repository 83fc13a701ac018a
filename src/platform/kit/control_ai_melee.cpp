#include "platform/kit/control_ai_melee.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/kit/tagged_objects.h"
#include "platform/log/debug.h"

void vControlAIMelee::Awake() {
  if (!agent) agent = gameObject()->GetComponent<NavMeshAgent>();
  // An agent left at the default stops inside its target and shoves it; stop within reach instead.
  if (agent && agent->stoppingDistance <= 0) agent->stoppingDistance = attackRange * 0.75f;
}

bool vControlAIMelee::FindTarget() {
  if (target_ && target_->gameObject()->activeInHierarchy() && !target_->gameObject()->destroying()) return true;
  target_ = nullptr;
  targetHealth_ = nullptr;
  // The search walks the scene: an AI without a target looks again once a second, not every frame.
  if (Time::time < nextSearchTime_) return false;
  nextSearchTime_ = Time::time + 1.0;
  GameObject* found = FindTagged(targetTag);
  if (found == nullptr) return false;
  target_ = found->transform();
  targetHealth_ = found->GetComponent<vHealthController>();
  return true;
}

void vControlAIMelee::Stop() {
  chasing_ = false;
  attacking_ = false;
  circling_ = false;
  windUpEnds_ = 0;
  if (agent && agent->isActiveAndEnabled()) agent->isStopped = true;
}

void vControlAIMelee::Chase(const Vector3& to) {
  attacking_ = false;
  circling_ = false;
  windUpEnds_ = 0;
  if (!agent || !agent->isActiveAndEnabled()) {
    if (!agent && !warnedNoAgent_) {
      warnedNoAgent_ = true;
      Debug::LogWarning("vControlAIMelee on " + gameObject()->Path() + " has no NavMeshAgent; it strikes in reach but cannot chase");
    }
    chasing_ = false;
    return;
  }
  chasing_ = true;
  agent->isStopped = false;
  agent->obstacleAvoidance = true;
  if (Time::time < nextPathTime_) return;
  nextPathTime_ = Time::time + repathInterval;
  agent->SetDestination(to);
}

void vControlAIMelee::Face(const Vector3& point) {
  Vector3 direction = point - transform()->position();
  direction.y = 0;
  if (glm::length(direction) > 1e-3f) transform()->SetRotation(LookRotation(direction));
}

// The arm goes up when the interval allows, and the blow lands windUp later if the target is still
// in reach (a little beyond the reach at which the wind-up began, as a swing carries).
void vControlAIMelee::Strike(float distance) {
  if (windUpEnds_ <= 0) {
    if (Time::time < nextAttackTime_) return;
    windUpEnds_ = Time::time + windUp;
    nextAttackTime_ = Time::time + attackInterval;  // a blow every interval, each wound up first
  }
  if (Time::time < windUpEnds_) return;
  windUpEnds_ = 0;
  if (distance <= attackRange * 1.25f) targetHealth_->TakeDamage(vDamage{attackDamage, gameObject()});
}

// Keeps holdBackRange off the target, walking slowly round it: away from the side it came in on,
// so two that arrive together part rather than bunch.
void vControlAIMelee::Circle(const Vector3& around) {
  attacking_ = false;
  chasing_ = false;
  windUpEnds_ = 0;
  circling_ = true;
  if (!agent || !agent->isActiveAndEnabled()) return;
  agent->isStopped = false;
  // The waiting pack walks slowly round the target: separation keeps its members apart, and the
  // avoidance sampling they would cost is most of the crowd's step.
  agent->obstacleAvoidance = false;
  const Vector3 away = transform()->position() - around;
  if (circleAngle_ < 0) {
    circleAngle_ = glm::degrees(std::atan2(away.x, away.z)) + 360;
    circleDirection_ = away.x >= 0 ? 1.0f : -1.0f;
  }
  circleAngle_ = std::fmod(circleAngle_ + circleDirection_ * circleSpeed * Time::deltaTime, 360.0f) + 360;
  if (Time::time < nextPathTime_) return;
  nextPathTime_ = Time::time + repathInterval;
  const float radians = glm::radians(circleAngle_);
  agent->SetDestination(around + Vector3(std::sin(radians), 0, std::cos(radians)) * holdBackRange);
}

void vControlAIMelee::Update() {
  vHealthController::Update();
  if (isDead || !FindTarget() || (targetHealth_ && targetHealth_->isDead)) {
    engaged_ = false;
    Stop();
    return;
  }
  const Vector3 to = target_->position();
  const float distance = glm::distance(transform()->position(), to);
  // An AI that stood still the moment its target crossed the chase range would be seen to give
  // up at an invisible line; it follows until the target is well away.
  engaged_ = distance <= (engaged_ ? std::max(chaseRange, loseRange) : chaseRange);
  const bool near = distance <= holdBackRange + 1;
  if (near && mayAttack && !mayAttack(*this)) {
    Circle(to);
    Face(to);
    return;
  }
  if (!near) circleAngle_ = -1;
  if (distance <= attackRange || windUpEnds_ > 0) {
    const double blowLands = windUpEnds_;  // a blow already on its way is not called off
    Stop();
    windUpEnds_ = blowLands;
    attacking_ = true;
    Face(to);
    if (targetHealth_) Strike(distance);
  } else if (engaged_) {
    Chase(to);
  } else {
    Stop();
  }
}
