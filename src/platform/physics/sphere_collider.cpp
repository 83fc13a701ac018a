/*
 * Turns the radius and a scale into a Bullet sphere, or into no shape when the scaled radius is
 * not finite.
 */
#include "platform/physics/sphere_collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/log/debug.h"

namespace {
constexpr float kSmallest = 1e-4f;
}

Collider::ShapeKey SphereCollider::Key() const { return {{radius, 0, 0, 0}}; }

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale) {
  // Radius -0.5 at scale (1, 3, 2) gives 1.5.
  const float scaled = std::abs(radius) * std::max({scale.x, scale.y, scale.z});
  // Has to come before the clamp: std::max(NaN, kSmallest) returns NaN, and infinity would pass
  // through too.
  if (!std::isfinite(scaled)) {
    Debug::LogWarning("SphereCollider on " + gameObject()->Path() +
                      " has a radius that is not a number; it collides with nothing until the radius is set");
    return nullptr;
  }
  return std::make_unique<btSphereShape>(std::max(scaled, kSmallest));
}
