#pragma once
// A sphere of `radius` around `center`; the radius grows with the largest axis of the lossy scale.
#include "platform/physics/collider.h"

class SphereCollider final : public Collider {
  COMPONENT(SphereCollider)
 public:
  float radius = 0.5f;

 protected:
  ShapeKey Key() const override;
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;
};
