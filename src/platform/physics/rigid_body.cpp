/*
 * Stores what the game asks of a body as plain fields, which PhysicsWorld reads as a friend when
 * it brings the Bullet body in line. Enabling registers the body with the world, disabling removes
 * it. Vector and rotation input passes one finite check first, and a refused call leaves the
 * fields as they were.
 */
#include "platform/physics/rigid_body.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/log/debug.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"

namespace {
// A value that is not a number would poison the simulation for every body it touches.
bool Refused(const Rigidbody* body, const char* operation, const Vector3& value) {
  // One sum covers three components: a NaN or infinity in any of them survives addition, and
  // opposite infinities give NaN.
  if (std::isfinite(value.x + value.y + value.z)) return false;
  Debug::LogWarning(std::string("Rigidbody.") + operation + " on " + body->gameObject()->Path() +
                    " was given a value that is not a number; the call is ignored");
  return true;
}
}  // namespace

// Defined here, where the Bullet types that the header only forward-declares are complete, so the
// unique_ptr members can delete them.
Rigidbody::Rigidbody() = default;

// See ~Collider: OnDisable has always taken the body out of the world before this runs.
Rigidbody::~Rigidbody() {
  if (world_ != nullptr) world_->Remove(this);
}

void Rigidbody::OnEnable() { Physics::world().Add(this); }

void Rigidbody::OnDisable() {
  if (world_ != nullptr) world_->Remove(this);
}

void Rigidbody::SetUseGravity(bool value) { useGravity_ = value; }

void Rigidbody::SetKinematic(bool value) { isKinematic_ = value; }

void Rigidbody::SetConstraints(int value) {
  // Bits outside FreezeAll are dropped: 5 becomes 4, FreezePositionY.
  constraints_ = value & FreezeAll;
  // Zeroes newly frozen axes at once; unfreezing later does not bring their speed back.
  velocity_ *= LinearFactor(constraints_);
  angularVelocity_ *= AngularFactor(constraints_);
}

void Rigidbody::SetVelocity(Vector3 value) {
  if (Refused(this, "SetVelocity", value)) return;
  velocity_ = value * LinearFactor(constraints_);
  velocitySet_ = true;
}

void Rigidbody::SetAngularVelocity(Vector3 value) {
  if (Refused(this, "SetAngularVelocity", value)) return;
  angularVelocity_ = value * AngularFactor(constraints_);
  angularVelocitySet_ = true;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (Refused(this, "AddForce", force)) return;
  // Each mode has its own sum, since mass and step length affect each differently.
  switch (mode) {
    case ForceMode::Force:
      force_ += force;
      break;
    case ForceMode::Acceleration:
      acceleration_ += force;
      break;
    case ForceMode::Impulse:
      impulse_ += force;
      break;
    case ForceMode::VelocityChange:
      velocityChange_ += force;
      break;
  }
}

void Rigidbody::MovePosition(Vector3 position) {
  if (Refused(this, "MovePosition", position)) return;
  movePosition_ = position;
  hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
  // Adding w to z fits four components into the three-component check.
  if (Refused(this, "MoveRotation", Vector3(rotation.x, rotation.y, rotation.z + rotation.w))) return;
  moveRotation_ = rotation;
  hasMoveRotation_ = true;
}
