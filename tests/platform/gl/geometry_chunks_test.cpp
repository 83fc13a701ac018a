// The renderer draws a chunk without blending only when the chunk says all of it is opaque (a
// translucent triangle in an opaque chunk would cover what lies behind it), and restores the
// shadow map only where the chunks' bounds say their shadows fell (a texel left out keeps a
// figure's shadow after it has walked on).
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

TEST(GeometryChunksTest, WhatFollowsTheLastPieceIsBoundedToo) {
  LitBatch batch;
  batch.Add(Shape::Box, At({1, 1, 1}), {1, 1, 1, 1});
  batch.EndPiece();
  batch.Add(Shape::Box, At({-20, 3, 7}), {1, 1, 1, 1});  // a loose mesh renderer after the figures
  std::vector<GeometryChunk> pieces;
  PiecesOf(batch, pieces);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_TRUE(pieces[1].always);
  EXPECT_EQ(pieces[1].min, Vector3(-20.5f, 2.5f, 6.5f));
  EXPECT_EQ(pieces[1].max, Vector3(-19.5f, 3.5f, 7.5f));
}

TEST(GeometryChunksTest, TexelsUnderAChunkSpareOneEachSideAndStopAtTheTargetsEdge) {
  // Seen straight down the z axis, 20 m across a target of 100 texels: x and y in metres land on
  // texel 5 * metres + 50.
  const glm::mat4 viewProjection = glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, -10.0f, 10.0f);
  struct Case {
    Vector3 min, max;
    gl_dialect::TexelRect texels;
  } cases[] = {
      {{-1, -1, 0}, {1, 1, 0}, {44, 44, 12, 12}},        // in the middle
      {{-1.1f, 2, -3}, {0.3f, 2.1f, 3}, {43, 59, 10, 3}}, // a part of a texel counts whole
      {{8, -1, 0}, {12, 1, 0}, {89, 44, 11, 12}},        // over the edge: cut at it
      {{11, 0, 0}, {12, 1, 0}, {100, 49, 0, 7}},         // beside the target: nothing
  };
  for (const Case& c : cases) {
    GeometryChunk chunk;
    chunk.min = c.min;
    chunk.max = c.max;
    const gl_dialect::TexelRect r = TexelsUnder(chunk, viewProjection, 100);
    EXPECT_EQ(std::vector<int>({r.x, r.y, r.width, r.height}), std::vector<int>({c.texels.x, c.texels.y, c.texels.width, c.texels.height}))
        << "a chunk from " << c.min.x << ", " << c.min.y;
  }
}
}  // namespace
