// The navigation mesh: what counts as ground, path queries and a mesh that cannot be built.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include "navigation_fixture.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigid_body.h"

namespace {

// Checks which colliders become walkable ground and what position and path queries answer on the
// resulting mesh. Some tests place colliders, call NavMesh::Build on the active scene and then
// query it; the last two call NavMesh::Initialize and load scenes instead, leaving the mesh to be
// made on demand. The mesh is reached through static calls, so a query answers for the current
// scene, not for an object the test holds. Heights get a tolerance of their own, 0.25 m, which is
// why distances are measured in the ground plane alone.
float HorizontalDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Adds up the segments between neighbouring corners. Starting at 1 makes an empty or single-corner
// path 0 long, with no unsigned size() - 1 to wrap around.
float Length(const NavMeshPath& path) {
  float length = 0;
  for (std::size_t i = 1; i < path.corners.size(); ++i) length += glm::distance(path.corners[i - 1], path.corners[i]);
  return length;
}

TEST_F(NavigationTest, TheMeshCoversTheGroundButNotTheWaterNorTheNarrowWall) {
  BuildWorld();
  EXPECT_TRUE(NavMesh::IsBuilt());
  Vector3 onMesh;
  ASSERT_TRUE(NavMesh::SamplePosition({-10, 1, -10}, onMesh, 1.5f));
  EXPECT_NEAR(onMesh.y, 0, 0.25f);
  EXPECT_NEAR(HorizontalDistance(onMesh, {-10, 0, -10}), 0, 0.01f);

  // The wall's top is at y = 3, and a reach of 0.5 m keeps the ground three metres below from
  // answering in its place.
  EXPECT_FALSE(NavMesh::SamplePosition({0, 3, 5}, onMesh, 0.5f)) << "the wall's top is too narrow to stand on";
  // The pool reaches 4 m from its centre to each side, so a reach of 3 stays over water while the
  // 10 below gets past the shore.
  EXPECT_FALSE(NavMesh::SamplePosition(kWaterCenter, onMesh, 3)) << "nothing within the pool";
  ASSERT_TRUE(NavMesh::SamplePosition(kWaterCenter, onMesh, 10));
  // The pool is square, so the larger of the two offsets tells whether a point is outside it. A
  // straight-line distance would already be about 5.7 at its corners.
  const float fromCenter = std::max(std::fabs(onMesh.x - kWaterCenter.x), std::fabs(onMesh.z - kWaterCenter.z));
  EXPECT_GE(fromCenter, 4.4f) << "the nearest ground lies past the shore, an agent's radius away";
}

TEST_F(NavigationTest, OnlyStillSolidEnabledCollidersAreGround) {
  struct Case {
    const char* what;
    void (*prepare)(BoxCollider*);
    bool ground;
  };
  const Case cases[] = {
      {"a plain box", [](BoxCollider*) {}, true},
      {"a trigger", [](BoxCollider* b) { b->isTrigger = true; }, false},
      {"a disabled collider", [](BoxCollider* b) { b->SetEnabled(false); }, false},
      {"an inactive object", [](BoxCollider* b) { b->gameObject()->SetActive(false); }, false},
      {"on a dynamic body", [](BoxCollider* b) { b->gameObject()->AddComponent<Rigidbody>(); }, false},
      {"on a kinematic body", [](BoxCollider* b) { b->gameObject()->AddComponent<Rigidbody>()->SetKinematic(true); }, true},
      {"under a dynamic parent body",
       [](BoxCollider* b) {
         GameObject* car = GameObject::Create("Car");
         car->AddComponent<Rigidbody>();
         b->transform()->SetParent(car->transform());
       },
       false},
  };
  for (const Case& c : cases) {
    BoxCollider* box = MakeBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
    c.prepare(box);
    // The box is the only candidate for ground in the scene, so whether the build succeeds tells
    // directly whether it counted.
    EXPECT_EQ(NavMesh::Build(*SceneManager::GetActiveScene()), c.ground) << c.what;
    // In the last case the box hangs under the car; destroying from the root takes the car along,
    // and for a lone box the root is the box itself.
    Destroy(box->transform()->root()->gameObject());
    // Destruction waits for the end of a frame. Without this step the old floor would still be
    // there for the next case's build.
    Step();
  }
}

TEST_F(NavigationTest, AMeshColliderIsGroundWhicheverWayItsTrianglesWind) {
  for (bool clockwise : {false, true}) {
    auto* plane = Make("Plaza")->AddComponent<MeshCollider>();
    plane->vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    // Both lists cover the same square. By the right-hand rule 0, 1, 2 has its normal pointing
    // down and 0, 2, 1 pointing up, and both must be walkable.
    plane->triangles = clockwise ? std::vector<int>{0, 2, 1, 0, 3, 2} : std::vector<int>{0, 1, 2, 0, 2, 3};
    plane->triangles.insert(plane->triangles.end(), {0, 1, 7});  // an index past the end is skipped
    ASSERT_TRUE(NavMesh::Build(*SceneManager::GetActiveScene())) << (clockwise ? "clockwise" : "counter-clockwise");
    Vector3 onMesh;
    EXPECT_TRUE(NavMesh::SamplePosition({3, 0.5f, 3}, onMesh, 1));
    Destroy(plane->gameObject());
    Step();
  }
}

TEST_F(NavigationTest, CalculatePathGoesAroundTheWall) {
  BuildWorld();
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0.5f, 0}, {5, 0.5f, 0}, path));
  EXPECT_TRUE(path.complete);
  // A straight line has two corners, so a third is the least that shows a bend around the wall.
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(HorizontalDistance(path.corners.front(), {-5, 0, 0}), 0, 0.01f);
  EXPECT_NEAR(HorizontalDistance(path.corners.back(), {5, 0, 0}), 0, 0.01f);
  for (const Vector3& corner : path.corners) {
    EXPECT_NEAR(corner.y, 0, 0.25f) << "corners lie on the ground";
    // Only corners beside the wall are held to this: it ends at z = 10 on either side, and the
    // path must pass it with at least half a metre to spare.
    if (std::fabs(corner.x) < 1.1f) {
      EXPECT_GT(std::fabs(corner.z), 10.5f) << "a corner clears the wall's end";
    }
  }
  // A lower bound for any way around: from x = -5 to the middle at z = 10.5 and back down to x = 5
  // is twice about 11.63, or 23.26 m.
  EXPECT_GT(Length(path), 2 * std::hypot(5.0f, 10.5f));

  // The same path object is reused, so two corners also show that the earlier ones were replaced,
  // not added to.
  ASSERT_TRUE(NavMesh::CalculatePath({-15, 0, -15}, {-5, 0, -15}, path));
  EXPECT_EQ(path.corners.size(), 2u) << "open ground: a straight line";
  EXPECT_NEAR(Length(path), 10, 0.05f);
}

TEST_F(NavigationTest, CalculatePathReportsAPartialPathAndRefusesPointsOffTheMesh) {
  BuildWorld();
  NavMeshPath path;
  // A partial path still returns true; the complete flag alone tells it from a full one.
  ASSERT_TRUE(NavMesh::CalculatePath({10, 0, -5}, kIslandCenter, path));
  EXPECT_FALSE(path.complete) << "the island cannot be reached";
  ASSERT_FALSE(path.corners.empty());
  // The ground ends at x = 20 and the mesh a little before that, while the island only begins at
  // 27.
  EXPECT_NEAR(path.corners.back().x, 19.4f, 0.35f) << "ends at the ground's edge nearest the island";

  EXPECT_FALSE(NavMesh::CalculatePath({0, 50, -15}, {-5, 0, -15}, path)) << "high above the ground";
  // The path still held the partial result from above, so a refused query must clear it.
  EXPECT_TRUE(path.corners.empty());
  EXPECT_FALSE(path.complete);
}

TEST_F(NavigationTest, ASceneWithoutGroundLogsOneErrorNamingItAndAgentsStayPut) {
  NavMesh::Initialize();
  SceneManager::AddToBuild("Brakvold", [](Scene&) {
    // The scene's only collider is a trigger, which does not count as ground, so there is nothing
    // to build from.
    GameObject* trigger = GameObject::Create("DropArea");
    trigger->AddComponent<BoxCollider>()->isTrigger = true;
    GameObject* enemy = GameObject::Create("Enemy");
    enemy->transform()->SetPosition({3, 0, 3});
    enemy->AddComponent<NavMeshAgent>();
  });
  SceneManager::LoadScene("Brakvold");
  Step(2);
  auto* agent = SceneManager::GetActiveScene()->Find("Enemy")->GetComponent<NavMeshAgent>();
  EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
  EXPECT_FALSE(agent->Warp({0, 0, 0}));
  // Another second of frames gives a repeated build attempt or warning the chance to show up in
  // the counts below.
  StepSeconds(1);

  EXPECT_FALSE(NavMesh::IsBuilt());
  EXPECT_FALSE(agent->isOnNavMesh());
  // Exact equality: without a mesh, the agent must not nudge or snap its transform at all.
  EXPECT_EQ(agent->transform()->position(), Vector3(3, 0, 3));
  const auto errors = Trace("log");
  int meshErrors = 0, agentWarnings = 0;
  for (const Json& line : errors) {
    const std::string text = line["text"];
    if (text.find("NavMesh for scene 'Brakvold' could not be built: no walkable geometry") != std::string::npos) ++meshErrors;
    if (text.find("NavMeshAgent 'Enemy'") != std::string::npos) ++agentWarnings;
  }
  EXPECT_EQ(meshErrors, 1) << "one error for the scene, not one per frame";
  EXPECT_EQ(agentWarnings, 1);
  NavMeshPath path;
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, path));
}

TEST_F(NavigationTest, EachActivatedSceneGetsItsOwnMeshAtFirstUse) {
  NavMesh::Initialize();
  SceneManager::AddToBuild("BossFight", [this](Scene&) { MakeWorld(); });
  // This arena spans 95 to 105 on both axes and the other scene's ground -20 to 20. They share no
  // point, so a mesh kept from the first scene would fail both queries at the end.
  SceneManager::AddToBuild("HideAndSeek", [this](Scene&) { MakeBox("Arena", {100, -0.5f, 100}, {10, 1, 10}); });
  SceneManager::LoadScene("BossFight");
  Step();
  Vector3 onMesh;
  // No Build call comes before this: the query has to find a mesh made for the loaded scene on
  // demand.
  EXPECT_TRUE(NavMesh::SamplePosition({-10, 0, -10}, onMesh, 1));

  SceneManager::LoadScene("HideAndSeek");
  Step();
  EXPECT_FALSE(NavMesh::SamplePosition({-10, 0, -10}, onMesh, 1)) << "the last scene's ground is gone";
  EXPECT_TRUE(NavMesh::SamplePosition({100, 0, 100}, onMesh, 1));
}

}  // namespace
