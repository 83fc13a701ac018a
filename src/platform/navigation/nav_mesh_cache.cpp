/*
 * Writes a scene's mesh tiles to one binary file and reads them back, refusing whatever does not
 * hold together. Store turns an entry into bytes through Serialize; Load hands the file's bytes to
 * Parse, which works from the outside in: magic, format, checksum, fingerprint, mesh settings,
 * then the tiles one by one through CheckTile. Each check relies on the ones before it, so their
 * order matters. The checks return a reason as text, and an empty string means passed. The only
 * shared state is the directory, which has to be set before Load or Store does anything.
 */
#include "platform/navigation/nav_mesh_cache.h"

#include <cctype>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/log/debug.h"

namespace {
constexpr char kMagic[4] = {'B', 'K', 'N', 'M'};
constexpr std::uint32_t kFormat = 2;  // a checksum ends the file
// Known only so that Parse can call such a file stale, which leaves it in place to be overwritten,
// rather than damaged.
constexpr std::uint32_t kFormatWithoutChecksum = 1;
constexpr std::uint32_t kMaxTiles = 1u << 16;
constexpr std::uint32_t kMaxTileBytes = 64u << 20;
constexpr std::uintmax_t kMaxFileBytes = 256u << 20;  // far above any city's; a larger file is not ours
constexpr int kMaxPolysPerTile = 1 << 22;             // what a 32-bit polygon reference leaves room for
constexpr std::size_t kChecksumBytes = sizeof(std::uint64_t);

// Anything but a letter or digit becomes an underscore, so a separator in a scene's name cannot
// lead out of the directory: "Old Town/2" gives navmesh-Old_Town_2.bin. The cast is needed because
// isalnum is undefined for a negative char.
std::filesystem::path FileOf(const std::string& sceneName) {
  std::string safe;
  for (const char c : sceneName) safe += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return std::filesystem::path(NavMeshCache::directory) / ("navmesh-" + safe + ".bin");
}

void Append(std::vector<unsigned char>& out, const void* bytes, std::size_t size) {
  // Grown, then copied into: GCC 12 at -O3 takes an insert at the end of an empty vector for an
  // overflow and stops the Release build.
  const std::size_t at = out.size();
  out.resize(at + size);
  // An empty vector may hand over a null pointer, which memcpy must not be given even for zero
  // bytes.
  if (size > 0) std::memcpy(out.data() + at, bytes, size);
}

// Writes the value just as it lies in memory, so T must be a plain struct or number without
// pointers, and the file follows this machine's byte order and struct layout.
template <class T>
void Append(std::vector<unsigned char>& out, const T& value) {
  Append(out, &value, sizeof value);
}

// Reads the file's fields in order, never past its end.
class Reader {
 public:
  // Holds a view, not a copy: the bytes must outlive the reader.
  explicit Reader(std::span<const unsigned char> bytes) : bytes_(bytes) {}
  // A read that does not fit changes neither the value nor the position. For an array such as
  // Parse's magic, T is the whole array, so all four bytes are read at once.
  template <class T>
  bool Read(T& value) {
    if (left() < sizeof value) return false;
    std::memcpy(&value, bytes_.data() + at_, sizeof value);
    at_ += sizeof value;
    return true;
  }
  // The size comes from the file, so it is compared with what is left before anything is allocated
  // for it.
  bool Read(std::vector<unsigned char>& out, std::size_t size) {
    if (left() < size) return false;
    out.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + size));
    at_ += size;
    return true;
  }
  // Cannot wrap below zero, since both reads move at_ only after checking that the bytes are
  // there.
  std::size_t left() const { return bytes_.size() - at_; }

 private:
  std::span<const unsigned char> bytes_;
  std::size_t at_ = 0;
};

// A struct of the tile at a byte offset; tile bytes need not be aligned for it.
template <class T>
T At(std::span<const unsigned char> tile, std::uint64_t offset) {
  // Nothing is checked here: the caller must know that the offset plus the size of T lies within
  // the tile.
  T value;
  std::memcpy(&value, tile.data() + offset, sizeof value);
  return value;
}

// Rounds up to a multiple of four: 5 becomes 8, and 8 stays 8.
std::uint64_t Align4(std::uint64_t size) { return (size + 3) & ~std::uint64_t{3}; }

// Coordinates and sizes within a million metres, far beyond any city: a square of one still fits a
// float, so no distance Detour takes between them is infinite (an infinite or undefined distance
// leaves its search for the closest edge with none, which it then reads).
constexpr float kMaxCoordinate = 1e6f;

bool Bounded(const float* values, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too.
    if (!(std::fabs(values[i]) <= kMaxCoordinate)) return false;
  }
  return true;
}

// Where each array of a tile starts, in Detour's layout (dtNavMesh::addTile), and the tile's size.
struct TileLayout {
  std::uint64_t verts, polys, links, detailMeshes, detailVerts, detailTris, bvTree, offMesh, end;
};

// Call it only with counts that passed CheckHeader: a negative one would turn into a huge unsigned
// number here. Each array starts where the one before it ends, rounded up to four bytes, so the
// order of these lines is the format itself.
TileLayout LayoutOf(const dtMeshHeader& h) {
  TileLayout l{};
  l.verts = Align4(sizeof(dtMeshHeader));
  l.polys = l.verts + Align4(sizeof(float) * 3 * std::uint64_t(h.vertCount));
  l.links = l.polys + Align4(sizeof(dtPoly) * std::uint64_t(h.polyCount));
  l.detailMeshes = l.links + Align4(sizeof(dtLink) * std::uint64_t(h.maxLinkCount));
  l.detailVerts = l.detailMeshes + Align4(sizeof(dtPolyDetail) * std::uint64_t(h.detailMeshCount));
  l.detailTris = l.detailVerts + Align4(sizeof(float) * 3 * std::uint64_t(h.detailVertCount));
  l.bvTree = l.detailTris + Align4(4 * std::uint64_t(h.detailTriCount));
  l.offMesh = l.bvTree + Align4(sizeof(dtBVNode) * std::uint64_t(h.bvNodeCount));
  l.end = l.offMesh + Align4(sizeof(dtOffMeshConnection) * std::uint64_t(h.offMeshConCount));
  return l;
}

// The header's counts: none negative or beyond what a tile of kMaxTileBytes can hold (so the
// layout's sums cannot overflow), and only what this game's builds make (no off-mesh links).
std::string CheckHeader(const dtMeshHeader& h, const dtNavMeshParams& params) {
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return "a tile of another Detour format";
  for (const int count : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                          h.detailTriCount, h.bvNodeCount, h.offMeshConCount}) {
    if (count < 0 || static_cast<std::uint64_t>(count) > kMaxTileBytes) return "a tile count out of range";
  }
  if (h.polyCount == 0 || h.polyCount > params.maxPolys) return "a tile with more polygons than the mesh allows";
  if (h.maxLinkCount == 0) return "a tile without room for links";
  if (h.offMeshConCount != 0) return "a tile with off-mesh links";
  // CheckPolygons reads detail mesh p for polygon p, which needs one for each.
  if (h.detailMeshCount != h.polyCount) return "a tile whose detail meshes do not match its polygons";
  // Widened to 64 bits first, because the absolute value of the lowest 32-bit integer does not fit
  // in 32 bits.
  if (std::abs(std::int64_t{h.x}) > params.maxTiles || std::abs(std::int64_t{h.y}) > params.maxTiles || h.layer < 0 ||
      h.layer > 255)
    return "a tile outside the mesh's grid";
  const float floats[] = {h.walkableHeight, h.walkableRadius, h.walkableClimb, h.bvQuantFactor,
                          h.bmin[0],        h.bmin[1],        h.bmin[2],       h.bmax[0], h.bmax[1], h.bmax[2]};
  if (!Bounded(floats, std::size(floats))) return "a tile with a bound out of range";
  return {};
}

// Each polygon's corners and neighbours, and its detail triangles, inside the tile's arrays.
std::string CheckPolygons(std::span<const unsigned char> tile, const dtMeshHeader& h, const TileLayout& l) {
  for (int p = 0; p < h.polyCount; ++p) {
    const auto poly = At<dtPoly>(tile, l.polys + sizeof(dtPoly) * std::uint64_t(p));
    // The upper limit also keeps the corner loop below inside the polygon's fixed-size arrays.
    if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON)
      return "a polygon of a kind this game does not build";
    for (int j = 0; j < poly.vertCount; ++j) {
      if (poly.verts[j] >= h.vertCount) return "a polygon corner outside the tile's vertices";
      const unsigned short nei = poly.neis[j];
      // Neighbours are numbered from one, with zero for none, so a value equal to the count is
      // valid: with 10 polygons, 10 means index 9 and 11 is refused. With DT_EXT_LINK set the
      // value names a side of the tile instead of a polygon, so it is not compared.
      if ((nei & DT_EXT_LINK) == 0 && nei > h.polyCount) return "a polygon neighbour outside the tile";
    }
    const auto detail = At<dtPolyDetail>(tile, l.detailMeshes + sizeof(dtPolyDetail) * std::uint64_t(p));
    // Summed in 64 bits, as a base near the top of the 32-bit range would otherwise wrap round to
    // a small number and pass.
    if (std::uint64_t(detail.vertBase) + detail.vertCount > std::uint64_t(h.detailVertCount) ||
        std::uint64_t(detail.triBase) + detail.triCount > std::uint64_t(h.detailTriCount))
      return "a detail mesh outside the tile's detail arrays";
    // Detour's closest point on a polygon walks its detail triangles' edges and reads the closest.
    if (detail.triCount == 0) return "a polygon without detail triangles";
    for (int t = 0; t < detail.triCount; ++t) {
      // A triangle takes four bytes: three corner indices, then edge flags, which index nothing
      // and are not checked.
      const std::uint64_t triangle = l.detailTris + 4 * (std::uint64_t(detail.triBase) + std::uint64_t(t));
      for (int k = 0; k < 3; ++k) {
        // Indices count the polygon's own corners first and its extra detail vertices after them:
        // with 4 corners and 2 detail vertices, 0 to 5 pass and 6 is refused.
        if (tile[triangle + std::uint64_t(k)] >= poly.vertCount + detail.vertCount) return "a detail triangle outside its vertices";
      }
    }
  }
  return {};
}

// A leaf names a polygon of the tile; an inner node's escape jumps forward, never beyond the tree.
std::string CheckBvTree(std::span<const unsigned char> tile, const dtMeshHeader& h, const TileLayout& l) {
  for (int n = 0; n < h.bvNodeCount; ++n) {
    const std::int64_t i = At<dtBVNode>(tile, l.bvTree + sizeof(dtBVNode) * std::uint64_t(n)).i;
    // A negative i is the distance to skip: node 3 with -5 continues at 3 + 5 = 8, which passes in
    // a tree of 8 nodes, where 8 is the end. As the jump is at least one node forward, a walk over
    // the tree must finish.
    if (i >= 0 ? i >= h.polyCount : n - i > h.bvNodeCount) return "a bounding-volume node outside the tile";
  }
  return {};
}

// Detour divides by the tile sizes to find a position's tile, so zero is refused. The sign of
// maxTiles is tested before its cast to unsigned.
bool CheckParams(const dtNavMeshParams& p) {
  const float floats[] = {p.orig[0], p.orig[1], p.orig[2], p.tileWidth, p.tileHeight};
  return Bounded(floats, std::size(floats)) && p.tileWidth > 0 && p.tileHeight > 0 && p.maxTiles > 0 &&
         static_cast<std::uint32_t>(p.maxTiles) <= kMaxTiles && p.maxPolys > 0 && p.maxPolys <= kMaxPolysPerTile;
}

// Needs out.params to have passed CheckParams, since the tile count is held against maxTiles and
// each tile against the rest.
std::string ParseTiles(Reader& in, NavMeshCache::Entry& out) {
  std::uint32_t count = 0;
  if (!in.Read(count)) return "cut short";
  if (count > static_cast<std::uint32_t>(out.params.maxTiles)) return "more tiles than the mesh allows";
  out.tiles.assign(count, {});
  for (NavMeshCache::Tile& tile : out.tiles) {
    std::uint32_t size = 0;
    // The order follows Serialize: size, polygon count, bytes. The size limit is tested before the
    // bytes are copied.
    if (!in.Read(size) || !in.Read(tile.polygons) || size > kMaxTileBytes || !in.Read(tile.data, size)) return "cut short";
    if (std::string why = NavMeshCache::CheckTile(tile.data, out.params); !why.empty()) return why;
    // Reading the header is allowed here only because CheckTile has found the tile long enough to
    // hold one.
    if (tile.polygons != At<dtMeshHeader>(tile.data, 0).polyCount) return "a tile whose polygon count does not match";
  }
  // The reader's range includes the checksum, so exactly its eight bytes must remain. This also
  // catches fields that ran into the checksum.
  if (in.left() != kChecksumBytes) return "bytes after the last tile";
  return {};
}

// Moves a damaged file out of the way, so that the next start does not meet it again while the
// file itself stays for a look at what happened.
void SetAside(const std::string& sceneName, const std::filesystem::path& file, const std::string& why) {
  std::filesystem::path aside = file;
  aside += ".damaged";
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  // When the rename fails the file is deleted instead, or the next start would meet it again.
  if (ec) std::filesystem::remove(file, ec);
  Debug::LogWarning("The kept navigation mesh of scene '" + sceneName + "' is damaged (" + why + "); set it aside as " +
                    aside.string() + " and built the mesh again");
}

// Returns no bytes when the size cannot be read or is above the limit; tooLarge tells the two
// apart. Parse calls an empty result damaged.
std::vector<unsigned char> ReadFile(const std::filesystem::path& file, bool& tooLarge) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  // On an error file_size returns the largest possible number, which must not count as too large.
  tooLarge = !ec && size > kMaxFileBytes;
  if (ec || tooLarge) return {};
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

// The product wraps at 64 bits by design. Passing one result as the next seed gives the same value
// as hashing both ranges as one, and zero bytes return the seed unchanged.
std::uint64_t NavMeshCache::Hash(const void* bytes, std::size_t size, std::uint64_t seed) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (std::size_t i = 0; i < size; ++i) seed = (seed ^ p[i]) * 1099511628211ull;
  return seed;
}

std::string NavMeshCache::CheckTile(std::span<const unsigned char> tile, const dtNavMeshParams& params) {
  if (tile.size() < sizeof(dtMeshHeader)) return "a tile shorter than its header";
  const auto header = At<dtMeshHeader>(tile, 0);
  if (std::string why = CheckHeader(header, params); !why.empty()) return why;
  const TileLayout layout = LayoutOf(header);
  // From here on the offsets in the layout can be trusted to lie inside the tile; the reads below
  // depend on it.
  if (layout.end != tile.size()) return "a tile whose counts do not match its size";
  // Copied into one aligned buffer, corners first: 4 vertices and 2 detail vertices make 18
  // floats, the detail ones starting at index 12.
  std::vector<float> values(3 * std::size_t(header.vertCount) + 3 * std::size_t(header.detailVertCount));
  std::memcpy(values.data(), tile.data() + layout.verts, sizeof(float) * 3 * std::size_t(header.vertCount));
  std::memcpy(values.data() + 3 * std::size_t(header.vertCount), tile.data() + layout.detailVerts,
              sizeof(float) * 3 * std::size_t(header.detailVertCount));
  if (!Bounded(values.data(), values.size())) return "a vertex out of range";
  if (std::string why = CheckPolygons(tile, header, layout); !why.empty()) return why;
  return CheckBvTree(tile, header, layout);
}

// Unless the verdict is Read, out may be left partly filled, and why is set only for Damaged.
NavMeshCache::Verdict NavMeshCache::Parse(std::span<const unsigned char> bytes, std::uint64_t fingerprint, Entry& out,
                                          std::string& why) {
  Reader in(bytes);
  char magic[4];
  std::uint32_t format = 0;
  std::uint64_t stored = 0;
  if (!in.Read(magic) || std::memcmp(magic, kMagic, sizeof magic) != 0) {
    why = "not a navigation mesh file";
    return Verdict::Damaged;
  }
  // Decided before the checksum, because a file of that format has none. If the read fails, format
  // stays 0 and is refused below.
  if (in.Read(format) && format == kFormatWithoutChecksum) return Verdict::Stale;  // an older game's file
  if (format != kFormat) {
    why = "of an unknown format";
    return Verdict::Damaged;
  }
  std::uint64_t sum = 0;
  // At least 4 + 4 + 8 = 16 bytes, without which the subtractions below would wrap.
  if (bytes.size() < sizeof magic + sizeof format + kChecksumBytes) {
    why = "cut short";
    return Verdict::Damaged;
  }
  std::memcpy(&sum, bytes.data() + bytes.size() - kChecksumBytes, kChecksumBytes);
  if (sum != Hash(bytes.data(), bytes.size() - kChecksumBytes)) {
    why = "its checksum does not match";
    return Verdict::Damaged;
  }
  if (!in.Read(stored) || !in.Read(out.params)) {
    why = "cut short";
    return Verdict::Damaged;
  }
  if (stored != fingerprint) return Verdict::Stale;  // another city, or the same built otherwise
  if (!CheckParams(out.params)) {
    why = "mesh settings out of range";
    return Verdict::Damaged;
  }
  why = ParseTiles(in, out);
  return why.empty() ? Verdict::Read : Verdict::Damaged;
}

// Parse and ParseTiles read these fields in the same order, so a change here needs one there and a
// new kFormat. With 28 bytes of params, an entry without tiles takes 4 + 4 + 8 + 28 + 4 + 8 = 56
// bytes; each tile adds 8 and its data.
std::vector<unsigned char> NavMeshCache::Serialize(std::uint64_t fingerprint, const Entry& entry) {
  std::vector<unsigned char> out;
  Append(out, kMagic, sizeof kMagic);
  Append(out, kFormat);
  Append(out, fingerprint);
  Append(out, entry.params);
  Append(out, static_cast<std::uint32_t>(entry.tiles.size()));
  for (const Tile& tile : entry.tiles) {
    Append(out, static_cast<std::uint32_t>(tile.data.size()));
    Append(out, tile.polygons);
    Append(out, tile.data.data(), tile.data.size());
  }
  // The hash is taken before Append grows the vector, so it covers everything but itself.
  Append(out, Hash(out.data(), out.size()));
  return out;
}

bool NavMeshCache::Load(const std::string& sceneName, std::uint64_t fingerprint, Entry& out) {
  if (directory.empty()) return false;
  const std::filesystem::path file = FileOf(sceneName);
  std::error_code ec;
  // With the error code given, a path that cannot be examined counts as missing instead of
  // throwing.
  if (!std::filesystem::exists(file, ec)) return false;
  bool tooLarge = false;
  const std::vector<unsigned char> bytes = ReadFile(file, tooLarge);
  std::string why = tooLarge ? "larger than any mesh" : "";
  const Verdict verdict = tooLarge ? Verdict::Damaged : Parse(bytes, fingerprint, out, why);
  // A stale file stays where it is, and a later Store for the scene replaces it.
  if (verdict == Verdict::Damaged) SetAside(sceneName, file, why);
  if (verdict == Verdict::Read) return true;
  // Drops whatever Parse had filled in before it gave up.
  out = {};
  return false;
}

void NavMeshCache::Store(const std::string& sceneName, std::uint64_t fingerprint, const Entry& entry) {
  if (directory.empty()) return;
  const std::filesystem::path file = FileOf(sceneName);
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  {
    // The inner block closes the stream before the rename, since Windows does not rename a file
    // that is open for writing.
    const std::vector<unsigned char> bytes = Serialize(fingerprint, entry);
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream in a failed state, so this one test covers all
    // three steps.
    if (!out.flush()) ec = std::make_error_code(std::errc::io_error);
  }
  // An error from creating the directory is still in ec here and skips the rename as well.
  if (!ec) std::filesystem::rename(temporary, file, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    Debug::LogWarning("The navigation mesh of scene '" + sceneName + "' could not be kept in " + file.string() +
                      "; it is built again at the next start");
  }
}
