#pragma once
// Built navigation meshes kept on disk, so that a scene whose walkable geometry has not changed
// gets its mesh at once instead of after a Recast build. Each scene has one file, stamped with a
// fingerprint of the geometry and the build settings: a changed city, or a file that is damaged
// or from another format, is simply built again (and the file replaced). Writes go to a temporary
// file that is renamed over the old one, so a crash leaves either the old file or the new.
#include <cstdint>
#include <string>
#include <vector>

#include <DetourNavMesh.h>

class NavMeshCache {
 public:
  struct Tile {
    std::vector<unsigned char> data;  // as dtCreateNavMeshData made it
    int polygons = 0;
  };
  struct Entry {
    dtNavMeshParams params{};
    std::vector<Tile> tiles;
  };

  // Where the files live; empty keeps nothing (tests and benchmarks build every time).
  static inline std::string directory;

  // The entry stored for the scene, when its fingerprint matches and it reads whole.
  static bool Load(const std::string& sceneName, std::uint64_t fingerprint, Entry& out);
  // Keeps the entry for the scene; a failure to write is logged once and costs only the next build.
  static void Store(const std::string& sceneName, std::uint64_t fingerprint, const Entry& entry);

  // FNV-1a over raw bytes, chained: the fingerprint of a geometry is built from its arrays.
  static std::uint64_t Hash(const void* bytes, std::size_t size, std::uint64_t seed = 14695981039346656037ull);
};
