#pragma once
// The static city split into square cells of the ground, so a frame draws only the cells in view
// (and the shadow map only those near the focus, and only what stands above the ground). Triangles
// larger than a cell (the ground, long roads, the sea and the hills) go into cells that are always
// drawn.
#include <vector>

#include "platform/gl/gl_dialect.h"
#include "platform/gl/lit_batch.h"

struct GeometryChunk {
  int first = 0;    // the first index
  int count = 0;    // indices, three a triangle
  Vector3 min{0}, max{0};
  bool always = false;
  bool casts = true;  // throws a shadow: whatever stands above the ground (flat ground only takes them)
  bool detail = false;  // small things, drawn only near the view
  Surface surface = Surface::Plain;  // what all its triangles show (a piece of the frame may mix them)
  bool shown = true;  // drawn in the view (a figure's shadow shape is not)
  // Every triangle fully opaque: drawn without blending, which on a software renderer saves
  // reading back and mixing each pixel it covers.
  bool opaque = false;
};

// Reorders the batch's triangles (its indices) cell by cell and, within a cell, surface by surface,
// the opaque apart from the translucent; the chunks give each range's bounds, counted from firstIndex (where these indices will start in a
// shared buffer).
std::vector<GeometryChunk> SortIntoChunks(LitBatch& batch, float cell, bool detail = false, int firstIndex = 0);

// A chunk for each piece of the batch, with its bounds, and one always drawn for whatever follows
// the last piece (effects, loose mesh renderers), with its bounds too. Into out, reused.
void PiecesOf(const LitBatch& batch, std::vector<GeometryChunk>& out);

// The chunks in view, nearest first (the nearer hide the farther before they are shaded): those
// that cast for a shadow pass (castersOnly), else those shown; detail chunks only within
// detailReach of the eye.
void ChunksInView(const std::vector<GeometryChunk>& chunks, const glm::mat4& viewProjection, const Vector3& eye, bool castersOnly,
                  float detailReach, std::vector<const GeometryChunk*>& out);

// Whether any of the box may be seen through viewProjection (a conservative test: corners
// outside one clip plane together).
bool BoxInView(const glm::mat4& viewProjection, const Vector3& min, const Vector3& max);

// The texels of a square target of that size which the chunk's triangles may cover, seen through
// an orthographic viewProjection (the sun's), with one to spare on each side; empty (no width or
// no height) when the chunk lies beside the target.
gl_dialect::TexelRect TexelsUnder(const GeometryChunk& chunk, const glm::mat4& viewProjection, int size);
