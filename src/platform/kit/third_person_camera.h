#pragma once
// The kit's orbit camera: circles a target transform at the distance and height of its current
// camera state, looks at a lock-on target when one is set, and writes its Camera's field of view.
// It stays behind and above the target: its pitch never goes below yMinLimit (looking level or
// down on the target), and a lock-on turns it toward the locked enemy without tipping it past
// lockMaxPitch, however close the enemy stands. A wall behind the target pulls it in (obstacleLayers). A state may ask for a soft follow (gliding), so
// the target's steps and sways do not shake the view.
// States come in named lists; the game swaps whole lists (gliding, on foot) and compares them by
// identity, and the jump camera edits the first state's field of view in place.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/render/camera.h"

struct vCameraState {
  std::string name;
  float fieldOfView = 60;
  float distance = 5;
  float height = 1.8f;
  float followSharpness = 0;  // 0: the camera follows its target at once; else how fast it catches up (1/s)
};

struct vCameraStateList {
  std::string name;
  std::vector<vCameraState> states;
};

class vThirdPersonCamera final : public Component {
  COMPONENT(vThirdPersonCamera)
 public:
  static void RegisterOperations();  // what scenes bind and scripts call, by name
  Ref<Transform> target;      // what the camera circles (the player)
  Ref<Transform> lockTarget;  // when set, the camera turns to keep it in view
  Ref<Camera> targetCamera;   // taken from the object when not set
  float xMouseSensitivity = 120;  // degrees per second at a full look stick
  float yMouseSensitivity = 80;
  float yMinLimit = 5;            // pitch limits, degrees: above the target, never below it
  float yMaxLimit = 60;
  float lockMaxPitch = 30;        // degrees: a lock-on looks down no steeper than this
  float lockTurnSpeed = 8;        // how fast a lock-on turns the camera toward its target (1/s)
  float smoothBetweenState = 6;   // how fast distance, height and field of view follow a new state; 0 = at once
  float mouseX = 0;               // yaw, degrees
  float mouseY = 15;              // pitch, degrees
  // Walls and buildings on these layers stand between the target and the camera: the camera is
  // pulled in toward the target along its line of sight, obstacleMargin short of the surface, so
  // it never stands inside one. 0: it looks through everything.
  int obstacleLayers = 0;
  float obstacleMargin = 0.3f;

  std::shared_ptr<vCameraStateList> CameraStateList() const { return stateList_; }
  // Switches to another list and its first state; none is refused with a warning.
  void ChangeStateList(std::shared_ptr<vCameraStateList> list);
  // A state of the current list by name; an unknown name keeps the current state, with a warning.
  void ChangeState(const std::string& name);
  // The state in use, or none when the list is missing or empty (the camera then keeps its view).
  const vCameraState* currentState() const;
  // Turns the orbit by a look-stick reading for this frame.
  void RotateCamera(Vector2 look);

  void Awake() override;
  void LateUpdate() override;

 private:
  void FollowState(const vCameraState& state);
  Vector3 FollowPivot(const Vector3& wanted, float sharpness);
  void TurnToLockTarget(const Vector3& pivot);
  float ClearDistance(const Vector3& pivot, const Vector3& back) const;

  std::shared_ptr<vCameraStateList> stateList_;
  std::size_t stateIndex_ = 0;
  bool warnedNoState_ = false;
  bool placed_ = false;  // the first frame takes the state at once
  float distance_ = 5;
  float height_ = 1.8f;
  float fieldOfView_ = 60;
  Vector3 pivot_{0, 0, 0};
};
