/*
 * Turns radius, height and direction into a Bullet capsule along x, y or z. The dimensions are
 * scaled first and checked for being finite, then the end-to-end height is converted to the one
 * Bullet expects.
 */
#include "platform/physics/capsule_collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/log/debug.h"

namespace {
constexpr float kSmallest = 1e-4f;
}

Collider::ShapeKey CapsuleCollider::Key() const { return {{radius, height, static_cast<float>(direction), 0}}; }

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale) {
  int axis = direction;
  if (axis < 0 || axis > 2) {
    Debug::LogWarning("CapsuleCollider on " + gameObject()->Path() + " has direction " + std::to_string(direction) +
                      "; use 0 (x), 1 (y) or 2 (z). It stands along y");
    axis = 1;
  }
  // The modulo picks the other two axes: for y (1) they are z (2) and x (0).
  const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  // With the computed radius as first argument, std::max returns a NaN unchanged, so the check
  // below still sees it.
  const float r = std::max(std::abs(radius) * across, kSmallest);
  const float length = std::abs(height) * scale[axis];
  if (!std::isfinite(r + length)) {
    Debug::LogWarning("CapsuleCollider on " + gameObject()->Path() +
                      " has a radius or height that is not a number; it collides with nothing until they are set");
    return nullptr;
  }
  // Radius 0.5 and height 2 leave 1 between the caps; height 0.6 would give -0.4 and is clamped to
  // 0.
  const float between = std::max(length - 2 * r, 0.0f);  // Bullet counts the height between the caps
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, between);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, between);
  return std::make_unique<btCapsuleShape>(r, between);
}
