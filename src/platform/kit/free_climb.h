#pragma once
// The kit's free climbing: moving against a surface tagged "FreeClimb" (a ray cast forward from
// chest height) starts a climb; the stick then moves the owner over the surface without gravity.
// The climb ends at the top (once the surface ends below the owner's feet it steps forward onto
// the roof), when the owner steps back down to the ground, or on the jump key. The game hooks
// onClimbStart and onClimbEnd.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_event.h"
#include "platform/kit/third_person_controller.h"

class vFreeClimb final : public Component {
  COMPONENT(vFreeClimb)
 public:
  static void RegisterOperations();  // what scenes bind and scripts call, by name
  Ref<vThirdPersonController> tpController;  // taken from the object when not set
  std::string climbTag = "FreeClimb";
  std::string exitKey = "Space";
  float climbCheckHeight = 1.2f;    // metres above the owner's origin the forward ray starts
  float climbCheckDistance = 0.9f;  // how far the ray looks
  float climbSpeed = 2;             // metres per second at a full stick
  float climbUpTime = 0.5f;         // seconds of stepping forward over the edge at the top
  int climbLayers = kDefaultRaycastLayers;  // leave out the owner's own layer

  bool inClimb = false;
  SceneEvent onClimbStart;
  SceneEvent onClimbEnd;

  void ExitClimb();

  void Awake() override;
  void Update() override;       // the exit key
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  bool FindSurface(float height, const Vector3& direction, RaycastHit& hit) const;
  void EnterClimb(const RaycastHit& hit);
  void Climb(const RaycastHit& hit);
  void ClimbOverTheTop(float dt);

  Vector3 surfaceNormal_{0, 0, -1};
  float toppingOutLeft_ = 0;  // seconds of the step onto the roof still to go
  bool steppedDown_ = false;  // left the surface by stepping down; no new climb until the stick is let go
};
