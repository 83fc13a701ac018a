#pragma once
// Built navigation meshes kept on disk, so that a scene whose walkable geometry has not changed
// gets its mesh at once instead of after a Recast build. Each scene has one file, stamped with a
// fingerprint of the geometry and the build settings: a changed city, or a file of another format,
// is simply built again (and the file replaced). Writes go to a temporary file that is renamed
// over the old one, so a crash leaves either the old file or the new.
//
// The file is outside input: a disk, a copy or a hand can damage it. It ends in a checksum of all
// the bytes before it, and every count and offset in it, down to each index inside a tile, is
// checked against the file's size and the tile's own counts before Detour is handed a byte, as
// Detour trusts tile data completely. A file that fails is set aside (as "<file>.damaged") with one
// warning, and the mesh is built again.
#include <cstdint>
#include <span>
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

  // What a kept file's bytes hold: the entry (Read), a file of another city or format (Stale), or
  // a file that is not whole (Damaged, with why).
  enum class Verdict { Read, Stale, Damaged };
  static Verdict Parse(std::span<const unsigned char> bytes, std::uint64_t fingerprint, Entry& out, std::string& why);
  // The bytes of the file that keeps the entry, its checksum last.
  static std::vector<unsigned char> Serialize(std::uint64_t fingerprint, const Entry& entry);
  // Why Detour could not safely add the tile to a mesh made with params; empty when it can.
  static std::string CheckTile(std::span<const unsigned char> tile, const dtNavMeshParams& params);

  // FNV-1a over raw bytes, chained: the fingerprint of a geometry is built from its arrays.
  static std::uint64_t Hash(const void* bytes, std::size_t size, std::uint64_t seed = 14695981039346656037ull);
};
