#include "player/grapple.h"

#include <algorithm>
#include <string>

#include "core/hero_display.h"
#include "platform/engine/game_object.h"
#include "platform/engine/operations.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/input/touch_input.h"
#include "platform/kit/third_person_controller.h"
#include "platform/log/debug.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace {
constexpr float kShotHeight = 2;  // the rope leaves from about the player's head

void Warn(const Grapple& grapple, const char* what) {
  Debug::LogWarning("Grapple on " + grapple.gameObject()->Path() + ": " + what);
}
}  // namespace

Vector3 Grapple::centriod(const std::vector<Vector3>& anchors) {
  Vector3 sum = Vec3::zero;
  for (const Vector3& anchor : anchors) sum += anchor;
  return sum / static_cast<float>(anchors.size());
}

void Grapple::Awake() { gameObject()->scene()->Provide(*this); }  // for the scene's own components


void Grapple::Start() {
  // Room for the anchors and the rope's corners before the first shot.
  points.reserve(static_cast<std::size_t>(std::max(maxPoints, 1)) + 1);
  if (lr) {
    lr->SetPositionCount(2 * std::max(maxPoints, 1));
    lr->SetPositionCount(0);
  }
  _PlayerContorl = Service<PlayerController>();
  if (!cam) Warn(*this, "no camera (cam) is set; the grappling button does nothing");
  if (!rig) Warn(*this, "no body (rig) is set; the player is pulled without being made kinematic");
  if (!_PlayerContorl) Warn(*this, "there is no PlayerController; the rope models and controls are left alone");
  if (maxPoints < 1) Warn(*this, "maxPoints is below 1; one anchor is kept");
}

void Grapple::FixedUpdate() {
  if (TakeShotRequest()) Shot();
  if (!points.empty() && RopeShoot) Pull();
  if (hitGround) RestoreWalkingSet();
  if (RopeShoot && hitTime_ != Time::fixedTime && glm::distance(transform()->position(), TargetPos) < kArrivalDistance) {
    Arrive();
  }
}

// Keeps a press that came in a frame without a physics step for the next step.
void Grapple::Update() {
  if (!Input::GetKeyDown(kGrappleKey) || usedPressFrame_ == Time::frameCount) return;
  usedPressFrame_ = Time::frameCount;
  pendingShot_ = true;
}

// The key counts as down for a whole frame, which may hold no physics step or several: each press
// fires exactly one shot, at the first step that sees it.
bool Grapple::TakeShotRequest() {
  if (pendingShot_) {
    pendingShot_ = false;
    return true;
  }
  if (!Input::GetKeyDown(kGrappleKey) || usedPressFrame_ == Time::frameCount) return false;
  usedPressFrame_ = Time::frameCount;
  return true;
}

void Grapple::Shot() {
  if (!cam) return;
  const bool ropeOut = RopeShoot;
  ShowActionButtons(false);
  Debug::Log("CallTime");
  const Vector3 origin = transform()->position() + Vector3(0, kShotHeight, 0);
  RaycastHit hit;
  if (!Physics::Raycast(origin, cam->transform()->forward(), hit, grappleLength, grappleMask)) {
    // The buttons hidden for the shot come back unless a rope is still out, which gives them back
    // itself; without this a miss would leave the player with no buttons at all.
    if (!ropeOut) ShowActionButtons(true);
    return;
  }
  if (_PlayerContorl) _PlayerContorl->ChangeRopeAnimator(true);
  if (rig) rig->SetKinematic(true);
  RopeShoot = true;
  hitTime_ = Time::fixedTime;
  LandingPoint = hit.collider->transform();
  AddAnchor(hit.point);
  if (hit.collider->gameObject()->tag == "Road") hitGround = true;
}

void Grapple::AddAnchor(const Vector3& point) {
  points.push_back(point);
  if (static_cast<int>(points.size()) > std::max(maxPoints, 1)) points.erase(points.begin());
}

void Grapple::Pull() {
  TargetPos = centriod(points);
  Transform* self = transform();
  self->SetPosition(MoveTowards(self->position(), TargetPos, kPullSpeed * Time::deltaTime));
  self->LookAt(TargetPos);
  DrawRope();
}

// Hand, anchor, hand, anchor...: with several anchors the rope zig-zags between them.
void Grapple::DrawRope() {
  if (!lr) return;
  const Transform* launcher = _PlayerContorl ? _PlayerContorl->GrapplingHookLauncher.get() : nullptr;
  const Vector3 hand = launcher != nullptr ? launcher->position() : transform()->position();
  const int count = static_cast<int>(points.size());
  lr->SetPositionCount(0);
  lr->SetPositionCount(2 * count);
  for (int i = 0; i < count; ++i) {
    lr->SetPosition(2 * i, hand);
    lr->SetPosition(2 * i + 1, points[static_cast<std::size_t>(i)]);
  }
}

void Grapple::RestoreWalkingSet() {
  if (_PlayerContorl) _PlayerContorl->ChangeFreeWalkAni();
  hitGround = false;
}

// Repeats every step while the player is still this near the target, as the rope stays shot.
void Grapple::Arrive() {
  ChangeAnimator = true;
  const float yaw = transform()->eulerAngles().y;
  transform()->SetRotation(Euler({0, yaw, 0}));
  RevertControls = true;
  if (_PlayerContorl) {
    if (_PlayerContorl->thirdPersonController) _PlayerContorl->thirdPersonController->SetEnabled(false);
    _PlayerContorl->ChangeRopeAnimator(false);
  }
  Detatch();
}

void Grapple::Detatch() {
  if (rig) rig->SetKinematic(false);
  RevertControls = false;
  if (lr) lr->SetPositionCount(0);
  points.clear();
}

void Grapple::OnCollisionEnter(const Collision& collision) {
  if (!RopeShoot || collision.gameObject == nullptr) return;
  if (collision.gameObject->tag == "FreeClimb") {
    if (ChangeAnimator) HangOnSurface();
    return;
  }
  GiveControlBack();
}

// The kit's free climbing takes the player from here.
void Grapple::HangOnSurface() {
  RopeShoot = false;
  if (rig) rig->SetKinematic(true);
  Debug::Log("free climb collide");
  if (_PlayerContorl) _PlayerContorl->ChangeRopeAnimator(false);
  ChangeAnimator = false;
}

void Grapple::GiveControlBack() {
  ShowActionButtons(true);
  RopeShoot = false;
  if (HeroDisplay* display = Service<HeroDisplay>()) display->EnablePlayerInput();
  if (_PlayerContorl) {
    if (_PlayerContorl->thirdPersonController) _PlayerContorl->thirdPersonController->SetEnabled(true);
    _PlayerContorl->ChangeRopeAnimator(false);
  }
  Detatch();
}

void Grapple::ShowActionButtons(bool value) {
  if (HeroDisplay* display = Service<HeroDisplay>()) display->ShowActionButtons(value);
}

void Grapple::RegisterOperations() {
  Operations::Add("Detatch", &Grapple::Detatch);
}
