/*
 * Builds a Bullet box from the size and the object's scale, and exposes the size as the key that
 * reveals a change.
 */
#include "platform/physics/box_collider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/log/debug.h"
#include "platform/physics/physics_world.h"

namespace {
constexpr float kThinnest = 1e-3f;  // a flat box (a floor plane) still gets some thickness
}

Collider::ShapeKey BoxCollider::Key() const { return {{size.x, size.y, size.z, 0}}; }

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale) {
  // Bullet takes half extents. The absolute value admits mirrored scales: size 2 at scale -3 gives
  // 3.
  const Vector3 half = glm::abs(size * scale) * 0.5f;
  // One NaN or infinite component makes the sum non-finite.
  if (!std::isfinite(half.x + half.y + half.z)) {
    Debug::LogWarning("BoxCollider on " + gameObject()->Path() +
                      " has a size that is not a number; it collides with nothing until the size is set");
    return nullptr;
  }
  return std::make_unique<btBoxShape>(ToBullet(glm::max(half, Vector3(kThinnest))));
}
