/*
 * Turns a scene's enabled colliders into a tiled Detour navigation mesh, or reads back one kept
 * for the same fingerprint. Gather flattens the colliders into one world-space triangle list,
 * which stays unchanged from then on, so the tile threads share it without locks. BuildEntry lays
 * a grid over it and BuildTiles runs the Recast steps per tile, from rasterizing to Detour tile
 * data. Assemble turns an entry, fresh or cached, into the live mesh, so both routes end in the
 * same code. Failure reaches the caller as a null mesh with the reason in the result's error text.
 */
#include "platform/navigation/nav_mesh_builder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <thread>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_cache.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigid_body.h"

namespace {
constexpr float kCellSize = 0.3f;    // a little over half the agent radius, as Recast advises
constexpr float kCellHeight = 0.2f;
constexpr int kTileCells = 64;       // 19.2 m tiles: small enough that a city builds in parallel
constexpr int kVertsPerPoly = 6;
constexpr int kMaxTileBits = 14;     // a 32-bit polygon reference keeps 22 bits for tile and polygon

// A water triangle's footprint and the height range above it that is no ground.
struct WaterPrism {
  float vertices[9];
  float minY, maxY;
};

// Triangle t owns triangles[3t..3t+2], areas[t] and bounds[4t..4t+3], so the three arrays must
// grow together; areas.size() serves as the triangle count throughout.
struct Geometry {
  std::vector<float> vertices;          // x, y, z
  std::vector<int> triangles;           // three vertex indices each
  std::vector<unsigned char> areas;     // per triangle: walkable or not
  std::vector<float> bounds;            // per triangle: min x, min z, max x, max z
  std::vector<WaterPrism> water;
  float min[3] = {0, 0, 0}, max[3] = {0, 0, 0};
};

// The data block comes from Detour's allocator and belongs to whoever holds this struct; there is
// no destructor, so BuildEntry frees it with dtFree. Null data marks a tile that adds nothing to
// the mesh.
struct TileData {
  unsigned char* data = nullptr;
  int size = 0;
  int polygons = 0;
};

// A collider that a dynamic body carries moves: it is no ground to plan on.
bool OnMovingBody(const Collider& collider) {
  const Rigidbody* body = collider.attachedRigidbody();
  return body != nullptr && !body->isKinematic();
}

// The vertices must already be in g, and none may be added while va, vb and vc point into the
// array, since growth would move it. A rejected triangle returns before any of the parallel arrays
// is touched, which keeps them aligned.
void AddTriangle(Geometry& g, int a, int b, int c, bool water) {
  const float* va = &g.vertices[3 * a];
  const float* vb = &g.vertices[3 * b];
  const float* vc = &g.vertices[3 * c];
  const Vector3 e0(vb[0] - va[0], vb[1] - va[1], vb[2] - va[2]);
  const Vector3 e1(vc[0] - va[0], vc[1] - va[1], vc[2] - va[2]);
  const Vector3 normal = glm::cross(e0, e1);
  const float length = glm::length(normal);
  if (length < 1e-9f) return;  // degenerate
  // Either winding counts: a single-sided ground plane is ground whichever way it was modelled.
  const bool flat = std::fabs(normal.y) / length >= std::cos(glm::radians(NavMesh::kAgentMaxSlope));
  // Steep and water triangles are kept with the null area rather than dropped: they still have to
  // block the space they fill and limit the headroom below them.
  g.triangles.insert(g.triangles.end(), {a, b, c});
  g.areas.push_back(flat && !water ? RC_WALKABLE_AREA : RC_NULL_AREA);
  g.bounds.insert(g.bounds.end(), {std::min({va[0], vb[0], vc[0]}), std::min({va[2], vb[2], vc[2]}),
                                   std::max({va[0], vb[0], vc[0]}), std::max({va[2], vb[2], vc[2]})});
}

// Water keeps agents out of everything between its bottom and a step above its top, which also
// covers ground that lies level with the water surface (rasterized spans of both would merge).
void AddWaterPrisms(Geometry& g, std::size_t firstTriangle) {
  // The height range is taken over the whole collider first, so each of its prisms spans the full
  // depth of the water and not just the height of its own triangle. With no triangles from
  // firstTriangle on, the second loop does nothing and the infinities are never used.
  float minY = INFINITY, maxY = -INFINITY;
  for (std::size_t t = firstTriangle; t < g.areas.size(); ++t) {
    for (int k = 0; k < 3; ++k) {
      const float y = g.vertices[3 * g.triangles[3 * t + k] + 1];
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  for (std::size_t t = firstTriangle; t < g.areas.size(); ++t) {
    const float* b = &g.bounds[4 * t];
    if (b[2] - b[0] < 1e-4f || b[3] - b[1] < 1e-4f) continue;  // an upright face has no footprint
    WaterPrism prism{};
    for (int k = 0; k < 3; ++k) std::memcpy(&prism.vertices[3 * k], &g.vertices[3 * g.triangles[3 * t + k]], 3 * sizeof(float));
    // Water between y = -1 and y = 0 gives a prism from -1.2 to 0.6: one cell lower, against
    // rounding to cells, and one climb height higher.
    prism.minY = minY - kCellHeight;
    prism.maxY = maxY + NavMesh::kAgentMaxClimb;
    g.water.push_back(prism);
  }
}

int AddVertex(Geometry& g, const Vector3& p) {
  g.vertices.insert(g.vertices.end(), {p.x, p.y, p.z});
  return static_cast<int>(g.vertices.size() / 3) - 1;
}

void AddBox(Geometry& g, const BoxCollider& box, bool water) {
  const Transform* t = box.transform();
  const Vector3 half = box.size * 0.5f;
  int corner[8];
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i choose the side in x, y and z, so corner 5 (binary 101) is +x, -y, +z.
    // The face table below relies on this numbering.
    const Vector3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
    corner[i] = AddVertex(g, t->TransformPoint(box.center + half * sign));
  }
  // Each row walks round one face, so that its first and third corners form a diagonal: {0, 1, 3,
  // 2} splits into triangles 0-1-3 and 0-3-2. Listing neighbours in another order would leave part
  // of the face uncovered.
  static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (const auto& f : kFaces) {
    AddTriangle(g, corner[f[0]], corner[f[1]], corner[f[2]], water);
    AddTriangle(g, corner[f[0]], corner[f[2]], corner[f[3]], water);
  }
}

void AddMesh(Geometry& g, const MeshCollider& mesh, bool water) {
  const Transform* t = mesh.transform();
  // The collider's indices count from its own first vertex; this offset moves them to where its
  // vertices land in the shared array. They are checked against the local count before it is
  // added.
  const int first = static_cast<int>(g.vertices.size() / 3);
  for (const Vector3& v : mesh.vertices) AddVertex(g, t->TransformPoint(v));
  const int count = static_cast<int>(mesh.vertices.size());
  for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
    const int a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;  // bad index
    AddTriangle(g, first + a, first + b, first + c, water);
  }
}

Geometry Gather(const Scene& scene) {
  Geometry g;
  for (const auto& object : scene.objects()) {
    if (object->destroying() || !object->activeInHierarchy()) continue;
    const bool water = object->tag == "Water";
    for (const auto& component : object->components()) {
      const auto* collider = dynamic_cast<const Collider*>(component.get());
      if (collider == nullptr || collider->isTrigger || !collider->enabled() || OnMovingBody(*collider)) continue;
      // Remembers where this collider's triangles begin, so that AddWaterPrisms measures this body
      // of water alone and not ground or other water gathered earlier.
      const std::size_t first = g.areas.size();
      if (const auto* box = dynamic_cast<const BoxCollider*>(collider)) AddBox(g, *box, water);
      else if (const auto* mesh = dynamic_cast<const MeshCollider*>(collider)) AddMesh(g, *mesh, water);
      if (water) AddWaterPrisms(g, first);
    }
  }
  if (!g.vertices.empty()) rcCalcBounds(g.vertices.data(), static_cast<int>(g.vertices.size() / 3), g.min, g.max);
  return g;
}

rcConfig TileConfig(const Geometry& g, int tileCells) {
  rcConfig c{};
  c.cs = kCellSize;
  c.ch = kCellHeight;
  c.walkableSlopeAngle = NavMesh::kAgentMaxSlope;
  // Recast takes these limits in whole cells. Height and radius round up and climb rounds down, so
  // rounding never lets an agent through a tighter gap or up a higher step: 2 m becomes 10 cells,
  // 0.6 m becomes 3, and 0.5 m becomes 2.
  c.walkableHeight = static_cast<int>(std::ceil(NavMesh::kAgentHeight / c.ch));
  c.walkableClimb = static_cast<int>(std::floor(NavMesh::kAgentMaxClimb / c.ch));
  c.walkableRadius = static_cast<int>(std::ceil(NavMesh::kAgentRadius / c.cs));
  c.maxEdgeLen = static_cast<int>(12.0f / c.cs);
  c.maxSimplificationError = 1.3f;
  // Both areas are in cells of 0.09 square metres: an isolated region under 64 cells (5.76 square
  // metres) is discarded, and one under 400 (36 square metres) is merged into a neighbour where
  // possible.
  c.minRegionArea = 8 * 8;
  c.mergeRegionArea = 20 * 20;
  c.maxVertsPerPoly = kVertsPerPoly;
  c.tileSize = tileCells;
  // The border lets a tile see geometry just past its edge, so erosion and regions there agree
  // with the next tile's and the two can be linked. With a radius of 2 cells it is 5, making a
  // 64-cell tile 74 cells wide while it is built.
  c.borderSize = c.walkableRadius + 3;
  c.width = c.height = tileCells + 2 * c.borderSize;
  c.detailSampleDist = 6.0f * c.cs;
  c.detailSampleMaxError = 1.0f * c.ch;
  // Only the height range is set here, and it is the same for each tile; BuildTile fills in x and
  // z.
  c.bmin[1] = g.min[1];
  c.bmax[1] = g.max[1];
  return c;
}

// Recast's pieces of one tile, freed together whichever step fails.
struct TileScratch {
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* compact = rcAllocCompactHeightfield();
  rcContourSet* contours = rcAllocContourSet();
  rcPolyMesh* polys = rcAllocPolyMesh();
  rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
  TileScratch() = default;
  // A copy would free the same Recast objects a second time.
  TileScratch(const TileScratch&) = delete;
  TileScratch& operator=(const TileScratch&) = delete;
  ~TileScratch() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polys);
    rcFreePolyMeshDetail(detail);
  }
  bool allocated() const { return solid && compact && contours && polys && detail; }
};

// The two layouts differ: triangle bounds hold x and z only, so their index 1 is compared with
// index 2 of the tile's bounds. Touching counts as overlap, so a triangle on a tile edge goes to
// both sides.
bool Overlaps(const float* triangleBounds, const float* bmin, const float* bmax) {
  return triangleBounds[0] <= bmax[0] && triangleBounds[2] >= bmin[0] && triangleBounds[1] <= bmax[2] &&
         triangleBounds[3] >= bmin[2];
}

bool Rasterize(rcContext& ctx, const Geometry& g, rcConfig& c, rcHeightfield& solid) {
  if (!rcCreateHeightfield(&ctx, solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) return false;
  const std::size_t count = g.areas.size();
  for (std::size_t t = 0; t < count; ++t) {
    if (!Overlaps(&g.bounds[4 * t], c.bmin, c.bmax)) continue;
    const int* tri = &g.triangles[3 * t];
    if (!rcRasterizeTriangle(&ctx, &g.vertices[3 * tri[0]], &g.vertices[3 * tri[1]], &g.vertices[3 * tri[2]], g.areas[t],
                             solid, c.walkableClimb)) {
      return false;
    }
  }
  // The order matters: this filter can make spans walkable again, such as kerbs and stair edges
  // within climb height, and would undo the ledge filter if it ran after it.
  rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, solid);
  rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, solid);
  rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, solid);
  return true;
}

bool Partition(rcContext& ctx, const Geometry& g, const rcConfig& c, TileScratch& s) {
  if (!rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *s.solid, *s.compact)) return false;
  for (const WaterPrism& w : g.water) {
    rcMarkConvexPolyArea(&ctx, w.vertices, 3, w.minY, w.maxY, RC_NULL_AREA, *s.compact);
  }
  // After the water is marked, so agents keep their radius from the shore too.
  if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *s.compact)) return false;
  // Watershed partitioning in rcBuildRegions grows regions from this distance field, so it has to
  // be computed after the last change to the walkable areas.
  if (!rcBuildDistanceField(&ctx, *s.compact)) return false;
  return rcBuildRegions(&ctx, *s.compact, c.borderSize, c.minRegionArea, c.mergeRegionArea);
}

// The config is taken by value because each call writes its own bounds into it while other threads
// build other tiles. With the world starting at x = 0, tile 1 covers 19.2 to 38.4 m and is built
// from 17.7 to 39.9 m, 1.5 m of border on each side. A tile without ground, or one where a step
// fails, comes back with null data.
TileData BuildTile(rcContext& ctx, const Geometry& g, rcConfig c, int tx, int ty) {
  const float tileWidth = static_cast<float>(c.tileSize) * c.cs;
  const float border = static_cast<float>(c.borderSize) * c.cs;
  c.bmin[0] = g.min[0] + static_cast<float>(tx) * tileWidth - border;
  c.bmin[2] = g.min[2] + static_cast<float>(ty) * tileWidth - border;
  c.bmax[0] = g.min[0] + static_cast<float>(tx + 1) * tileWidth + border;
  c.bmax[2] = g.min[2] + static_cast<float>(ty + 1) * tileWidth + border;

  TileScratch s;
  if (!s.allocated() || !Rasterize(ctx, g, c, *s.solid) || !Partition(ctx, g, c, s)) return {};
  if (!rcBuildContours(&ctx, *s.compact, c.maxSimplificationError, c.maxEdgeLen, *s.contours) || s.contours->nconts == 0) return {};
  if (!rcBuildPolyMesh(&ctx, *s.contours, c.maxVertsPerPoly, *s.polys) || s.polys->npolys == 0) return {};
  if (!rcBuildPolyMeshDetail(&ctx, *s.polys, *s.compact, c.detailSampleDist, c.detailSampleMaxError, *s.detail)) return {};
  if (s.polys->nverts >= 0xffff) return {};  // Detour tiles index vertices with 16 bits

  rcPolyMesh& pm = *s.polys;
  // The query filter set in NavMesh::Build includes kWalkFlag alone, so a polygon left with flag 0
  // can't be entered by a path.
  for (int i = 0; i < pm.npolys; ++i) pm.flags[i] = pm.areas[i] == RC_WALKABLE_AREA ? NavWorld::kWalkFlag : 0;
  // These parameters only borrow the scratch arrays. dtCreateNavMeshData copies them into one
  // block of its own, so the scratch may be freed on return.
  dtNavMeshCreateParams p{};
  p.verts = pm.verts;
  p.vertCount = pm.nverts;
  p.polys = pm.polys;
  p.polyAreas = pm.areas;
  p.polyFlags = pm.flags;
  p.polyCount = pm.npolys;
  p.nvp = pm.nvp;
  p.detailMeshes = s.detail->meshes;
  p.detailVerts = s.detail->verts;
  p.detailVertsCount = s.detail->nverts;
  p.detailTris = s.detail->tris;
  p.detailTriCount = s.detail->ntris;
  // Detour wants these three in metres, unlike the cell counts in the Recast config.
  p.walkableHeight = NavMesh::kAgentHeight;
  p.walkableRadius = NavMesh::kAgentRadius;
  p.walkableClimb = NavMesh::kAgentMaxClimb;
  p.tileX = tx;
  p.tileY = ty;
  rcVcopy(p.bmin, pm.bmin);
  rcVcopy(p.bmax, pm.bmax);
  p.cs = c.cs;
  p.ch = c.ch;
  p.buildBvTree = true;
  TileData tile;
  if (!dtCreateNavMeshData(&p, &tile.data, &tile.size)) return {};
  tile.polygons = pm.npolys;
  return tile;
}

// Gives the bits needed to number that many items: 1 gives 0, 5 gives 3 and 16384 gives 14.
int Log2Ceil(int value) {
  int bits = 0;
  while ((1 << bits) < value) ++bits;
  return bits;
}

std::vector<TileData> BuildTiles(const Geometry& g, const rcConfig& config, int columns, int rows) {
  // Sized up front, so each thread writes to its own slot without a lock and the tile order
  // doesn't depend on which thread finishes first.
  std::vector<TileData> tiles(static_cast<std::size_t>(columns * rows));
  std::atomic<int> next{0};
  auto work = [&] {
    rcContext ctx(false);
    // Each thread claims the next free index until none is left, so slow tiles don't hold up the
    // others. Tiles are numbered row by row: with 3 columns, index 7 is column 1, row 2.
    for (int i = next++; i < columns * rows; i = next++) tiles[i] = BuildTile(ctx, g, config, i % columns, i / columns);
  };
  // hardware_concurrency may return 0, which becomes 1. The calling thread does a share of the
  // work, so one thread fewer is started.
  const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::min(8, columns * rows));
  std::vector<std::thread> workers;
  for (int i = 1; i < threads; ++i) workers.emplace_back(work);
  work();
  for (auto& w : workers) w.join();
  return tiles;
}

// What the mesh is made from: the gathered geometry and every setting of the build, so that a kept
// mesh is used only for the same city built the same way.
std::uint64_t Fingerprint(const Geometry& g) {
  const float settings[] = {kCellSize, kCellHeight, static_cast<float>(kTileCells), static_cast<float>(kVertsPerPoly),
                            NavMesh::kAgentRadius, NavMesh::kAgentHeight, NavMesh::kAgentMaxClimb, NavMesh::kAgentMaxSlope};
  // Each call carries the previous hash on, so the result depends on all the arrays and their
  // order. The triangle bounds are left out because they follow from the vertices and triangles.
  std::uint64_t h = NavMeshCache::Hash(settings, sizeof settings);
  h = NavMeshCache::Hash(g.vertices.data(), g.vertices.size() * sizeof(float), h);
  h = NavMeshCache::Hash(g.triangles.data(), g.triangles.size() * sizeof(int), h);
  h = NavMeshCache::Hash(g.areas.data(), g.areas.size(), h);
  h = NavMeshCache::Hash(g.water.data(), g.water.size() * sizeof(WaterPrism), h);
  return h;
}

// Builds every tile with Recast: the mesh's parameters and the tiles' data.
NavMeshCache::Entry BuildEntry(const Geometry& g) {
  // Wider tiles for a very large world, so that tile and polygon fit the polygon reference.
  int tileCells = kTileCells;
  int columns = 0, rows = 0;
  // A world 3000 m square needs 157 x 157 = 24649 tiles at 19.2 m, which takes 15 bits; doubling
  // to 38.4 m gives 79 x 79 = 6241, which fits in 13.
  for (;; tileCells *= 2) {
    const float width = static_cast<float>(tileCells) * kCellSize;
    columns = std::max(1, static_cast<int>(std::ceil((g.max[0] - g.min[0]) / width)));
    rows = std::max(1, static_cast<int>(std::ceil((g.max[2] - g.min[2]) / width)));
    if (Log2Ceil(columns * rows) <= kMaxTileBits) break;
  }
  const rcConfig config = TileConfig(g, tileCells);
  NavMeshCache::Entry entry;
  rcVcopy(entry.params.orig, g.min);
  entry.params.tileWidth = entry.params.tileHeight = static_cast<float>(tileCells) * kCellSize;
  entry.params.maxTiles = columns * rows;
  // The bits the tile number doesn't use go to polygons: 6241 tiles take 13 of the 22, leaving 9,
  // or 512 polygons per tile. Detour's init refuses parameters that need more.
  entry.params.maxPolys = 1 << (22 - Log2Ceil(columns * rows));
  for (TileData& tile : BuildTiles(g, config, columns, rows)) {
    if (tile.data == nullptr) continue;
    // Copied into a vector so that the entry can be both assembled and stored; Detour's own block
    // is then released with its matching dtFree.
    entry.tiles.push_back({std::vector<unsigned char>(tile.data, tile.data + tile.size), tile.polygons});
    dtFree(tile.data);
  }
  return entry;
}

// The Detour mesh of the entry; each tile gets its own copy, which the mesh frees.
void Assemble(const NavMeshCache::Entry& entry, NavMeshBuilder::Result& result) {
  result.mesh.reset(dtAllocNavMesh());
  if (!result.mesh || dtStatusFailed(result.mesh->init(&entry.params))) {
    result.error = "out of memory for the navigation mesh";
    result.mesh.reset();
    return;
  }
  for (const NavMeshCache::Tile& tile : entry.tiles) {
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.data.size()), DT_ALLOC_PERM));
    if (data == nullptr) continue;
    std::memcpy(data, tile.data.data(), tile.data.size());
    // With DT_TILE_FREE_DATA the mesh takes over the block only if addTile succeeds; after a
    // failure it is still ours to free.
    if (dtStatusFailed(result.mesh->addTile(data, static_cast<int>(tile.data.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(data);
      continue;
    }
    // Counts the tiles actually added, not those in the entry. NavMesh::Build sizes its search
    // node pool from the polygon total.
    ++result.tiles;
    result.polygons += tile.polygons;
  }
  if (result.polygons == 0) {
    result.error = "no walkable geometry (no surface an agent of radius 0.5 m and height 2 m can stand on)";
    result.mesh.reset();
  }
}
}  // namespace

NavMeshBuilder::Result NavMeshBuilder::Build(const Scene& scene) {
  Result result;
  const Geometry g = Gather(scene);
  if (g.areas.empty()) {
    result.error = "no walkable geometry (no enabled box or mesh collider outside triggers and moving bodies)";
    return result;
  }
  // The geometry has to be gathered even when a kept mesh exists, since the fingerprint that
  // identifies it is computed from the geometry.
  const std::uint64_t fingerprint = Fingerprint(g);
  NavMeshCache::Entry entry;
  if (NavMeshCache::Load(scene.name(), fingerprint, entry)) {
    Assemble(entry, result);
    result.fromCache = true;
    if (result.mesh) return result;
    // Assemble adds to the counts and leaves an earlier error in place, so the second attempt must
    // start from an empty result.
    result = {};  // a kept mesh that Detour refuses (another version): build it anew
  }
  entry = BuildEntry(g);
  Assemble(entry, result);
  // Stored only when a mesh came out, so a failed build is tried again next time instead of being
  // read back.
  if (result.mesh) NavMeshCache::Store(scene.name(), fingerprint, entry);
  return result;
}
