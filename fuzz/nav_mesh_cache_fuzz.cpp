// A kept navigation-mesh file of any bytes, as the disk hands it back: either the loader refuses it
// or Detour takes every tile it passed and finds paths on them without reading outside a tile.
// Each input is tried as it is and once more with its checksum made right, so that the checks
// behind the checksum are fuzzed too.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstring>
#include <memory>
#include <vector>

#include "fuzz_quiet.h"
#include "platform/navigation/nav_mesh_cache.h"

namespace {
struct MeshFree {
  void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
struct QueryFree {
  void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

// Walks what Detour built from the tiles: the nearest polygon to each tile's centre, and a path
// from the first tile's to each other's, which reads links, detail meshes and bounding volumes.
void Walk(const dtNavMesh& mesh, const NavMeshCache::Entry& entry) {
  std::unique_ptr<dtNavMeshQuery, QueryFree> query(dtAllocNavMeshQuery());
  if (!query || dtStatusFailed(query->init(&mesh, 256))) return;
  dtQueryFilter filter;
  const float extents[3] = {2, 4, 2};
  dtPolyRef start = 0;
  float startPoint[3] = {0, 0, 0};
  for (const NavMeshCache::Tile& tile : entry.tiles) {
    dtMeshHeader header;
    std::memcpy(&header, tile.data.data(), sizeof header);
    const float centre[3] = {(header.bmin[0] + header.bmax[0]) / 2, (header.bmin[1] + header.bmax[1]) / 2,
                             (header.bmin[2] + header.bmax[2]) / 2};
    dtPolyRef ref = 0;
    float nearest[3];
    query->findNearestPoly(centre, extents, &filter, &ref, nearest);
    if (ref == 0) continue;
    if (start == 0) {
      start = ref;
      std::memcpy(startPoint, nearest, sizeof nearest);
      continue;
    }
    dtPolyRef path[64];
    int count = 0;
    query->findPath(start, ref, startPoint, nearest, &filter, path, &count, 64);
  }
}

void Try(const std::vector<unsigned char>& bytes) {
  std::uint64_t fingerprint = 0;  // the file's own, so that a file of any city is read
  if (bytes.size() >= 16) std::memcpy(&fingerprint, bytes.data() + 8, sizeof fingerprint);
  NavMeshCache::Entry entry;
  std::string why;
  if (NavMeshCache::Parse(bytes, fingerprint, entry, why) != NavMeshCache::Verdict::Read) return;
  std::unique_ptr<dtNavMesh, MeshFree> mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(&entry.params))) return;
  for (const NavMeshCache::Tile& tile : entry.tiles) {
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.data.size()), DT_ALLOC_PERM));
    std::memcpy(data, tile.data.data(), tile.data.size());
    if (dtStatusFailed(mesh->addTile(data, static_cast<int>(tile.data.size()), DT_TILE_FREE_DATA, 0, nullptr))) dtFree(data);
  }
  Walk(*mesh, entry);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzStart();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<unsigned char> bytes(data, data + size);
  Try(bytes);
  if (bytes.size() < sizeof(std::uint64_t)) return 0;
  const std::uint64_t sum = NavMeshCache::Hash(bytes.data(), bytes.size() - sizeof sum);
  std::memcpy(bytes.data() + bytes.size() - sizeof sum, &sum, sizeof sum);
  Try(bytes);
  return 0;
}
