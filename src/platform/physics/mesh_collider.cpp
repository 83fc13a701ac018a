/*
 * Copies the mesh with the scale applied, drops triangles with bad indices and builds a Bullet
 * triangle shape over the copies. The shape refers to meshData_, which refers to the two built
 * vectors, so all three must stay in place as long as the shape is in use.
 */
#include "platform/physics/mesh_collider.h"

#include <btBulletCollisionCommon.h>

#include "platform/engine/game_object.h"
#include "platform/log/debug.h"

MeshCollider::MeshCollider() = default;
// Defined here, where Bullet's header completes the type that meshData_ deletes.
MeshCollider::~MeshCollider() = default;

// Compares storage addresses and sizes, not contents, so overwriting a vertex in place leaves the
// key equal.
Collider::ShapeKey MeshCollider::Key() const {
  ShapeKey key;
  key.data[0] = vertices.data();
  key.data[1] = triangles.data();
  key.counts[0] = vertices.size();
  key.counts[1] = triangles.size();
  return key;
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale) {
  // Refilling can move the storage, so a shape from an earlier call must not be used from here on.
  builtVertices_.clear();
  builtTriangles_.clear();
  for (const Vector3& v : vertices) {
    const Vector3 scaled = v * scale;
    builtVertices_.insert(builtVertices_.end(), {scaled.x, scaled.y, scaled.z});
  }
  const int count = static_cast<int>(vertices.size());
  int dropped = 0;
  // Stops before an incomplete triple: 7 indices give triangles at 0 and 3 and leave one over.
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
      ++dropped;
      continue;
    }
    builtTriangles_.insert(builtTriangles_.end(), {a, b, c});
  }
  if (dropped > 0 || triangles.size() % 3 != 0) {
    Debug::LogWarning("MeshCollider on " + gameObject()->Path() + ": " + std::to_string(dropped) +
                      " triangles index past its " + std::to_string(count) + " vertices and " +
                      std::to_string(triangles.size() % 3) + " trailing indices make no triangle; they are left out");
  }
  if (builtTriangles_.empty()) {
    Debug::LogError("MeshCollider on " + gameObject()->Path() + " has no usable triangle; it collides with nothing");
    return nullptr;
  }
  meshData_ = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(builtTriangles_.size() / 3), builtTriangles_.data(), static_cast<int>(3 * sizeof(int)), count,
      builtVertices_.data(), static_cast<int>(3 * sizeof(float)));
  return std::make_unique<btBvhTriangleMeshShape>(meshData_.get(), true);
}
