// Kept navigation meshes: a start with the same geometry reads the mesh back instead of building
// it, and finds the same paths on it; moved geometry or a damaged file means a build again, and a
// damaged file, whatever its damage, is set aside with one warning before Detour sees a byte of it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>

#include "navigation_fixture.h"
#include "platform/navigation/nav_mesh_builder.h"
#include "platform/navigation/nav_mesh_cache.h"

namespace {

// Runs NavMeshBuilder::Build over and over on one scene with the cache pointed at a private
// directory, and judges each run by its result, the files left behind and the logged warnings. A
// first build writes the file; the tests then move geometry or rewrite the file through Bytes and
// Write, and build again. ExpectSetAsideAndBuiltAgain holds the checks shared by the damage tests
// and cleans up after itself, so it can run in a loop. The tests that alter the file need one
// successful build first, since they start from its bytes and polygon count.
class NavMeshCacheTest : public NavigationTest {
 protected:
  void SetUp() override {
    NavigationTest::SetUp();
    // The process id keeps test processes running side by side out of each other's files. Ids get
    // reused, so whatever an earlier run left under this name is removed before the first build.
    dir_ = std::filesystem::temp_directory_path() / ("navmesh-cache-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    NavMeshCache::directory = dir_.string();
  }
  void TearDown() override {
    // The directory is static and outlives the fixture; left set, it would point later tests in
    // this process at a folder that is gone.
    NavMeshCache::directory.clear();
    std::filesystem::remove_all(dir_);
    NavigationTest::TearDown();
  }
  static NavMeshBuilder::Result BuildNow() { return NavMeshBuilder::Build(*SceneManager::GetActiveScene()); }
  std::filesystem::path File() const { return dir_ / "navmesh-Untitled.bin"; }
  std::filesystem::path Aside() const { return dir_ / "navmesh-Untitled.bin.damaged"; }
  std::vector<unsigned char> Bytes() const {
    std::ifstream in(File(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void Write(const std::vector<unsigned char>& bytes) const {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the next build opens the file. Truncation matters for the shortened files: without it the
    // old tail would remain.
    std::ofstream(File(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  int DamageWarnings() const {
    int n = 0;
    // Each comparison adds 0 or 1, so this counts log lines that mention damage, not occurrences
    // within a line.
    for (const Json& line : Trace("log")) n += line["text"].get<std::string>().find("is damaged") != std::string::npos;
    return n;
  }
  // A damaged file is never handed on: the build starts over, sets the file aside with one
  // warning, and keeps a whole file again for the next start.
  void ExpectSetAsideAndBuiltAgain(const std::string& what, int polygons) {
    SCOPED_TRACE(what);
    // Capture restarts for each case, so the count of exactly one below belongs to this damage
    // alone.
    EventTrace::StartCapture();
    const NavMeshBuilder::Result result = BuildNow();
    // A failed ASSERT returns from this helper only; the calling loop still goes on to its next
    // case.
    ASSERT_TRUE(result.mesh);
    EXPECT_FALSE(result.fromCache);
    EXPECT_EQ(result.polygons, polygons);
    EXPECT_EQ(DamageWarnings(), 1);
    EXPECT_TRUE(std::filesystem::exists(Aside()));
    // Reading from the cache now proves that the build above wrote a whole file in place of the
    // damaged one.
    EXPECT_TRUE(BuildNow().fromCache);
    // The next case must create this file itself; a leftover would satisfy its existence check.
    std::filesystem::remove(Aside());
  }

  std::filesystem::path dir_;
};

TEST_F(NavMeshCacheTest, TheSameGeometryIsReadBackAndChangedOrDamagedIsBuiltAgain) {
  MakeWorld();
  const NavMeshBuilder::Result built = BuildNow();
  ASSERT_TRUE(built.mesh);
  EXPECT_FALSE(built.fromCache);
  ASSERT_TRUE(std::filesystem::exists(File()));

  const NavMeshBuilder::Result kept = BuildNow();
  ASSERT_TRUE(kept.mesh);
  EXPECT_TRUE(kept.fromCache);
  EXPECT_EQ(kept.tiles, built.tiles);
  EXPECT_EQ(kept.polygons, built.polygons);

  // Moving the wall from x = 0 to 5 changes the geometry the file was kept for, while the file
  // itself stays intact.
  GameObject::Find("Wall")->transform()->localPosition.x = 5;  // a changed city
  const NavMeshBuilder::Result moved = BuildNow();
  EXPECT_FALSE(moved.fromCache);
  EXPECT_TRUE(BuildNow().fromCache) << "the new city's mesh replaced the old one";

  EXPECT_FALSE(std::filesystem::exists(Aside())) << "a kept mesh of another city is not damage";
}

TEST_F(NavMeshCacheTest, AFileWithFlippedBytesOrCutShortIsSetAsideAndTheMeshBuiltAgain) {
  MakeWorld();
  const int polygons = BuildNow().polygons;
  const std::vector<unsigned char> whole = Bytes();
  // The fixed seed gives the same 120 flips in each run, so a failing flip number can be
  // reproduced.
  std::mt19937 random(25);
  for (int flip = 0; flip < 120; ++flip) {
    std::vector<unsigned char> damaged = whole;
    // Inverts one bit of one byte: a shift of 3, say, gives the mask 8. XOR with a nonzero mask
    // always changes the byte, so no round writes an undamaged file.
    damaged[random() % damaged.size()] ^= static_cast<unsigned char>(1u << (random() % 8));
    Write(damaged);
    ExpectSetAsideAndBuiltAgain("flip " + std::to_string(flip), polygons);
  }
  // The cuts fall at telling places: nothing at all, inside the first four bytes, just past the
  // fingerprint in bytes 8 to 15, halfway, and one byte short of whole.
  for (const std::size_t length : {std::size_t{0}, std::size_t{3}, std::size_t{20}, whole.size() / 2, whole.size() - 1}) {
    Write({whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)});
    ExpectSetAsideAndBuiltAgain("cut to " + std::to_string(length) + " bytes", polygons);
  }
}

// The checksum catches a disk's damage; the checks behind it catch a file written whole but wrong
// (a hand, a tool, another build): each tile's counts, offsets and indices, with the sum made right.
TEST_F(NavMeshCacheTest, ATileWhoseCountsOrIndicesLeaveItsDataIsRefusedEvenWithAGoodChecksum) {
  MakeWorld();
  const int polygons = BuildNow().polygons;
  // The scene's own fingerprint is taken from the file, so the forged files below pass for this
  // geometry and are not turned down merely as another scene's mesh.
  const std::uint64_t fingerprint = [&] {
    std::uint64_t f;
    std::memcpy(&f, Bytes().data() + 8, sizeof f);
    return f;
  }();
  NavMeshCache::Entry whole;
  std::string why;
  // The untouched file has to parse first; otherwise the refusals below would say nothing about
  // the damage.
  ASSERT_EQ(NavMeshCache::Parse(Bytes(), fingerprint, whole, why), NavMeshCache::Verdict::Read) << why;
  ASSERT_FALSE(whole.tiles.empty());
  auto header = [](std::vector<unsigned char>& tile) { return reinterpret_cast<dtMeshHeader*>(tile.data()); };
  // Rounds up to a multiple of four, as Detour pads each section of a tile: 5 gives 8, and 8 stays
  // 8.
  const auto align4 = [](std::uint64_t size) { return (size + 3) / 4 * 4; };
  const dtMeshHeader first = *header(whole.tiles[0].data);
  // Detour lays a tile out as header, vertices, polygons, links, then detail meshes. Ten vertices
  // of three floats, for instance, put the polygons 120 bytes past the header.
  const std::uint64_t polys = align4(sizeof(dtMeshHeader)) + align4(sizeof(float) * 3 * first.vertCount);
  const std::uint64_t details = polys + align4(sizeof(dtPoly) * first.polyCount) + align4(sizeof(dtLink) * first.maxLinkCount);
  struct Case {
    const char* what;
    std::function<void(NavMeshCache::Entry&)> damage;
  };
  const Case cases[] = {
      {"more polygons than its data holds", [&](auto& e) { header(e.tiles[0].data)->polyCount += 1000; }},
      {"a negative vertex count", [&](auto& e) { header(e.tiles[0].data)->vertCount = -1; }},
      {"detail triangles beyond its data", [&](auto& e) { header(e.tiles[0].data)->detailTriCount = 1 << 30; }},
      {"no room for links", [&](auto& e) { header(e.tiles[0].data)->maxLinkCount = 0; }},
      {"a tile cut short", [&](auto& e) { e.tiles[0].data.resize(e.tiles[0].data.size() - 4); }},
      {"a corner past the vertices", [&](auto& e) {
         // Copied out, changed and copied back, so that the raw bytes are not accessed as a dtPoly
         // in place.
         dtPoly poly;
         std::memcpy(&poly, e.tiles[0].data.data() + polys, sizeof poly);
         poly.verts[0] = 60000;
         std::memcpy(e.tiles[0].data.data() + polys, &poly, sizeof poly);
       }},
      {"seven corners", [&](auto& e) {
         dtPoly poly;
         std::memcpy(&poly, e.tiles[0].data.data() + polys, sizeof poly);
         // A Detour polygon has room for six corners, so seven would read past its vertex array.
         poly.vertCount = 7;
         std::memcpy(e.tiles[0].data.data() + polys, &poly, sizeof poly);
       }},
      {"a polygon without detail triangles (Detour then reads a closest edge it never found)", [&](auto& e) {
         dtPolyDetail detail;
         std::memcpy(&detail, e.tiles[0].data.data() + details, sizeof detail);
         detail.triCount = 0;
         std::memcpy(e.tiles[0].data.data() + details, &detail, sizeof detail);
       }},
      {"a vertex a million kilometres out", [&](auto& e) {
         // A finite number, so a check for NaN or infinity alone would let it through. It replaces
         // the x of the first vertex, right behind the header.
         const float far = 1e9f;
         std::memcpy(e.tiles[0].data.data() + align4(sizeof(dtMeshHeader)), &far, sizeof far);
       }},
      {"a tile of another Detour version", [&](auto& e) { header(e.tiles[0].data)->version = 99; }},
      {"more tiles than the mesh holds", [&](auto& e) { e.params.maxTiles = 0; }},
      {"a polygon count that does not match", [&](auto& e) { e.tiles[0].polygons = 1 << 20; }},
  };
  for (const Case& c : cases) {
    // Each case damages a fresh copy, so a refusal can be put down to that one change.
    NavMeshCache::Entry damaged = whole;
    c.damage(damaged);
    Write(NavMeshCache::Serialize(fingerprint, damaged));
    ExpectSetAsideAndBuiltAgain(c.what, polygons);
  }
}

TEST_F(NavMeshCacheTest, AFileOfAnEarlierFormatIsReplacedQuietly) {
  MakeWorld();
  BuildNow();
  std::vector<unsigned char> bytes = Bytes();
  // Only this byte changes and no checksum is redone, so the format has to be judged before any
  // check that would call the file damaged.
  bytes[4] = 1;  // the format without a checksum
  Write(bytes);
  EventTrace::StartCapture();
  EXPECT_FALSE(BuildNow().fromCache);
  EXPECT_EQ(DamageWarnings(), 0);
  EXPECT_FALSE(std::filesystem::exists(Aside()));
  EXPECT_TRUE(BuildNow().fromCache);
}

TEST_F(NavMeshCacheTest, AKeptMeshFindsTheSamePathAsABuiltOne) {
  MakeWorld();
  NavMeshPath first, second;
  ASSERT_TRUE(NavMesh::Build(*SceneManager::GetActiveScene()));
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, first));
  ASSERT_TRUE(NavMesh::Build(*SceneManager::GetActiveScene()));  // now read back
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, second));
  // Compared exactly, without tolerance: a mesh read back must give the very same corners, not
  // merely close ones.
  EXPECT_EQ(first.corners, second.corners);
  EXPECT_TRUE(second.complete);
}

}  // namespace
