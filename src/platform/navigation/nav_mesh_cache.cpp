/*
 * Keeps each scene's mesh in a binary file: magic, format, fingerprint, mesh parameters, tile
 * count, then size, polygon count and bytes for each tile. Load reads the fields in the order
 * Store writes them, so a layout change must be made in both, with kFormat raised to turn old
 * files away. Values are written as they lie in memory, so a file suits only builds with the same
 * byte order and struct layout.
 */
#include "platform/navigation/nav_mesh_cache.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/log/debug.h"

namespace {
constexpr char kMagic[4] = {'B', 'K', 'N', 'M'};
constexpr std::uint32_t kFormat = 1;
constexpr std::uint32_t kMaxTiles = 1u << 16;
constexpr std::uint32_t kMaxTileBytes = 64u << 20;

std::filesystem::path FileOf(const std::string& sceneName) {
  std::string safe;
  // isalnum is undefined for negative values, hence the cast. "Old Town" becomes
  // navmesh-Old_Town.bin.
  for (const char c : sceneName) safe += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return std::filesystem::path(NavMeshCache::directory) / ("navmesh-" + safe + ".bin");
}

template <class T>
bool Read(std::istream& in, T& value) {
  return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof value));
}

template <class T>
void Write(std::ostream& out, const T& value) {
  out.write(reinterpret_cast<const char*>(&value), sizeof value);
}
}  // namespace

std::uint64_t NavMeshCache::Hash(const void* bytes, std::size_t size, std::uint64_t seed) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  // A zero size returns the seed unchanged; passing one call's result as the next seed chains
  // arrays, and their order matters.
  for (std::size_t i = 0; i < size; ++i) seed = (seed ^ p[i]) * 1099511628211ull;
  return seed;
}

bool NavMeshCache::Load(const std::string& sceneName, std::uint64_t fingerprint, Entry& out) {
  if (directory.empty()) return false;
  std::ifstream in(FileOf(sceneName), std::ios::binary);
  if (!in) return false;
  char magic[4];
  std::uint32_t format = 0, count = 0;
  std::uint64_t stored = 0;
  // The header is checked before any tile is allocated. out.params may already be overwritten when
  // this fails, so callers use out only on true.
  if (!in.read(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0 || !Read(in, format) ||
      format != kFormat || !Read(in, stored) || stored != fingerprint || !Read(in, out.params) || !Read(in, count) ||
      count > kMaxTiles) {
    return false;
  }
  out.tiles.assign(count, {});
  for (Tile& tile : out.tiles) {
    std::uint32_t size = 0;
    // The limit is tested before the resize, so a damaged length cannot ask for more than 64 MiB.
    if (!Read(in, size) || size > kMaxTileBytes || !Read(in, tile.polygons)) return false;
    tile.data.resize(size);
    if (!in.read(reinterpret_cast<char*>(tile.data.data()), size)) return false;
  }
  return true;
}

void NavMeshCache::Store(const std::string& sceneName, std::uint64_t fingerprint, const Entry& entry) {
  if (directory.empty()) return;
  const std::filesystem::path file = FileOf(sceneName);
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  {
    // The block closes the stream before the rename, which Windows can refuse for an open file.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(kMagic, sizeof kMagic);
    Write(out, kFormat);
    Write(out, fingerprint);
    Write(out, entry.params);
    Write(out, static_cast<std::uint32_t>(entry.tiles.size()));
    for (const Tile& tile : entry.tiles) {
      Write(out, static_cast<std::uint32_t>(tile.data.size()));
      Write(out, tile.polygons);
      out.write(reinterpret_cast<const char*>(tile.data.data()), static_cast<std::streamsize>(tile.data.size()));
    }
    // A failed open or write leaves the stream in a failed state, so this one test covers them
    // all.
    if (!out.flush()) ec = std::make_error_code(std::errc::io_error);
  }
  if (!ec) std::filesystem::rename(temporary, file, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    Debug::LogWarning("The navigation mesh of scene '" + sceneName + "' could not be kept in " + file.string() +
                      "; it is built again at the next start");
  }
}
