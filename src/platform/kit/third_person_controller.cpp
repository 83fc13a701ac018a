/*
 * Runs a character's movement once per physics step. CheckGround measures the gap below the
 * capsule and sets the ground flags, listeners get to see them, and then the jump, stamina and
 * locomotion steps act on them. Jump itself only sets flags, stamina and a timer; ControlJump
 * turns them into motion on later steps. ControlJump writes the vertical speed and Move the
 * horizontal part, so neither undoes the other.
 */
#include "platform/kit/third_person_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace {
constexpr float kNoGround = 1000.0f;  // the gap reported when the ray finds nothing
const std::string kVerticalVelocity = "VerticalVelocity";  // made once: a longer name than fits without allocating
}

void vThirdPersonController::Awake() {
  if (!body) body = gameObject()->GetComponent<Rigidbody>();
  if (!capsule) capsule = gameObject()->GetComponent<CapsuleCollider>();
  if (!animator) animator = gameObject()->GetComponent<Animator>();
}

Vector3 vThirdPersonController::MoveDirection() const {
  // Only the yaw is used, so a camera looking down does not shorten or tilt the movement.
  const float yaw = cameraTransform ? cameraTransform->eulerAngles().y : 0.0f;
  Vector3 direction = Euler({0, yaw, 0}) * Vector3(input.x, 0, input.y);
  const float length = glm::length(direction);
  // A half-pushed stick keeps its half speed, while a diagonal of (1, 1) is cut from length 1.41
  // to 1.
  return length > 1 ? direction / length : direction;
}

void vThirdPersonController::Jump() {
  if (!isGrounded || isJumping || isSliding || lockMovement || currentStamina < jumpStamina) return;
  isJumping = true;
  isGrounded = false;
  jumpCounter_ = jumpTimer;
  currentStamina -= jumpStamina;
  staminaDelayLeft_ = staminaRecoveryDelay;
}

// On a slope the capsule rests on its side, so the ground straight below its bottom lies lower
// the steeper the slope: that extra gap is not air.
void vThirdPersonController::CheckGround() {
  const Vector3 scale = transform()->lossyScale();
  const float radius = capsule ? capsule->radius * std::max(scale.x, scale.z) : 0.5f;
  const float halfHeight = capsule ? std::max(capsule->height * 0.5f * scale.y, radius) : 1.0f;
  const Vector3 centre = transform()->TransformPoint(capsule ? capsule->center : Vector3(0, 1, 0));
  RaycastHit hit;
  if (Physics::Raycast(centre, -Vec3::up, hit, halfHeight + 2 * radius + groundMaxDistance + 1.0f, groundLayers)) {
    const float cosine = std::clamp(glm::dot(hit.normal, Vec3::up), 0.17f, 1.0f);  // 80 degrees at most
    groundAngle = glm::degrees(std::acos(std::clamp(glm::dot(hit.normal, Vec3::up), -1.0f, 1.0f)));
    // On a 60-degree slope the cosine is 0.5, so one full radius is taken off the gap; on flat
    // ground nothing is. The lower bound on the cosine keeps this allowance finite on
    // near-vertical faces.
    groundDistance = std::max(0.0f, hit.distance - halfHeight - radius * (1 / cosine - 1));
  } else {
    groundDistance = kNoGround;
    groundAngle = 0;
  }
  // A rising body is still within groundMinDistance on its first steps, so the jump timer
  // overrides the measured gap; otherwise the character would count as grounded right after
  // take-off.
  if (isJumping) {
    isGrounded = false;
  } else if (groundDistance <= groundMinDistance) {
    isGrounded = true;
  } else if (groundDistance >= groundMaxDistance) {
    isGrounded = false;
  }
  isSliding = isGrounded && groundAngle > slopeLimit;
}

// Read by the game's hard-landing check right after the ground check: on the step that finds the
// ground the body still carries the speed it fell with (the contact stops it in the next step).
void vThirdPersonController::WriteVerticalVelocity() {
  if (animator) animator->SetFloat(kVerticalVelocity, body ? body->velocity().y : 0.0f);
}

void vThirdPersonController::ControlJump(float dt) {
  if (!isJumping) return;
  if (body) {
    Vector3 velocity = body->velocity();
    // The speed is set again on each step, so gravity does not slow the rise while the timer runs:
    // 5 m/s for 0.3 s lifts the body about 1.5 m by default.
    velocity.y = jumpHeight;
    body->SetVelocity(velocity);
  }
  jumpCounter_ -= dt;
  if (jumpCounter_ > 0) return;
  jumpCounter_ = 0;
  // Cleared before the event, so listeners find the jump already over.
  isJumping = false;
  onJumpEnd.Invoke();
}

// With the defaults a full 200 lasts about 6.7 seconds of sprinting; after a 1 second wait,
// refilling from empty takes 10 seconds.
void vThirdPersonController::ControlStamina(float dt) {
  if (!sprintRequested_) sprintSpent_ = false;
  const bool moving = glm::length(input) > 0.1f;
  isSprinting = sprintRequested_ && !sprintSpent_ && moving && isGrounded && !lockMovement && currentStamina > 0;
  if (isSprinting) {
    currentStamina = std::max(0.0f, currentStamina - sprintStamina * dt);
    staminaDelayLeft_ = staminaRecoveryDelay;
    // Without this flag a held button would start a new sprint on the first scrap of recovered
    // stamina and use it up at once.
    if (currentStamina <= 0) sprintSpent_ = true;
    return;
  }
  // The recovery delay does not count down during the rise, so the wait after a jump starts when
  // its timer ends.
  if (isJumping) return;
  if (staminaDelayLeft_ > 0) {
    staminaDelayLeft_ -= dt;
    return;
  }
  currentStamina = std::min(maxStamina, currentStamina + staminaRecovery * dt);
}

void vThirdPersonController::Move(float dt) {
  if (lockMovement || !body) return;
  const Vector3 direction = MoveDirection();
  const float speed = isSprinting ? sprintSpeed : moveSpeed;
  const Vector3 velocity = body->velocity();
  body->SetVelocity({direction.x * speed, velocity.y, direction.z * speed});
  if (glm::length(direction) > 0.05f) {
    const Quaternion facing = LookRotation({direction.x, 0, direction.z});
    // Turning is limited to 540 degrees per second by default, so an about-turn takes a third of a
    // second, while the velocity changes at once.
    transform()->SetRotation(RotateTowards(transform()->rotation(), facing, rotationSpeed * dt));
  }
}

void vThirdPersonController::FixedUpdate() {
  const float dt = Time::deltaTime;
  CheckGround();
  WriteVerticalVelocity();
  onGroundCheck.Invoke();
  ControlJump(dt);
  ControlStamina(dt);
  Move(dt);
}

void vThirdPersonController::OnDisable() {
  isSprinting = false;
  if (!body || lockMovement) return;
  const Vector3 velocity = body->velocity();
  // The vertical speed is kept, so a controller disabled in mid-air lets the body go on falling.
  body->SetVelocity({0, velocity.y, 0});
}
