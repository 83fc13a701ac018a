#pragma once
// The grappling hook: the grappling button (the touch kit's key "5") shoots a rope along the
// gameplay camera's view; a hit pulls the player in a straight line to the mean of the anchors
// kept, with the rope drawn from the hand to each anchor. On arrival the player lets go: it hangs
// on a climbable surface it then touches, or gets its controls back at the first other contact.
// Everything runs in the physics step.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "player/player_controller.h"

class Grapple final : public Component {
  COMPONENT(Grapple)
 public:
  static void RegisterOperations();  // what scenes bind and scripts call, by name
  static constexpr const char* kGrappleKey = "5";  // the grappling button, as the touch kit reports it
  static constexpr float kPullSpeed = 60;          // metres per second, whatever the step length
  static constexpr float kArrivalDistance = 1.5f;

  Ref<Camera> cam;                    // its forward aims the shot
  Ref<LineRenderer> lr;               // the rope
  int grappleMask = kDefaultRaycastLayers;
  float grappleLength = 50;           // longest shot
  int maxPoints = 3;                  // anchors kept; a further hit drops the oldest
  Ref<Rigidbody> rig;                 // the player's body: kinematic while pulled
  std::vector<Vector3> points;        // anchors, oldest first
  Ref<PlayerController> _PlayerContorl;  // taken at start
  Ref<Transform> LandingPoint;        // the transform of the collider last hit
  Vector3 TargetPos{0, 0, 0};         // the pull's target: the mean of the anchors
  bool RopeShoot = false;             // a shot is in progress
  bool RevertControls = false;        // raised on arrival, lowered on detach
  bool ChangeAnimator = false;        // arrived: the next climbable contact hangs the player there
  bool hitGround = false;             // the last shot hit a road

  static Vector3 centriod(const std::vector<Vector3>& anchors);  // at least one anchor
  void Detatch();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  bool TakeShotRequest();
  void Shot();
  void AddAnchor(const Vector3& point);
  void Pull();
  void DrawRope();
  void RestoreWalkingSet();
  void Arrive();
  void HangOnSurface();
  void GiveControlBack();
  void ShowActionButtons(bool value);

  long usedPressFrame_ = -1;  // the frame whose key press already fired a shot
  bool pendingShot_ = false;  // a press in a frame without a physics step, for the next step
  // The physics step of the last hit. Arrival waits for the step after it: the body must spend one
  // step kinematic, which ends its contacts, or a player standing against what it shot at (the
  // ground at its feet, a wall in its face) would never touch anything anew and never get its
  // controls back.
  double hitTime_ = -1;
};
