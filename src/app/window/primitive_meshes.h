#pragma once
// Triangle lists of the unit primitives a mesh renderer names, in the sizes its header gives (a 1 m
// box, a sphere of 1 m diameter, a capsule and a cylinder 1 m wide and 2 m tall, a 1 m plane), so
// what is drawn is what the visibility pass and the colliders measure. Every triangle winds
// counter-clockwise seen from the side its normals face, so the renderer may cull back faces.
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/mesh_renderer.h"

struct MeshVertex {
  Vector3 position;
  Vector3 normal;
};

std::vector<MeshVertex> BuildPrimitive(MeshRenderer::PrimitiveMesh mesh);
