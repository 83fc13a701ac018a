// The world is an object: two of them run side by side in one program, each with its own scenes,
// frame loop, physics, navigation, input, random source, cameras and settings, and destroying one
// leaves the other running.
#include <gtest/gtest.h>

#include <string>

#include "engine_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/random.h"
#include "platform/input/touch_input.h"
#include "platform/kit/health_controller.h"
#include "platform/kit/third_person_input.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/visibility.h"
#include "platform/screen/ui_layout.h"

namespace {

// Counts the frames its own world has run since the scene holding it was activated.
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
    // The scene calls below are static and act on the current world; this makes the given world
    // current until the function returns.
    const World::Use inThatWorld(world);
    // Both values are captured by copy because the builder runs later, when the world ticks, after
    // Populate has returned.
    SceneManager::AddToBuild(scene, [scene, groundTop](Scene&) {
      GameObject* ground = GameObject::Create(scene + "Ground");
      ground->tag = "Road";
      // The slab is 1 m thick and placed by its centre, hence the half metre: a top at -4 puts the
      // centre at -4.5.
      ground->transform()->SetPosition({0, groundTop - 0.5f, 0});
      ground->AddComponent<BoxCollider>()->size = {40, 1, 40};
      GameObject* box = GameObject::Create("Box");
      box->transform()->SetPosition({0, 2, 0});
      box->AddComponent<Rigidbody>();
      box->AddComponent<BoxCollider>()->size = {1, 1, 1};
      box->AddComponent<Ticker>();
    });
    // Only asks for the scene. It is built in a later Tick of that world, so nothing can be found
    // in it yet.
    SceneManager::LoadScene(scene);
  }

  // Where a ray straight down the middle of the world first hits, read inside that world.
  static float HitHeight(World& world) {
    const World::Use inThatWorld(world);
    RaycastHit hit;
    // The ray starts at y = 20, above everything, and meets the box before the ground. A miss
    // gives -1000, far from any expected height, so it fails the comparison clearly.
    return Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit) ? hit.point.y : -1000.0f;
  }
};

TEST_F(WorldTest, TwoWorldsSteppedInTurnSeeOnlyTheirOwnObjectsPhysicsAndNavigation) {
  World& high = world();
  World low;
  Populate(high, "High", 0);
  Populate(low, "Low", -4);
  // The worlds take turns within each frame, so state leaking from one into the other would build
  // up over the 120 frames.
  for (int frame = 0; frame < 120; ++frame) {
    high.Tick(kFrame);
    low.Tick(kFrame);
  }
  // Each mesh is built with its own world current; if they shared storage, the second build would
  // replace the first and the loop below would find the wrong ground.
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
  // The box is 1 m high, so its resting top is the ground's top plus 1: 0 + 1 = 1 in High and -4 +
  // 1 = -3 in Low.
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
    // The two grounds lie 4 m apart, so a box resting on the wrong one would miss this tolerance
    // by far.
    EXPECT_NEAR(HitHeight(*c.world), c.restingTop, 0.1f) << "the box fell onto the other world's ground";
    Vector3 onMesh;
    // The point at x = z = 5 is well clear of the 1 m box and still on the 40 m slab. Taking the
    // box's height off the resting top gives the ground, 0 or -4, which the next check expects.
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
    // Advances the test's own world although the other was made last. This frame ends by
    // activating High, so its ticker has not run yet.
    Step();
  }
  EXPECT_EQ(&World::Current(), &world()) << "the test's world is not current again";
  Step(30);
  GameObject* box = GameObject::Find("Box");
  ASSERT_NE(box, nullptr);
  // The Step inside the block only brought the scene in, so the 30 frames after the other world's
  // end are the whole count.
  EXPECT_EQ(box->GetComponent<Ticker>()->updates, 30);
  EXPECT_EQ(GameObject::Find("LowGround"), nullptr);
}

TEST_F(WorldTest, EachWorldHasItsOwnInputRandomSourceCamerasAndSettings) {
  World& first = world();
  World second;
  // What the first world is given; the second, made fresh, is given nothing but the same seed.
  int firstDraws[2] = {};
  // Drawn in the second world and compared with the first world's third draw at the end.
  int thirdDraw = 0;
  {
    const World::Use inFirst(first);
    Input::SetMove({1, 0});
    Input::SetTouchCount(2);
    Input::PressKey("Space");
    Random::InitState(7);
    // The wide range makes it very unlikely that two unrelated draws agree by chance.
    firstDraws[0] = Random::Range(0, 1 << 30);
    firstDraws[1] = Random::Range(0, 1 << 30);
    Make("Eye")->AddComponent<Camera>();
    Make("Crate")->AddComponent<MeshRenderer>();
    Physics::SetGravity({0, 0, 0});
    AudioSource::SetGlobalPause(true);
    vThirdPersonInput::SetLookSpeed(2);
    vHealthController::SetDamageRule([](const vHealthController&, float) { return -1.0f; });
    UiLayout::SetPlacements({{"Crate", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}});
  }
  {
    const World::Use inSecond(second);
    EXPECT_EQ(Input::move(), Vector2(0, 0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKeyDown("Space"));
    // Seeding alike makes the draws match, but it would do so even for one shared source. What
    // tells them apart is the first world's next draw at the end: a shared source would by then be
    // on its fourth number, not its third.
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1 << 30), firstDraws[0]) << "the first world's draws moved the second's source";
    EXPECT_EQ(Random::Range(0, 1 << 30), firstDraws[1]);
    thirdDraw = Random::Range(0, 1 << 30);
    EXPECT_TRUE(Camera::allCameras().empty());
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_TRUE(Visibility::renderers().empty());
    EXPECT_EQ(Physics::gravity(), Physics::kDefaultGravity);
    EXPECT_FALSE(AudioSource::globalPause());
    EXPECT_EQ(vThirdPersonInput::lookSpeed(), 1);
    EXPECT_EQ(UiLayout::Find("Crate"), nullptr);
    vHealthController* health = Make("Target")->AddComponent<vHealthController>();
    second.Tick(kFrame);
    health->TakeDamage({30, nullptr});
    // With no rule set here the hit counts in full: 100 - 30 = 70.
    EXPECT_FLOAT_EQ(health->currentHealth, 70) << "the first world's rule held in the second";
    // This look and the camera below are given to the second world only, so the checks on the
    // first can show leaks in the other direction.
    Input::SetLook({0, 1});
    Make("OtherEye")->AddComponent<Camera>();
  }
  // And the second world's changes left the first's as they were.
  const World::Use inFirst(first);
  EXPECT_EQ(Input::move(), Vector2(1, 0));
  EXPECT_EQ(Input::look(), Vector2(0, 0));
  EXPECT_EQ(Input::touchCount(), 2);
  // The second world has ticked a frame since the press, but the first has not, so its key is
  // still down. This has to be read before the Step further down.
  EXPECT_TRUE(Input::GetKeyDown("Space"));
  EXPECT_EQ(Random::Range(0, 1 << 30), thirdDraw) << "the second world's draws moved the first's source";
  // Just "Eye": the second world's "OtherEye" must not be listed here.
  ASSERT_EQ(Camera::allCameras().size(), 1u);
  EXPECT_EQ(Camera::main()->gameObject()->name(), "Eye");
  EXPECT_EQ(Visibility::renderers().size(), 1u);
  EXPECT_TRUE(AudioSource::globalPause());
  EXPECT_EQ(vThirdPersonInput::lookSpeed(), 2);
  EXPECT_NE(UiLayout::Find("Crate"), nullptr);
  vHealthController* health = Make("Target")->AddComponent<vHealthController>();
  Step();
  health->TakeDamage({30, nullptr});
  // The same hit of 30 as in the second world, where it left 70.
  EXPECT_FLOAT_EQ(health->currentHealth, 100) << "the world's own rule lets no hit through";
}

}  // namespace
