#pragma once
// Triangle lists of the unit primitives a mesh renderer names, in the sizes its header gives (a 1 m
// box, a sphere of 1 m diameter, a capsule and a cylinder 1 m wide and 2 m tall, a 1 m plane), so
// what is drawn is what the visibility pass and the colliders measure. Every triangle winds
// counter-clockwise seen from the side its normals face, so the renderer may cull back faces.
#include <cstdint>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/mesh_renderer.h"

struct MeshVertex {
  Vector3 position;
  Vector3 normal;
};

std::vector<MeshVertex> BuildPrimitive(MeshRenderer::PrimitiveMesh mesh);

// A mesh whose triangles share their equal corners: three indices a triangle, in the same order.
struct IndexedMesh {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
};

// The triangle list with each repeated corner (the same place and normal) kept once: a box's 36
// corners are 24, a smooth sphere's rings are shared by the bands either side of them.
IndexedMesh Indexed(const std::vector<MeshVertex>& triangles);
