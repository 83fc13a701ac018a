// How the world reacts: props knocked away with their tween, water that fails the level once, the
// drop vehicle's ejection point, pick-ups, and effects that announce being switched on and off.
#include <gtest/gtest.h>

#include "game_scene.h"
#include "core/layers.h"
#include "platform/engine/operations.h"
#include "platform/tween/tween_animation.h"
#include "player/collision_handler.h"
#include "player/eject_player.h"
#include "player/grapple.h"
#include "player/particle_event_call.h"
#include "player/player_collision_checker.h"
#include "player/player_operations.h"
#include "player/special_item_object_controller.h"

namespace {

class WorldPropsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BuildLevel();
    // The slab's top face lies at y = 0 and reaches 100 m each way, so the crates at x = z = 30
    // and the items at x = z = 20 are over solid ground.
    MakeBox("Ground", {0, -0.5f, 0}, {200, 1, 200});
  }
  // Counts the switches to one state instead of looking for one, because the tests that expect
  // something to happen once must notice a second switch. Each comparison adds 0 or 1.
  int ActiveEvents(const std::string& object, bool value) const {
    int count = 0;
    for (const Json& line : Trace("active", "object", object)) count += line["value"] == value;
    return count;
  }

  // A crate floating free of gravity, so its velocity shows the two impulses alone.
  GameObject* MakeCrate(bool withBody) {
    // The handler needs the body and the tween beside it, so the crate is put together inside one
    // batch and comes alive complete at EndBatch.
    Lifecycle::BeginBatch();
    GameObject* crate = Make("Crate");
    crate->transform()->SetPosition({30, 5, 30});
    crate->transform()->SetRotation(Euler({0, 0, 90}));  // its own up is the world's -x
    if (withBody) {
      auto* body = crate->AddComponent<Rigidbody>();
      body->mass = 10;
      body->SetUseGravity(false);
    }
    crate->AddComponent<BoxCollider>();
    // The kind stays at its default, which the tests need to be a scale tween: they read
    // localScale going from one to zero.
    auto* tween = crate->AddComponent<TweenAnimation>();
    tween->to = Vec3::zero;
    tween->duration = 1;
    crate->AddComponent<CollisionHandler>();
    Lifecycle::EndBatch();
    return crate;
  }
};

TEST_F(WorldPropsTest, AKnockedPropFliesAlongThePlayersFacingAndUpAndShrinksHalfASecondLater) {
  player->transform()->SetRotation(Euler({0, 90, 0}));  // facing +x
  // The handler takes the throwing direction from a player that carries a Grapple; without this
  // component the prop gets only the upward impulse, as the next test shows.
  player->gameObject()->AddComponent<Grapple>();
  GameObject* crate = MakeCrate(true);
  // Taken before the first Step, so the waits below count from the knock itself.
  const double knocked = Time::unscaledTime;
  Step();
  StepSeconds(0.05);
  // 40 N s along +x and 110 N s along its own up (-x) on 10 kg.
  const Vector3 velocity = crate->GetComponent<Rigidbody>()->velocity();
  // 40 / 10 = 4 m/s one way and 110 / 10 = 11 m/s the other leave -7. A y of zero shows that the
  // upward impulse follows the crate's tilted axis and not the world's.
  EXPECT_NEAR(velocity.x, 4.0f - 11.0f, 0.05f);
  EXPECT_NEAR(velocity.y, 0, 0.05f);
  EXPECT_NEAR(velocity.z, 0, 0.05f);
  // The tween starts 0.5 s after the knock and lasts 1 s. At 0.45 s the scale must be untouched,
  // and at 1.6 s the tween is 0.1 s past its end.
  StepUntil(knocked + 0.45);
  EXPECT_EQ(crate->transform()->localScale, Vec3::one);
  StepUntil(knocked + 1.6);
  EXPECT_EQ(crate->transform()->localScale, Vec3::zero);
}

TEST_F(WorldPropsTest, WithoutABodyOrAPlayerThePropSaysSoAndStillPlaysItsTween) {
  GameObject* crate = MakeCrate(false);
  StepSeconds(1.6);
  EXPECT_FALSE(Trace("log", "text", "CollisionHandler on Crate: no Rigidbody to throw; give the prop one").empty());
  EXPECT_EQ(crate->transform()->localScale, Vec3::zero);

  GameObject* second = MakeCrate(true);
  // Renamed before the first Step, so the message expected below carries a name that tells it from
  // the first crate's.
  second->SetName("Crate2");
  Step();
  StepSeconds(0.05);
  EXPECT_NEAR(second->GetComponent<Rigidbody>()->velocity().x, -11.0f, 0.05f) << "only up along its own up";
  EXPECT_FALSE(Trace("log", "text", "CollisionHandler on Crate2: no player with a Grapple; the prop only flies up").empty());
}

TEST_F(WorldPropsTest, TweenAnimationPlaysItsKindAndRestartsFromWhereItIs) {
  struct Case {
    TweenAnimation::Kind kind;
    Vector3 to;
  };
  // Every kind gets a fresh sign, and the checks read scale, height and heading each time, so a
  // tween that changes the wrong property fails too.
  for (const Case& c : {Case{TweenAnimation::Kind::Scale, {2, 2, 2}}, Case{TweenAnimation::Kind::MoveY, {0, 7, 0}},
                        Case{TweenAnimation::Kind::RotateLocal, {0, 90, 0}}}) {
    GameObject* sign = Make("Sign");
    auto* tween = sign->AddComponent<TweenAnimation>();
    tween->kind = c.kind;
    tween->to = c.to;
    tween->duration = 0.5f;
    tween->Play();
    StepSeconds(0.25);
    tween->Play();  // again, halfway: the running tween gives way
    // Measured from the restart, 0.55 s outlasts the 0.5 s duration, so the second run has
    // finished and the exact target can be compared.
    StepSeconds(0.55);
    const Transform* t = sign->transform();
    EXPECT_EQ(t->localScale, c.kind == TweenAnimation::Kind::Scale ? c.to : Vec3::one);
    EXPECT_NEAR(t->position().y, c.kind == TweenAnimation::Kind::MoveY ? 7.0f : 0.0f, 1e-5f);
    // A yaw of 90 degrees turns forward from +z to +x, hence 1 for the rotating sign and 0 for the
    // others.
    EXPECT_NEAR(t->forward().x, c.kind == TweenAnimation::Kind::RotateLocal ? 1.0f : 0.0f, 1e-5f);
    EXPECT_EQ(Tween::activeCount(), 0) << "the first tween was cancelled, not left running";
  }
}

// As the rig builds it: the checker hears only its own volume, not the detection sphere.
TEST_F(WorldPropsTest, WaterFailsTheLevelOnceAndOnlyUnderThePlayer) {
  GameObject* asset = Traced("ActionButtonsGroup", nullptr, true);
  gm->PlayerActiveAssetsToDisable = {asset};
  GameObject* check = Make("WaterCheck", player->transform());
  check->layer = Layers::Player;
  // A body of its own keeps the contacts of the player's other colliders away from the checker,
  // and being kinematic it follows its parent instead of falling.
  check->AddComponent<Rigidbody>()->SetKinematic(true);
  auto* volume = check->AddComponent<CapsuleCollider>();
  volume->isTrigger = true;
  volume->radius = 0.55f;
  volume->center = {0, 0.9f, 0};
  auto* checker = check->AddComponent<PlayerCollisionChecker>();
  // The water covers x from 3 to 13. A volume of radius 0.55 at x = 0 ends 2.45 m short of it.
  MakeBox("Water", {8, 0.05f, 0}, {10, 0.1f, 10}, "Water");
  StepSeconds(0.5);
  EXPECT_FALSE(checker->PlayerDied) << "water inside the detection sphere, not under the player";

  // Into the water, out and in again: the second entry is what would fail the level twice if
  // PlayerDied did not hold it back.
  for (float x : {8.0f, 0.0f, 8.0f}) {
    player->transform()->SetPosition({x, 0.2f, 0});
    StepSeconds(0.3);
  }
  EXPECT_TRUE(checker->PlayerDied);
  EXPECT_EQ(Trace("log", "text", "PlayerDied").size(), 1u);
  EXPECT_EQ(ActiveEvents("ActionButtonsGroup", false), 1) << "the level failed once";
}

TEST_F(WorldPropsTest, ThePlaneReachingTheEjectionPointDropsThePlayerOnce) {
  gm->Player = Traced("PlayerInSeat", nullptr, false);
  gm->PlayerSpawnPoint = Traced("PlayerSpawnPoint", nullptr, true);
  BoxCollider* volume = MakeBox("EjectPoint", {0, 50, -40}, {20, 20, 2});
  volume->isTrigger = true;
  auto* eject = volume->gameObject()->AddComponent<EjectPlayer>();
  eject->trigger = true;  // whatever the scene left there, the start clears it
  eject->_mainObjectPlayer = Traced("MainObjectPlayer", nullptr, false);

  GameObject* bird = Make("Bird");  // not the plane
  bird->AddComponent<Rigidbody>()->SetKinematic(true);
  bird->AddComponent<BoxCollider>();
  // It sits at the volume's centre from the start, so the first 0.2 s prove that an untagged body
  // inside ejects nobody.
  bird->transform()->SetPosition({0, 50, -40});
  GameObject* plane = Make("Plane");
  plane->tag = "Plane";
  plane->AddComponent<Rigidbody>()->SetKinematic(true);
  plane->AddComponent<BoxCollider>()->size = {4, 2, 6};
  // The volume spans z from -41 to -39 and the plane is 6 m long, so at z = -80 it is well clear.
  plane->transform()->SetPosition({0, 50, -80});
  StepSeconds(0.2);
  EXPECT_FALSE(eject->trigger);
  EXPECT_EQ(ActiveEvents("PlayerInSeat", true), 0);

  for (float z : {-40.0f, 0.0f, -40.0f, 0.0f}) {  // through the point and back again
    plane->transform()->SetPosition({0, 50, z});
    StepSeconds(0.2);
  }
  EXPECT_TRUE(eject->trigger);
  // The volume switches itself off after the drop, which leaves the plane's second pass nothing to
  // enter.
  EXPECT_FALSE(volume->gameObject()->activeSelf());
  EXPECT_EQ(ActiveEvents("MainObjectPlayer", true), 1);
  EXPECT_EQ(ActiveEvents("PlayerInSeat", true), 1);
  EXPECT_EQ(ActiveEvents("PlayerSpawnPoint", false), 1);
}

TEST_F(WorldPropsTest, ThePlayerPicksAnItemUpOnceAndOtherThingsNever) {
  int picked = 0;
  auto makeItem = [&](const std::string& name, Vector3 at) {
    BoxCollider* box = MakeBox(name, at, {0.5f, 0.5f, 0.5f});
    auto* item = box->gameObject()->AddComponent<SpecialItemObjectController>();
    item->OnPicked.AddListener([&picked] { ++picked; });
    // A Ref reads as null once its object is destroyed, so the test can still ask about an item
    // that has been picked up; a raw pointer would dangle.
    return Ref<GameObject>(box->gameObject());
  };
  const Ref<GameObject> byThePlayer = makeItem("LaserObj", {0, 1, 0.6f});  // the player's capsule reaches it
  const Ref<GameObject> underACrate = makeItem("RocketObj", {20, 0.25f, 20});
  GameObject* crate = Make("FallingCrate");
  crate->transform()->SetPosition({20, 2, 20});
  crate->AddComponent<Rigidbody>();
  crate->AddComponent<BoxCollider>();
  // Under ordinary gravity even the full 1.5 m from the crate's centre to the item's top takes
  // about 0.55 s, so the crate has landed on it within the second.
  StepSeconds(1);
  EXPECT_EQ(picked, 1);
  EXPECT_EQ(byThePlayer, nullptr) << "removed once picked";
  EXPECT_TRUE(underACrate);
  EXPECT_EQ(Trace("log", "text", "ItemPicked").size(), 1u);

  RegisterPlayerOperations();
  EXPECT_EQ(Operations::Call("SpecialItemObjectController", "ItemPicked", Json::array()), std::nullopt);
  // No Step lies between the two calls, so the item still exists for the second one. The count
  // goes from 1 to 2, not to 3.
  EXPECT_EQ(Operations::Call("SpecialItemObjectController", "ItemPicked", Json::array()), std::nullopt);
  EXPECT_EQ(picked, 2) << "a second call before the item is gone pays nothing";
  Step();
  EXPECT_EQ(underACrate, nullptr);
}

TEST_F(WorldPropsTest, AnEffectAnnouncesEachTimeItIsSwitchedOnAndOff) {
  int on = 0;
  int off = 0;
  Lifecycle::BeginBatch();
  GameObject* effect = Make("HulkParticles");
  auto* events = effect->AddComponent<ParticleEventCall>();
  // The listeners are attached inside the batch because the first enabling, at its end, is already
  // counted.
  events->OnActive.AddListener([&on] { ++on; });
  events->OnDisactive.AddListener([&off] { ++off; });
  Make("Sparks")->AddComponent<ParticleEventCall>();  // no events set: nothing to raise
  Lifecycle::EndBatch();
  EXPECT_EQ(on, 1) << "enabled when made";
  // Off by object, on by object, off by component: with the enabling at creation that makes two of
  // each, and it shows that both kinds of switch raise the events.
  effect->SetActive(false);
  effect->SetActive(true);
  events->SetEnabled(false);
  EXPECT_EQ(on, 2);
  EXPECT_EQ(off, 2);
}

}  // namespace
