#pragma once
// Static triangle geometry (ground, roads, walls): `vertices` in the object's space and
// `triangles` as index triples into them. It never joins a rigid body: under a body it stays
// static geometry that follows its transform, with a warning. Assign new vectors to change the
// mesh; the shape is rebuilt at the next physics step when their size or storage changes.
#include <vector>

#include "platform/physics/collider.h"

class btTriangleIndexVertexArray;

class MeshCollider final : public Collider {
  COMPONENT(MeshCollider)
 public:
  std::vector<Vector3> vertices;
  std::vector<int> triangles;

  MeshCollider();
  ~MeshCollider() override;

 protected:
  ShapeKey Key() const override;
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;
  bool StaticOnly() const override { return true; }

 private:
  std::unique_ptr<btTriangleIndexVertexArray> meshData_;  // Bullet reads the copies below in place
  std::vector<float> builtVertices_;
  std::vector<int> builtTriangles_;
};
