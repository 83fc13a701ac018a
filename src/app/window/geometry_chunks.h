#pragma once
// The static city split into square cells of the ground, so a frame draws only the cells in view
// (and the shadow map only those near the focus). Triangles larger than a cell (the ground, long
// roads, the sea and the hills) go into one cell that is always drawn.
#include <vector>

#include "app/window/lit_batch.h"

struct GeometryChunk {
  int first = 0;    // the first vertex
  int count = 0;    // vertices
  Vector3 min{0}, max{0};
  bool always = false;
};

// Reorders the triangles of vertices cell by cell; the chunks give each cell's range and bounds.
std::vector<GeometryChunk> SortIntoChunks(std::vector<LitVertex>& vertices, float cell);

// Whether any of the box may be seen through viewProjection (a conservative test: corners
// outside one clip plane together).
bool BoxInView(const glm::mat4& viewProjection, const Vector3& min, const Vector3& max);
