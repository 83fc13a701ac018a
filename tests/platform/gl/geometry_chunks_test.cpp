// The renderer draws a chunk without blending only when the chunk says all of it is opaque: a
// translucent triangle in an opaque chunk would cover what lies behind it.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/gl/geometry_chunks.h"

namespace {
glm::mat4 At(const Vector3& centre) { return glm::translate(glm::mat4(1), centre); }

bool AllOpaque(const LitBatch& batch, const GeometryChunk& chunk) {
  for (int i = chunk.first; i < chunk.first + chunk.count; ++i) {
    if (batch.vertices()[batch.indices()[static_cast<std::size_t>(i)]].colour >> 24 != 0xff) return false;
  }
  return true;
}

TEST(GeometryChunksTest, TranslucentTrianglesKeepOutOfOpaqueChunksOfTheirCellAndSurface) {
  LitBatch batch;
  // One cell, one surface: an opaque box, a glass pane, a box only just short of opaque, and an
  // opaque marking on the ground (which casts no shadow, so it lies in a chunk of its own).
  batch.Add(Shape::Box, At({1, 1, 1}), {0.5f, 0.5f, 0.5f, 1});
  batch.Add(Shape::Box, At({3, 1, 1}), {0.8f, 0.9f, 1, 0.4f});
  batch.Add(Shape::Box, At({5, 1, 1}), {0.2f, 0.2f, 0.2f, 0.99f});
  batch.Decal({0, 0.1f, 6}, {2, 0.1f, 6}, {2, 0.1f, 8}, {0, 0.1f, 8}, {1, 1, 1, 1});
  const std::size_t total = batch.indices().size();
  const std::vector<GeometryChunk> chunks = SortIntoChunks(batch, 50);
  ASSERT_EQ(batch.indices().size(), total);
  int opaqueTriangles = 0, translucentTriangles = 0;
  for (const GeometryChunk& c : chunks) {
    if (c.opaque) {
      EXPECT_TRUE(AllOpaque(batch, c)) << "an opaque chunk holds only opaque triangles";
    }
    (c.opaque ? opaqueTriangles : translucentTriangles) += c.count / 3;
  }
  EXPECT_EQ(opaqueTriangles, 12 + 2) << "the opaque box and the marking";
  EXPECT_EQ(translucentTriangles, 12 + 12) << "the pane and the nearly opaque box";
}
}  // namespace
