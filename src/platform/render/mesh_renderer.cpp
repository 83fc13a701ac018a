#include "platform/render/mesh_renderer.h"

#include <cmath>

#include "platform/engine/transform.h"
#include "platform/render/renderer_group.h"
#include "platform/render/visibility.h"

Vector3 MeshRenderer::UnitExtents(PrimitiveMesh mesh) {
  switch (mesh) {
    case PrimitiveMesh::Capsule:
    case PrimitiveMesh::Cylinder:
      return {0.5f, 1.0f, 0.5f};
    case PrimitiveMesh::Plane:
      return {0.5f, 0.0f, 0.5f};
    case PrimitiveMesh::Box:
    case PrimitiveMesh::Sphere:
      break;
  }
  return {0.5f, 0.5f, 0.5f};
}

bool MeshRenderer::isVisible() const { return Visibility::InView(*this); }

void MeshRenderer::WorldBounds(Vector3& min, Vector3& max) const {
  const Transform::World& world = transform()->world();
  if (bounds_.transformVersion != world.version || bounds_.mesh != mesh || bounds_.size != size) {
    bounds_ = {world.version, mesh, size, {}, {}};
    ComputeBounds(world, bounds_.min, bounds_.max);
  }
  min = bounds_.min;
  max = bounds_.max;
}

void MeshRenderer::ComputeBounds(const Transform::World& world, Vector3& min, Vector3& max) const {
  const Vector3 half = UnitExtents(mesh) * size * world.scale;
  const Vector3 center = world.position;
  // The box's world half extents are the sums of its turned half axes, taken absolutely.
  const glm::mat3 axes = glm::mat3_cast(world.rotation);
  const Vector3 extent = glm::abs(axes[0] * half.x) + glm::abs(axes[1] * half.y) + glm::abs(axes[2] * half.z);
  min = center - extent;
  max = center + extent;
}

void MeshRenderer::OnEnable() { Visibility::Add(this); }

// Disabling is not leaving the view: a renderer hidden with its object (an enemy kept for revival)
// must not be taken for one that walked off screen. It starts unseen when enabled again.
void MeshRenderer::OnDisable() {
  Visibility::Remove(this);
  visible_ = false;
  if (group_ != nullptr) group_->MemberLeft();
}
