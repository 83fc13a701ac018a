// The world is an object: two of them run side by side in one program, each with its own scenes,
// frame loop, physics and navigation, and destroying one leaves the other running.
#include <gtest/gtest.h>

#include <string>

#include "engine_fixture.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"

namespace {

class Ticker : public Component {
  COMPONENT(Ticker)
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

class WorldTest : public EngineTest {
 protected:
  // A scene of its own in the world: a ground slab whose top is at groundTop, a box dropped from
  // 2 m above the origin and a counter of its frames.
  static void Populate(World& world, const std::string& scene, float groundTop) {
    const World::Use inThatWorld(world);
    SceneManager::AddToBuild(scene, [scene, groundTop](Scene&) {
      GameObject* ground = GameObject::Create(scene + "Ground");
      ground->tag = "Road";
      ground->transform()->SetPosition({0, groundTop - 0.5f, 0});
      ground->AddComponent<BoxCollider>()->size = {40, 1, 40};
      GameObject* box = GameObject::Create("Box");
      box->transform()->SetPosition({0, 2, 0});
      box->AddComponent<Rigidbody>();
      box->AddComponent<BoxCollider>()->size = {1, 1, 1};
      box->AddComponent<Ticker>();
    });
    SceneManager::LoadScene(scene);
  }

  // Where a ray straight down the middle of the world first hits, read inside that world.
  static float HitHeight(World& world) {
    const World::Use inThatWorld(world);
    RaycastHit hit;
    return Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit) ? hit.point.y : -1000.0f;
  }
};

TEST_F(WorldTest, TwoWorldsSteppedInTurnSeeOnlyTheirOwnObjectsPhysicsAndNavigation) {
  World& high = world();
  World low;
  Populate(high, "High", 0);
  Populate(low, "Low", -4);
  for (int frame = 0; frame < 120; ++frame) {
    high.Tick(kFrame);
    low.Tick(kFrame);
  }
  for (World* each : {&high, &low}) {
    const World::Use inThatWorld(*each);
    ASSERT_TRUE(NavMesh::Build(*SceneManager::GetActiveScene()));
  }

  struct Expected {
    World* world;
    const char* scene;
    const char* otherGround;
    float restingTop;  // the box's top once it has fallen onto its own ground
  };
  const Expected cases[] = {{&high, "High", "LowGround", 1.0f}, {&low, "Low", "HighGround", -3.0f}};
  for (const Expected& c : cases) {
    SCOPED_TRACE(c.scene);
    const World::Use inThatWorld(*c.world);
    ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), c.scene);
    EXPECT_EQ(GameObject::Find(c.otherGround), nullptr);
    GameObject* box = GameObject::Find("Box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(&box->scene()->world(), c.world);
    EXPECT_EQ(box->GetComponent<Ticker>()->updates, 119) << "each world runs only its own frames (its scene came at the end of the first)";
    EXPECT_NEAR(HitHeight(*c.world), c.restingTop, 0.1f) << "the box fell onto the other world's ground";
    Vector3 onMesh;
    ASSERT_TRUE(NavMesh::SamplePosition({5, c.restingTop, 5}, onMesh, 3)) << "its own mesh is missing";
    EXPECT_NEAR(onMesh.y, c.restingTop - 1.0f, 0.5f) << "the point was found on the other world's mesh";
  }
}

TEST_F(WorldTest, DestroyingOneWorldLeavesTheOtherRunning) {
  Populate(world(), "High", 0);
  {
    World other;
    Populate(other, "Low", -4);
    other.Tick(kFrame);
    Step();
  }
  EXPECT_EQ(&World::Current(), &world()) << "the test's world is not current again";
  Step(30);
  GameObject* box = GameObject::Find("Box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetComponent<Ticker>()->updates, 30);
  EXPECT_EQ(GameObject::Find("LowGround"), nullptr);
}

}  // namespace
