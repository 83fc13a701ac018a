#include "platform/kit/third_person_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/operations.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/log/debug.h"
#include "platform/physics/physics.h"

void vThirdPersonCamera::Awake() {
  if (!targetCamera) targetCamera = gameObject()->GetComponent<Camera>();
}

void vThirdPersonCamera::ChangeStateList(std::shared_ptr<vCameraStateList> list) {
  if (!list) {
    Debug::LogWarning("vThirdPersonCamera on " + gameObject()->Path() + ": no camera-state list given; the current one stays");
    return;
  }
  stateList_ = std::move(list);
  // The old index could lie beyond the end of the new list, so it starts again at the first state.
  stateIndex_ = 0;
  warnedNoState_ = false;
}

void vThirdPersonCamera::ChangeState(const std::string& name) {
  if (!stateList_) return;
  const auto& states = stateList_->states;
  const auto found = std::find_if(states.begin(), states.end(), [&](const vCameraState& s) { return s.name == name; });
  if (found == states.end()) {
    Debug::LogWarning("vThirdPersonCamera: the list \"" + stateList_->name + "\" has no state \"" + name + "\"; the current state stays");
    return;
  }
  stateIndex_ = static_cast<std::size_t>(found - states.begin());
}

const vCameraState* vThirdPersonCamera::currentState() const {
  if (!stateList_ || stateIndex_ >= stateList_->states.size()) return nullptr;
  return &stateList_->states[stateIndex_];
}

void vThirdPersonCamera::RotateCamera(Vector2 look) {
  // fmod keeps the yaw between -360 and 360, so it loses no precision however long the player
  // keeps turning.
  mouseX = std::fmod(mouseX + look.x * xMouseSensitivity * Time::deltaTime, 360.0f);
  mouseY = std::clamp(mouseY - look.y * yMouseSensitivity * Time::deltaTime, yMinLimit, yMaxLimit);
}

void vThirdPersonCamera::FollowState(const vCameraState& state) {
  // At 60 frames per second and the default 6, t is 0.1, so a tenth of the remaining gap closes in
  // a frame. The upper limit of 1 stops a long frame from overshooting the state.
  const float t = (!placed_ || smoothBetweenState <= 0) ? 1.0f : std::clamp(Time::deltaTime * smoothBetweenState, 0.0f, 1.0f);
  distance_ += (state.distance - distance_) * t;
  height_ += (state.height - height_) * t;
  fieldOfView_ += (state.fieldOfView - fieldOfView_) * t;
  placed_ = true;
}

// A soft follow closes the same share of the gap each second whatever the frame rate.
Vector3 vThirdPersonCamera::FollowPivot(const Vector3& wanted, float sharpness) {
  if (sharpness <= 0 || glm::distance(pivot_, wanted) > 20) pivot_ = wanted;  // 20 m: a jump cut, not a glide
  else pivot_ += (wanted - pivot_) * (1 - std::exp(-sharpness * Time::deltaTime));
  return pivot_;
}

// Turns toward the locked enemy over a few frames. An enemy right at the hero's feet would tip the
// view straight down; the pitch stays between the lower limit and lockMaxPitch instead.
void vThirdPersonCamera::TurnToLockTarget(const Vector3& pivot) {
  const Vector3 toTarget = lockTarget->position() - pivot;
  const float flat = std::sqrt(toTarget.x * toTarget.x + toTarget.z * toTarget.z);
  if (flat < 0.5f) return;  // standing on it: any yaw is as good, keep the player's
  const float t = std::clamp(Time::deltaTime * lockTurnSpeed, 0.0f, 1.0f);
  const float yaw = glm::degrees(std::atan2(toTarget.x, toTarget.z));
  // The remainder takes the short way round: from yaw -170 to 170 the plain difference is 340,
  // which becomes a turn of -20.
  const float turn = std::remainder(yaw - mouseX, 360.0f);
  mouseX = std::fmod(mouseX + turn * t, 360.0f);
  // Positive pitch looks down, hence the minus: a target 1 m below the pivot and 2 m away gives
  // about 27 degrees. std::clamp needs yMinLimit to be no greater than the upper bound.
  const float pitch = std::clamp(glm::degrees(std::atan2(-toTarget.y, flat)), yMinLimit, std::min(lockMaxPitch, yMaxLimit));
  mouseY += (pitch - mouseY) * t;
}

// How far back from the pivot the camera may stand before a wall: one ray along the line of sight.
float vThirdPersonCamera::ClearDistance(const Vector3& pivot, const Vector3& back) const {
  RaycastHit hit;
  if (obstacleLayers == 0 || !Physics::Raycast(pivot, back, hit, distance_ + obstacleMargin, obstacleLayers)) return distance_;
  return std::max(0.0f, hit.distance - obstacleMargin);
}

void vThirdPersonCamera::LateUpdate() {
  if (!target) return;
  if (const vCameraState* current = currentState()) {
    FollowState(*current);
  } else if (!warnedNoState_) {
    warnedNoState_ = true;
    Debug::LogWarning("vThirdPersonCamera on " + gameObject()->Path() + " has no camera state; it keeps its last distance and view");
  }
  const vCameraState* state = currentState();
  const Vector3 pivot = FollowPivot(target->position() + Vec3::up * height_, state ? state->followSharpness : 0);
  if (lockTarget) TurnToLockTarget(pivot);
  mouseY = std::clamp(mouseY, yMinLimit, yMaxLimit);
  const Quaternion rotation = Euler({mouseY, mouseX, 0});
  const Vector3 back = -(rotation * Vec3::forward);
  transform()->SetPosition(pivot + back * ClearDistance(pivot, back));
  transform()->SetRotation(rotation);
  if (targetCamera) targetCamera->fieldOfView = fieldOfView_;
}

void vThirdPersonCamera::RegisterOperations() {
  Operations::Add("ChangeState", &vThirdPersonCamera::ChangeState);
}
