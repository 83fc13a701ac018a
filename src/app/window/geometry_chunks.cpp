/*
 * Groups lit triangles into vertex ranges that can be culled and drawn separately. SortIntoChunks
 * reorders a whole list by ground cell, while PiecesOf keeps a batch's own pieces in place.
 * ChunksInView filters such ranges through BoxInView and orders the rest by distance. Ranges are
 * vertex indices, so they hold only while the list keeps its order.
 */
#include "app/window/geometry_chunks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

std::vector<GeometryChunk> SortIntoChunks(std::vector<LitVertex>& vertices, float cell, bool detail, int firstVertex) {
  using Key = std::tuple<int, int, bool, float>;  // cell, cell, casts, surface
  // As the greatest cell index it keeps large triangles apart from ordinary cells and puts their
  // chunks last in the map's order.
  constexpr int kAlways = 1 << 30;
  constexpr float kGroundLevel = 0.25f;   // metres: no higher than a kerb
  std::map<Key, std::vector<LitVertex>> cells;
  for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
    Vector3 lo = glm::min(glm::min(vertices[i].position, vertices[i + 1].position), vertices[i + 2].position);
    Vector3 hi = glm::max(glm::max(vertices[i].position, vertices[i + 1].position), vertices[i + 2].position);
    const Vector3 centre = (lo + hi) * 0.5f;
    const bool large = hi.x - lo.x > cell || hi.z - lo.z > cell;
    const bool casts = hi.y > kGroundLevel;
    const float surface = vertices[i].surface;
    // A plain cast instead of floor would merge the cells around zero: with cell 50, a centre at
    // -10 gives -1 and one at 10 gives 0.
    const Key key = large ? Key{kAlways, kAlways, casts, surface}
                          : Key{static_cast<int>(std::floor(centre.x / cell)), static_cast<int>(std::floor(centre.z / cell)), casts, surface};
    auto& list = cells[key];
    list.insert(list.end(), vertices.begin() + static_cast<std::ptrdiff_t>(i), vertices.begin() + static_cast<std::ptrdiff_t>(i + 3));
  }
  std::vector<GeometryChunk> chunks;
  std::vector<LitVertex> sorted;
  sorted.reserve(vertices.size());
  for (const auto& [key, list] : cells) {
    // The box starts from a real vertex, as zero would stretch it to the origin. With firstVertex
    // 300 and 6 vertices in the first cell, the chunks start at 300 and 306.
    GeometryChunk chunk{firstVertex + static_cast<int>(sorted.size()), static_cast<int>(list.size()), list.front().position, list.front().position,
                        std::get<0>(key) == kAlways, std::get<2>(key), detail, static_cast<Surface>(static_cast<int>(std::get<3>(key)))};
    for (const LitVertex& v : list) {
      chunk.min = glm::min(chunk.min, v.position);
      chunk.max = glm::max(chunk.max, v.position);
    }
    sorted.insert(sorted.end(), list.begin(), list.end());
    chunks.push_back(chunk);
  }
  vertices = std::move(sorted);
  return chunks;
}

void PiecesOf(const LitBatch& batch, std::vector<GeometryChunk>& out) {
  out.clear();
  const std::vector<LitVertex>& vertices = batch.vertices();
  int first = 0;
  for (int end : batch.pieceEnds()) {
    GeometryChunk piece{first, end - first, vertices[static_cast<std::size_t>(first)].position, vertices[static_cast<std::size_t>(first)].position};
    for (int i = first; i < end; ++i) {
      piece.min = glm::min(piece.min, vertices[static_cast<std::size_t>(i)].position);
      piece.max = glm::max(piece.max, vertices[static_cast<std::size_t>(i)].position);
    }
    out.push_back(piece);
    first = end;
  }
  const int total = static_cast<int>(vertices.size());
  // Ends 6 and 18 of 24 vertices leave 18 to 23 here; their box is not measured, so always must be
  // set to spare them the view test.
  if (first < total) out.push_back({first, total - first, Vector3(0), Vector3(0), true});
}

void ChunksInView(const std::vector<GeometryChunk>& chunks, const glm::mat4& viewProjection, const Vector3& eye, bool castersOnly,
                  float detailReach, std::vector<const GeometryChunk*>& out) {
  auto distance = [&eye](const GeometryChunk* c) {
    if (c->always) return 1e30f;  // the ground and the sea, behind everything else
    // The nearest point of the box, so an eye inside gives 0; the result is squared, hence the
    // squared detailReach below.
    const Vector3 nearest = glm::clamp(eye, c->min, c->max);
    return glm::dot(nearest - eye, nearest - eye);
  };
  out.clear();
  for (const GeometryChunk& c : chunks) {
    if ((castersOnly && !c.casts) || (!c.always && !BoxInView(viewProjection, c.min, c.max))) continue;
    if (c.detail && distance(&c) > detailReach * detailReach) continue;
    out.push_back(&c);
  }
  std::sort(out.begin(), out.end(), [&](const GeometryChunk* a, const GeometryChunk* b) { return distance(a) < distance(b); });
}

// Rejects a box only when all eight corners lie beyond the same plane: five off the left and three
// off the right still pass, since the box may span the screen.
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
