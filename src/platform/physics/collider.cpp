#include "platform/physics/collider.h"

#include <btBulletCollisionCommon.h>

#include <limits>

#include "platform/engine/game_object.h"
#include "platform/physics/physics_world.h"

Collider::Collider() = default;

// The world lets go of a collider at OnDisable, which the lifecycle runs before any destroy; this
// only covers a collider freed without one (an engine fault), so the world never keeps it.
Collider::~Collider() { PhysicsWorld::Remove(this); }

void Collider::OnEnable() { PhysicsWorld::Add(this); }

void Collider::OnDisable() { PhysicsWorld::Remove(this); }

Rigidbody* Collider::attachedRigidbody() const {
  if (StaticOnly()) return nullptr;
  for (Transform* t = transform(); t != nullptr; t = t->parent()) {
    auto* body = t->gameObject()->GetComponent<Rigidbody>();
    if (body != nullptr && body->enabled()) return body;
  }
  return nullptr;
}

void Collider::WorldBounds(Vector3& min, Vector3& max) const {
  Vector3 localMin, localMax;
  LocalBounds(localMin, localMax);
  const Transform* t = transform();
  const Vector3 position = t->position();
  const Quaternion rotation = t->rotation();
  const Vector3 scale = t->lossyScale();
  min = Vector3(std::numeric_limits<float>::max());
  max = -min;
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 local((corner & 1) ? localMax.x : localMin.x, (corner & 2) ? localMax.y : localMin.y,
                        (corner & 4) ? localMax.z : localMin.z);
    const Vector3 world = position + rotation * (scale * local);
    min = glm::min(min, world);
    max = glm::max(max, world);
  }
}
