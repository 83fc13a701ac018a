/*
 * Splits a batch's triangles into index ranges with bounding boxes, and selects the ranges a pass
 * has to draw. SortIntoChunks rewrites the batch's index list so that each chunk is contiguous,
 * while PiecesOf keeps the order and only bounds the ranges the batch recorded. ChunksInView
 * filters chunks through BoxInView and hands back pointers into the caller's vector, which must
 * stay unchanged while they are in use. TexelsUnder gives the part of a square target that a chunk
 * covers.
 */
#include "platform/gl/geometry_chunks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace {
bool Opaque(const LitVertex& v) { return v.colour >> 24 == 0xff; }  // PackColour keeps alpha in the top byte
}  // namespace

std::vector<GeometryChunk> SortIntoChunks(LitBatch& batch, float cell, bool detail, int firstIndex) {
  using Key = std::tuple<int, int, bool, float, bool>;  // cell, cell, casts, surface, opaque
  constexpr int kAlways = 1 << 30;
  constexpr float kGroundLevel = 0.25f;   // metres: no higher than a kerb
  const std::vector<LitVertex>& vertices = batch.vertices();
  std::vector<std::uint32_t>& indices = batch.indices();
  std::map<Key, std::vector<std::uint32_t>> cells;
  // Adding 2 to i rather than subtracting from the unsigned size keeps an empty list from
  // wrapping. One or two leftover indices join no chunk and so drop out of the batch.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vector3 &a = vertices[indices[i]].position, &b = vertices[indices[i + 1]].position, &c = vertices[indices[i + 2]].position;
    const Vector3 lo = glm::min(glm::min(a, b), c), hi = glm::max(glm::max(a, b), c);
    const Vector3 centre = (lo + hi) * 0.5f;
    // A triangle wider than a cell would stretch its cell's box and spoil the culling, so it goes
    // to the shared kAlways key: with cell 20, one spanning 25 in x does. Height is not counted.
    const bool large = hi.x - lo.x > cell || hi.z - lo.z > cell;
    const bool casts = hi.y > kGroundLevel;
    const float surface = vertices[indices[i]].surface;
    const bool opaque = Opaque(vertices[indices[i]]) && Opaque(vertices[indices[i + 1]]) && Opaque(vertices[indices[i + 2]]);
    // floor, not a plain cast, keeps cells equal in size across zero: with cell 20, x = -3 falls
    // in cell -1, where a cast would give 0.
    const Key key = large ? Key{kAlways, kAlways, casts, surface, opaque}
                          : Key{static_cast<int>(std::floor(centre.x / cell)), static_cast<int>(std::floor(centre.z / cell)), casts, surface, opaque};
    auto& list = cells[key];
    list.insert(list.end(), indices.begin() + static_cast<std::ptrdiff_t>(i), indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
  }
  std::vector<GeometryChunk> chunks;
  std::vector<std::uint32_t> sorted;
  sorted.reserve(indices.size());
  for (const auto& [key, list] : cells) {
    const Vector3& start = vertices[list.front()].position;
    // Ranges count from firstIndex: with firstIndex 300 and 12 indices already sorted, this chunk
    // starts at 312.
    GeometryChunk chunk{firstIndex + static_cast<int>(sorted.size()), static_cast<int>(list.size()), start, start,
                        std::get<0>(key) == kAlways, std::get<2>(key), detail, static_cast<Surface>(static_cast<int>(std::get<3>(key)))};
    chunk.opaque = std::get<4>(key);
    for (std::uint32_t i : list) {
      chunk.min = glm::min(chunk.min, vertices[i].position);
      chunk.max = glm::max(chunk.max, vertices[i].position);
    }
    sorted.insert(sorted.end(), list.begin(), list.end());
    chunks.push_back(chunk);
  }
  indices = std::move(sorted);
  return chunks;
}

void PiecesOf(const LitBatch& batch, std::vector<GeometryChunk>& out) {
  out.clear();
  const std::vector<LitVertex>& vertices = batch.vertices();
  const std::vector<std::uint32_t>& indices = batch.indices();
  // The range must hold at least one index, because its first vertex seeds the box.
  auto bounded = [&](int first, int end) {
    const Vector3& start = vertices[indices[static_cast<std::size_t>(first)]].position;
    GeometryChunk piece{first, end - first, start, start};
    for (int i = first; i < end; ++i) {
      const Vector3& p = vertices[indices[static_cast<std::size_t>(i)]].position;
      piece.min = glm::min(piece.min, p);
      piece.max = glm::max(piece.max, p);
    }
    return piece;
  };
  int first = 0;
  // A piece stores only its end, so ends of 30 and 48 give the ranges 0 to 30 and 30 to 48.
  for (const auto [end, use] : batch.pieces()) {
    GeometryChunk piece = bounded(first, end);
    piece.casts = use != PieceUse::View;
    piece.shown = use != PieceUse::Shadow;
    out.push_back(piece);
    first = end;
  }
  const int total = static_cast<int>(indices.size());
  // Indices after the last recorded piece become one chunk that skips the view test; an empty
  // batch yields none.
  if (first == total) return;
  GeometryChunk rest = bounded(first, total);
  rest.always = true;
  out.push_back(rest);
}

// There is no divide by w, so the projection must leave w at 1, as an orthographic one does. With
// size 1024, x from -0.5 to 0.25 maps to texels 256 to 640, and the one-texel margin makes that
// 255 to 641, a width of 386. A box wholly off the target clamps to zero width or height.
gl_dialect::TexelRect TexelsUnder(const GeometryChunk& chunk, const glm::mat4& viewProjection, int size) {
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 p(corner & 1 ? chunk.max.x : chunk.min.x, corner & 2 ? chunk.max.y : chunk.min.y, corner & 4 ? chunk.max.z : chunk.min.z);
    const glm::vec2 texel = (glm::vec2(viewProjection * glm::vec4(p, 1)) * 0.5f + 0.5f) * static_cast<float>(size);
    lo = glm::min(lo, texel);
    hi = glm::max(hi, texel);
  }
  const glm::ivec2 from = glm::clamp(glm::ivec2(glm::floor(lo)) - 1, 0, size), to = glm::clamp(glm::ivec2(glm::ceil(hi)) + 1, 0, size);
  return {from.x, from.y, std::max(0, to.x - from.x), std::max(0, to.y - from.y)};
}

void ChunksInView(const std::vector<GeometryChunk>& chunks, const glm::mat4& viewProjection, const Vector3& eye, bool castersOnly,
                  float detailReach, std::vector<const GeometryChunk*>& out) {
  // Squared distance to the box's nearest point, zero with the eye inside; hence detailReach is
  // squared below too.
  auto distance = [&eye](const GeometryChunk* c) {
    if (c->always) return 1e30f;  // the ground and the sea, behind everything else
    const Vector3 nearest = glm::clamp(eye, c->min, c->max);
    return glm::dot(nearest - eye, nearest - eye);
  };
  out.clear();
  for (const GeometryChunk& c : chunks) {
    if ((castersOnly ? !c.casts : !c.shown) || (!c.always && !BoxInView(viewProjection, c.min, c.max))) continue;
    if (c.detail && distance(&c) > detailReach * detailReach) continue;
    out.push_back(&c);
  }
  std::sort(out.begin(), out.end(), [&](const GeometryChunk* a, const GeometryChunk* b) { return distance(a) < distance(b); });
}

// Rejects a box only when all eight corners lie beyond the same plane. Five corners past the left
// and three past the top keep it, so a box near a corner of the view may pass unseen, but a
// visible one is not dropped. Comparing with w instead of dividing by it also handles corners
// behind the eye.
bool BoxInView(const glm::mat4& viewProjection, const Vector3& min, const Vector3& max) {
  int outside[6] = {};
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec4 p = viewProjection * glm::vec4(corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y, corner & 4 ? max.z : min.z, 1);
    outside[0] += p.x < -p.w;
    outside[1] += p.x > p.w;
    outside[2] += p.y < -p.w;
    outside[3] += p.y > p.w;
    outside[4] += p.z < -p.w;
    outside[5] += p.z > p.w;
  }
  return std::none_of(std::begin(outside), std::end(outside), [](int n) { return n == 8; });
}
