#include "platform/kit/free_climb.h"

#include "platform/engine/game_object.h"
#include "platform/engine/operations.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/input/touch_input.h"
#include "platform/physics/collider.h"

namespace {
constexpr float kFeetCheckHeight = 0.05f;  // the ray that tells when the surface ends below the feet
}

void vFreeClimb::Awake() {
  if (!tpController) tpController = gameObject()->GetComponent<vThirdPersonController>();
}

bool vFreeClimb::FindSurface(float height, const Vector3& direction, RaycastHit& hit) const {
  const Vector3 origin = transform()->position() + Vec3::up * height;
  return Physics::Raycast(origin, direction, hit, climbCheckDistance, climbLayers) && hit.collider != nullptr &&
         hit.collider->gameObject()->tag == climbTag;
}

void vFreeClimb::EnterClimb(const RaycastHit& hit) {
  inClimb = true;
  surfaceNormal_ = hit.normal;
  tpController->lockMovement = true;
  if (tpController->body) {
    tpController->body->SetUseGravity(false);
    tpController->body->SetVelocity(Vec3::zero);
  }
  onClimbStart.Invoke();
}

void vFreeClimb::ExitClimb() {
  if (!inClimb) return;
  inClimb = false;
  toppingOutLeft_ = 0;
  if (tpController) {
    tpController->lockMovement = false;
    if (tpController->body) tpController->body->SetUseGravity(true);
  }
  onClimbEnd.Invoke();
}

// Up and down the surface with the stick's y, sideways with its x, facing into the surface.
void vFreeClimb::Climb(const RaycastHit& hit) {
  surfaceNormal_ = hit.normal;
  const Vector3 into(-surfaceNormal_.x, 0, -surfaceNormal_.z);
  if (glm::length(into) > 1e-3f) transform()->SetRotation(LookRotation(into));
  const Vector2 stick = tpController->input;
  const Vector3 side = glm::cross(Vec3::up, glm::length(into) > 1e-3f ? glm::normalize(into) : Vec3::forward);
  if (tpController->body) tpController->body->SetVelocity((Vec3::up * stick.y + side * stick.x) * climbSpeed);
}

void vFreeClimb::Update() {
  if (inClimb && Input::GetKeyDown(exitKey)) ExitClimb();
}

// Past the chest the surface may still go on below: climb on up until the feet are over the edge,
// then step forward onto the roof.
void vFreeClimb::ClimbOverTheTop(float dt) {
  Rigidbody* body = tpController->body.get();
  const Vector3 forward = transform()->forward();
  if (toppingOutLeft_ <= 0) {
    RaycastHit feet;
    if (FindSurface(kFeetCheckHeight, -surfaceNormal_, feet)) {
      if (body) body->SetVelocity(Vec3::up * climbSpeed);
      return;
    }
    toppingOutLeft_ = climbUpTime;
  }
  if (body) body->SetVelocity((forward + Vec3::up * 0.25f) * climbSpeed);
  toppingOutLeft_ -= dt;
  if (toppingOutLeft_ <= 0) ExitClimb();
}

void vFreeClimb::FixedUpdate() {
  if (!tpController || !tpController->isActiveAndEnabled()) return;
  RaycastHit hit;
  if (!inClimb) {
    // Climbing starts only when the owner walks into the surface, not when it stands by it.
    const Vector3 move = tpController->MoveDirection();
    if (glm::length(move) < 0.3f) steppedDown_ = false;  // a new push may climb again
    if (glm::length(move) < 0.3f || tpController->isJumping || steppedDown_) return;
    if (glm::dot(glm::normalize(move), transform()->forward()) < 0.5f) return;
    if (FindSurface(climbCheckHeight, transform()->forward(), hit)) EnterClimb(hit);
    return;
  }
  if (toppingOutLeft_ > 0 || !FindSurface(climbCheckHeight, -surfaceNormal_, hit)) {
    ClimbOverTheTop(Time::deltaTime);
    return;
  }
  if (tpController->isGrounded && tpController->input.y < -0.1f) {
    ExitClimb();
    steppedDown_ = true;  // the stick that stepped down would otherwise climb straight back on
    return;
  }
  Climb(hit);
}

void vFreeClimb::OnDisable() { ExitClimb(); }

void vFreeClimb::RegisterOperations() {
  Operations::Add("ExitClimb", &vFreeClimb::ExitClimb);
}
