#pragma once
// A body that moves its object's colliders (its own and its children's, as one body) in the
// physics world; it turns about its collider's center when it has one, else its object's origin.
// Dynamic bodies are moved by the simulation and write their pose back to the transform after
// each physics step; kinematic ones follow their transform (or MovePosition /
// MoveRotation) and push dynamic bodies without being pushed. Moving a dynamic body's transform
// teleports it at the next step, keeping its velocity.
//
// Every setter takes effect at the next physics step, in the order: kinematic and gravity
// switches, constraints, then velocities, then forces. So a call sequence such as "make it
// dynamic, then add a force" works within one frame. Bodies never sleep.
#include <cstdint>
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

class btCompoundShape;
class btRigidBody;
class BodyMotionState;
class PhysicsWorld;

enum RigidbodyConstraints {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};

enum class ForceMode {
  Force,           // newtons: mass matters, applied over the step
  Acceleration,    // metres per second squared: mass ignored, applied over the step
  Impulse,         // newton seconds: mass matters, applied at once
  VelocityChange,  // metres per second: mass ignored, applied at once
};

class Rigidbody final : public Component {
  COMPONENT(Rigidbody)
 public:
  float mass = 1;             // kilograms; below 1e-7 counts as 1e-7, not a number as 1
  float drag = 0;             // linear: velocity shrinks by 1 / (1 + drag * dt) each step
  float angularDrag = 0.05f;  // the same for the angular velocity

  Rigidbody();
  ~Rigidbody() override;

  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool value);
  bool isKinematic() const { return isKinematic_; }
  void SetKinematic(bool value);
  int constraints() const { return constraints_; }  // RigidbodyConstraints bits
  void SetConstraints(int value);

  // World space, as of the last physics step or setter. Frozen axes read and stay 0; a kinematic
  // body reports the speed of its MovePosition sweep (0 when it follows its transform).
  Vector3 velocity() const { return velocity_; }
  void SetVelocity(Vector3 value);
  Vector3 angularVelocity() const { return angularVelocity_; }  // radians per second
  void SetAngularVelocity(Vector3 value);
  // Accumulates until the next physics step; ignored by a kinematic body (as it is then).
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  // Puts the body (and its transform) there at the next physics step; a kinematic body sweeps
  // there, pushing what is in its way, a dynamic one is placed there.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  // Settings and state as the game sees them; PhysicsWorld brings the Bullet body in line.
  bool useGravity_ = true;
  bool isKinematic_ = false;
  int constraints_ = None;
  Vector3 velocity_{0, 0, 0};
  Vector3 angularVelocity_{0, 0, 0};
  Vector3 stepVelocity_{0, 0, 0};  // going into the last step: the impact speed its contacts report
  bool velocitySet_ = false;       // SetVelocity / SetAngularVelocity since the last step
  bool angularVelocitySet_ = false;
  Vector3 force_{0, 0, 0};         // newtons accumulated for the next step
  Vector3 acceleration_{0, 0, 0};  // metres per second squared accumulated
  Vector3 impulse_{0, 0, 0};
  Vector3 velocityChange_{0, 0, 0};
  bool hasMovePosition_ = false;
  bool hasMoveRotation_ = false;
  Vector3 movePosition_{0, 0, 0};
  Quaternion moveRotation_{1, 0, 0, 0};

  // The Bullet side, owned here.
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<BodyMotionState> motionState_;
  std::unique_ptr<btRigidBody> body_;
  // The Bullet body's frame in its object's frame: a body with a single collider uses that
  // collider's shape directly (its compound would allocate for every new contact pair), placed
  // at the collider's center; with several it uses the compound at the object's origin.
  Vector3 offsetPosition_{0, 0, 0};
  Quaternion offsetRotation_{1, 0, 0, 0};
  Vector3 writtenPosition_{0, 0, 0};  // the transform as the last write-back left it
  Quaternion writtenRotation_{1, 0, 0, 0};
  float builtMass_ = -1;
  int builtKind_ = -1;      // the world kind the body was added as, -1 when not added
  std::uint64_t poseVersion_ = 0;  // the transform's world version a kinematic pose was synced from
  bool shapeDirty_ = true;  // colliders joined or left: choose the shape, recompute the mass
  PhysicsWorld* world_ = nullptr;  // the world it is registered in, while enabled
  unsigned id_ = 0;
};
