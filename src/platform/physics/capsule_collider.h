#pragma once
// A capsule along one of the object's axes (`direction` 0 x, 1 y, 2 z), `height` end to end with
// its caps; a height below twice the radius makes it a sphere. The height follows the scale of its
// axis, the radius the larger scale of the other two.
#include "platform/physics/collider.h"

class CapsuleCollider final : public Collider {
  COMPONENT(CapsuleCollider)
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

 protected:
  ShapeKey Key() const override;
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;
};
