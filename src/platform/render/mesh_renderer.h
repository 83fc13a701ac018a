#pragma once
// Draws one primitive mesh with a material. The primitives' unit sizes: a 1 m box, a sphere of 1 m
// diameter, a capsule and a cylinder 1 m wide and 2 m tall, a flat 1 m square plane; size scales
// them in local space, then the transform places them. Its world bounds are what the visibility
// pass tests against the cameras.
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/transform.h"
#include "platform/render/material.h"

class RendererGroup;

class MeshRenderer final : public Component {
  COMPONENT(MeshRenderer)
 public:
  enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Plane };

  PrimitiveMesh mesh = PrimitiveMesh::Box;
  Material material;
  Vector3 size{1, 1, 1};  // local extents scale

  // In view of at least one live camera at the last visibility pass.
  bool isVisible() const;
  // Half the primitive's unit size along each local axis.
  static Vector3 UnitExtents(PrimitiveMesh mesh);
  // The world-space box around the mesh; kept until the transform, mesh or size changes, so a
  // renderer that does not move costs a comparison per pass.
  void WorldBounds(Vector3& min, Vector3& max) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Visibility;
  friend class RendererGroup;
  void ComputeBounds(const Transform::World& world, Vector3& min, Vector3& max) const;
  bool visible_ = false;
  RendererGroup* group_ = nullptr;  // culled as a part of it, not on its own
  struct Bounds {
    std::uint64_t transformVersion = 0;  // 0: not computed yet
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    Vector3 size{1, 1, 1};
    Vector3 min{0, 0, 0}, max{0, 0, 0};
  };
  mutable Bounds bounds_;
};
