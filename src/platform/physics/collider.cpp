#include "platform/physics/collider.h"

#include <btBulletCollisionCommon.h>

#include "platform/engine/game_object.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"

Collider::Collider() = default;

// The world lets go of a collider at OnDisable, which the lifecycle runs before any destroy; this
// only covers a collider freed without one (an engine fault), so the world never keeps it.
Collider::~Collider() {
  if (world_ != nullptr) world_->Remove(this);
}

void Collider::OnEnable() { Physics::world().Add(this); }

void Collider::OnDisable() {
  if (world_ != nullptr) world_->Remove(this);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (StaticOnly()) return nullptr;
  for (Transform* t = transform(); t != nullptr; t = t->parent()) {
    auto* body = t->gameObject()->GetComponent<Rigidbody>();
    if (body != nullptr && body->enabled()) return body;
  }
  return nullptr;
}
