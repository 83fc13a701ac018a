#pragma once
// A box, `size` across in the object's space (before scale), centred on `center`.
#include "platform/physics/collider.h"

class BoxCollider final : public Collider {
  COMPONENT(BoxCollider)
 public:
  Vector3 size{1, 1, 1};

 protected:
  ShapeKey Key() const override;
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;
};
