#pragma once
// The physics world (Bullet) and its queries. One fixed step of the world runs after each fixed
// step's FixedUpdate pass: colliders and bodies are brought in line with their components and
// transforms, Bullet steps, dynamic bodies write their poses back, and the contact callbacks of
// that step are delivered (OnTriggerEnter once, OnTriggerStay each later step while overlapping,
// OnTriggerExit once; OnCollisionEnter / OnCollisionExit for pairs that are not triggers and hold
// at least one dynamic body). Each pair is reported to every component of both objects (the
// collider's object, and its body's object when that differs; disabled components too, so one can
// enable itself in response), the callback receiving the other collider. A side whose object was
// destroyed before its exit is reported receives nothing, and the survivor's exit names it as
// null. Trigger pairs are told while their shapes overlap; solid pairs from Bullet's contact
// manifolds. Every layer meets every layer; masks apply to queries.
//
// Queries see the world as of the last physics step, plus the colliders enabled since then; call
// SyncTransforms to make them see transforms moved since the step.
#include <limits>

#include "platform/engine/math.h"

class Collider;
class PhysicsWorld;
class Rigidbody;
class Transform;

// A layer is a number from 0 to 31 on an object; queries take a bit mask of layers. The engine
// gives meaning to one layer only: default queries skip the ignore-raycast layer.
constexpr int kIgnoreRaycastLayer = 2;
constexpr int kAllLayers = ~0;
constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

struct RaycastHit {
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};  // of the surface hit, facing the ray
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's attached body, null for static geometry
  // The body's transform when there is one, else the collider's.
  Transform* transform() const;
};

class Physics {
 public:
  static inline const Vector3 kDefaultGravity{0, -9.81f, 0};
  // The current world's gravity, which its dynamic bodies fall under from their next step; a new
  // world's is the default.
  static Vector3 gravity();
  static void SetGravity(Vector3 gravity);
  // Rays longer than this are cut to it (a float world loses precision beyond).
  static constexpr float kMaxRayDistance = 10000.0f;

  // The nearest non-trigger collider on a layer of the mask along the ray. False for a zero or
  // non-finite direction or origin.
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      int layerMask = kDefaultRaycastLayers);
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = std::numeric_limits<float>::infinity(),
                      int layerMask = kDefaultRaycastLayers);
  // Writes up to capacity colliders (triggers included) on a layer of the mask that touch or lie
  // inside the sphere, in no promised order; returns how many were written. Never allocates.
  static int OverlapSphere(Vector3 center, float radius, Collider** results, int capacity, int layerMask = kAllLayers);

  // One fixed step of dt seconds (the frame loop calls it; tests may too).
  static void Step(float dt);
  // Brings every collider and kinematic or static pose in line with its transform now.
  static void SyncTransforms();
  // Makes the world's Bullet side; calling it again does no harm. The first enabled collider or
  // body makes it too.
  static void Initialize();
  // Takes every collider and body out of the world and drops it (the step then does nothing).
  // Colliders and bodies still alive rejoin a world made by a later Initialize.
  static void Shutdown();
  static bool initialized();

  // The world the engine steps on the frame loop (FrameSystem::PhysicsStep) and the one colliders
  // and bodies join when they are enabled: the one place that says which world that is.
  static PhysicsWorld& world();
};
