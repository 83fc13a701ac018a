#include "platform/kit/control_ai_melee.h"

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
  if (agent && agent->isActiveAndEnabled()) agent->isStopped = true;
}

void vControlAIMelee::Chase(const Vector3& to) {
  attacking_ = false;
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
  if (Time::time < nextPathTime_) return;
  nextPathTime_ = Time::time + repathInterval;
  agent->SetDestination(to);
}

void vControlAIMelee::Face(const Vector3& point) {
  Vector3 direction = point - transform()->position();
  direction.y = 0;
  if (glm::length(direction) > 1e-3f) transform()->SetRotation(LookRotation(direction));
}

void vControlAIMelee::Strike() {
  if (Time::time < nextAttackTime_) return;
  nextAttackTime_ = Time::time + attackInterval;
  targetHealth_->TakeDamage(vDamage{attackDamage, gameObject()});
}

void vControlAIMelee::Update() {
  vHealthController::Update();
  if (isDead || !FindTarget() || (targetHealth_ && targetHealth_->isDead)) {
    Stop();
    return;
  }
  const Vector3 to = target_->position();
  const float distance = glm::distance(transform()->position(), to);
  if (distance <= attackRange) {
    Stop();
    attacking_ = true;
    Face(to);
    if (targetHealth_) Strike();
  } else if (distance <= chaseRange) {
    Chase(to);
  } else {
    Stop();
  }
}
