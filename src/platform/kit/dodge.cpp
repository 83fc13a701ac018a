/*
 * Turns a key press into a timed dash. Dodge() checks that the hero may move, fixes the direction
 * and locks the controller; FixedUpdate then sets the body's velocity each physics step until the
 * time is up, and EndDash hands the body back. The dash and the rest are both timed from
 * lastDodgeTime_.
 */
#include "platform/kit/dodge.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/game_object.h"
#include "platform/engine/operations.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/input/touch_input.h"
#include "platform/kit/control_ai_melee.h"
#include "platform/kit/tagged_objects.h"
#include "platform/log/debug.h"

namespace {
Vector3 Flat(Vector3 v) {
  v.y = 0;
  // A vector too short to normalize becomes exactly zero, which AwayFromThreat tests for before
  // trying its next choice.
  return glm::length(v) < 1e-3f ? Vector3(0) : glm::normalize(v);
}
}  // namespace

void vDodge::Awake() {
  if (!controller) controller = gameObject()->GetComponent<vThirdPersonController>();
  if (!body) body = gameObject()->GetComponent<Rigidbody>();
  if (!health) health = gameObject()->GetComponent<vHealthController>();
}

void vDodge::Update() {
  if (Input::GetKeyDown(dodgeKey)) Dodge();
}

bool vDodge::isDashing() const { return dashing_; }

float vDodge::restLeft() const {
  // Without this test the initial -1 would read as a real dodge and, with a rest of 1.2, block the
  // first one until 0.2 seconds.
  if (lastDodgeTime_ < 0) return 0;
  return std::max(0.0f, static_cast<float>(lastDodgeTime_ + restSeconds - Time::time));
}

float vDodge::restShare() const { return restSeconds <= 0 ? 1.0f : 1.0f - restLeft() / restSeconds; }

// The enemy about to strike is the one to get away from; a blow on its way outranks a nearer idler.
Vector3 vDodge::AwayFromThreat() const {
  threats_.clear();
  CollectTagged(threatTag, threats_);
  const Vector3 from = transform()->position();
  float best = std::numeric_limits<float>::infinity();
  Vector3 away(0);
  for (const GameObject* threat : threats_) {
    const auto* ai = threat->GetComponent<vControlAIMelee>();
    if (ai == nullptr || ai->isDead || !threat->activeInHierarchy()) continue;
    const float distance = glm::distance(threat->transform()->position(), from);
    if (distance > threatReach) continue;
    // Puts a wind-up at zero or below, ahead of idle enemies: with a reach of 6, one winding up 5
    // metres off scores -1 and beats an idler at 1 metre.
    const float score = distance - (ai->isWindingUp() ? threatReach : 0);
    if (score >= best) continue;
    best = score;
    away = Flat(from - threat->transform()->position());
  }
  if (glm::length(away) > 0) return away;
  if (controller) {
    const Vector3 stick = Flat(controller->MoveDirection());
    if (glm::length(stick) > 0) return stick;
  }
  const Vector3 back = Flat(-transform()->forward());
  return glm::length(back) > 0 ? back : Vector3(0, 0, -1);
}

bool vDodge::Dodge() {
  if (!isActiveAndEnabled() || restLeft() > 0 || !controller || !body) return false;
  // A lock already set belongs to something else that steers the body; dashing anyway would end
  // with EndDash clearing it.
  if (!controller->isGrounded || controller->lockMovement || (health && health->isDead)) return false;
  lastDodgeTime_ = Time::time;
  direction_ = AwayFromThreat();
  dashing_ = true;
  controller->lockMovement = true;  // the dash steers the body until it ends
  if (health) health->IgnoreHitsUntil(Time::time + invulnerableSeconds);
  if (Debug::InfoHeard()) Debug::Log("Dodge: " + gameObject()->Path());
  return true;
}

void vDodge::EndDash() {
  dashing_ = false;
  if (controller) controller->lockMovement = false;
  // Drops the sideways speed so the hero does not slide on, but keeps the vertical speed so a fall
  // continues.
  if (body) body->SetVelocity(Vector3(0, body->velocity().y, 0));
}

void vDodge::OnDisable() {
  // Only a running dash is ended, as EndDash would otherwise release a lock the dodge never took.
  if (dashing_) EndDash();
}

void vDodge::FixedUpdate() {
  if (!dashing_) return;
  if (!body || Time::time - lastDodgeTime_ >= dashSeconds) {
    EndDash();
    return;
  }
  // 3.5 metres in 0.25 seconds gives 14 metres per second.
  const float speed = dashSeconds > 0 ? dashDistance / dashSeconds : 0;
  body->SetVelocity(direction_ * speed + Vector3(0, body->velocity().y, 0));
}

void vDodge::RegisterOperations() {
  Operations::Add("Dodge", &vDodge::Dodge);
}
