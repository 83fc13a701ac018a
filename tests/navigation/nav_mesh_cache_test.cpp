// Kept navigation meshes: a start with the same geometry reads the mesh back instead of building
// it, and finds the same paths on it; moved geometry or a damaged file means a build again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "navigation_fixture.h"
#include "platform/navigation/nav_mesh_builder.h"
#include "platform/navigation/nav_mesh_cache.h"

namespace {

// Points the mesh cache at a directory private to the test process, builds the fixture's small
// world repeatedly and reads fromCache to tell a mesh read back from one built afresh. The tests
// depend on call order: the first build writes the file, and later builds reuse or replace it
// according to what changed in between.
class NavMeshCacheTest : public NavigationTest {
 protected:
  void SetUp() override {
    NavigationTest::SetUp();
    // The process id keeps test processes running side by side apart, and the removal below clears
    // leftovers under a reused id, which could turn the first build into a read.
    dir_ = std::filesystem::temp_directory_path() / ("navmesh-cache-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    NavMeshCache::directory = dir_.string();
  }
  void TearDown() override {
    // The setting is static and outlives the fixture, so without this later tests in the process
    // would keep a path that is about to be deleted.
    NavMeshCache::directory.clear();
    std::filesystem::remove_all(dir_);
    NavigationTest::TearDown();
  }
  static NavMeshBuilder::Result BuildNow() { return NavMeshBuilder::Build(*SceneManager::GetActiveScene()); }
  std::filesystem::path File() const { return dir_ / "navmesh-Untitled.bin"; }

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

  GameObject::Find("Wall")->transform()->localPosition.x = 5;  // a changed city
  const NavMeshBuilder::Result moved = BuildNow();
  EXPECT_FALSE(moved.fromCache);
  EXPECT_TRUE(BuildNow().fromCache) << "the new city's mesh replaced the old one";

  std::filesystem::resize_file(File(), std::filesystem::file_size(File()) / 2);  // a file cut short
  const NavMeshBuilder::Result rebuilt = BuildNow();
  ASSERT_TRUE(rebuilt.mesh);
  EXPECT_FALSE(rebuilt.fromCache);
  // Compared with moved, not built, since the wall still stands at x = 5.
  EXPECT_EQ(rebuilt.polygons, moved.polygons);
}

TEST_F(NavMeshCacheTest, AKeptMeshFindsTheSamePathAsABuiltOne) {
  MakeWorld();
  NavMeshPath first, second;
  ASSERT_TRUE(NavMesh::Build(*SceneManager::GetActiveScene()));
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, first));
  ASSERT_TRUE(NavMesh::Build(*SceneManager::GetActiveScene()));  // now read back
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, second));
  // Exact comparison without tolerance: reading the mesh back may not shift a corner at all.
  EXPECT_EQ(first.corners, second.corners);
  EXPECT_TRUE(second.complete);
}

}  // namespace
