// The drawn primitives have the sizes the renderer's bounds, the colliders and the visibility pass
// assume: a mesh that drew larger than its bounds would pop out of view at the screen's edges.
#include <gtest/gtest.h>

#include <limits>

#include "platform/gl/primitive_meshes.h"

namespace {
using Mesh = MeshRenderer::PrimitiveMesh;

class PrimitiveMeshTest : public ::testing::TestWithParam<Mesh> {};

TEST_P(PrimitiveMeshTest, FillsExactlyItsUnitBoundsWithUnitNormals) {
  const auto vertices = BuildPrimitive(GetParam());
  ASSERT_FALSE(vertices.empty());
  ASSERT_EQ(vertices.size() % 3, 0u);  // whole triangles
  Vector3 min(std::numeric_limits<float>::max()), max(-std::numeric_limits<float>::max());
  for (const MeshVertex& v : vertices) {
    min = glm::min(min, v.position);
    max = glm::max(max, v.position);
    EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f);
  }
  const Vector3 half = MeshRenderer::UnitExtents(GetParam());
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(max[axis], half[axis], 1e-4f) << "axis " << axis;
    EXPECT_NEAR(min[axis], -half[axis], 1e-4f) << "axis " << axis;
  }
}

// Indexed keeps every triangle as it was, corners in the same order (the winding), and stores each
// shared corner once: a box's faces meet at edges whose normals differ, so it keeps 4 of a face's 6.
TEST_P(PrimitiveMeshTest, IndexedGivesBackTheSameTrianglesFromFewerCorners) {
  const auto triangles = BuildPrimitive(GetParam());
  const IndexedMesh mesh = Indexed(triangles);
  ASSERT_EQ(mesh.indices.size(), triangles.size());
  for (std::size_t i = 0; i < triangles.size(); ++i) {
    ASSERT_LT(mesh.indices[i], mesh.vertices.size());
    const MeshVertex& v = mesh.vertices[mesh.indices[i]];
    EXPECT_EQ(v.position, triangles[i].position) << "corner " << i;
    EXPECT_EQ(v.normal, triangles[i].normal) << "corner " << i;
  }
  EXPECT_LE(mesh.vertices.size(), triangles.size() * 2 / 3) << "each quad's two triangles share two corners, or more";
}

INSTANTIATE_TEST_SUITE_P(AllPrimitives, PrimitiveMeshTest,
                         ::testing::Values(Mesh::Box, Mesh::Sphere, Mesh::Capsule, Mesh::Cylinder, Mesh::Plane));
}  // namespace
