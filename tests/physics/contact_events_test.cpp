// Trigger and collision callbacks: once on enter, every step while staying, once on exit; after a
// collider is disabled or its object destroyed; to both objects, and to the body's object of a
// child collider; and callbacks that change the world while they are told.
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class TriggerTest : public PhysicsTest {
 protected:
  // A static trigger volume at the origin and a kinematic visitor far outside it.
  void SetUp() override {
    PhysicsTest::SetUp();
    volume = Box("Volume", {0, 0, 0}, {2, 2, 2}, /*trigger=*/true);
    visitor = Box("Visitor", {10, 0, 0});
    Body(visitor, /*kinematic=*/true);
    volumeLog = Log(volume);
    visitorLog = Log(visitor);
    FixedSteps(1);
  }
  void Enter() { visitor->transform()->SetPosition({0.5f, 0, 0}); }
  void Leave() { visitor->transform()->SetPosition({10, 0, 0}); }

  GameObject* volume = nullptr;
  GameObject* visitor = nullptr;
  ContactLog* volumeLog = nullptr;
  ContactLog* visitorLog = nullptr;
};

TEST_F(TriggerTest, EnterOnceStayEachStepExitOnce) {
  Enter();
  FixedSteps(1);
  EXPECT_EQ(volumeLog->lines, Lines{"trigger-enter:Visitor"});
  EXPECT_EQ(visitorLog->lines, Lines{"trigger-enter:Volume"});
  FixedSteps(3);
  EXPECT_EQ(volumeLog->Count("trigger-stay:Visitor"), 3);
  EXPECT_EQ(visitorLog->Count("trigger-stay:Volume"), 3);
  Leave();
  FixedSteps(3);
  EXPECT_EQ(volumeLog->lines, (Lines{"trigger-enter:Visitor", "trigger-stay:Visitor", "trigger-stay:Visitor",
                                     "trigger-stay:Visitor", "trigger-exit:Visitor"}));
  EXPECT_EQ(visitorLog->Count("trigger-exit:Volume"), 1);
}

// The broadphase keeps a moving part's box reaching ahead of it: a visitor that drives up and
// stops a hand's breadth short is paired there, and must still not count as inside.
TEST_F(TriggerTest, AVisitorStoppingJustShortOfTheVolumeIsNotInsideIt) {
  for (float x = 10; x > 1.6f; x -= 0.2f) {
    visitor->transform()->SetPosition({x, 0, 0});
    FixedSteps(1);
  }
  visitor->transform()->SetPosition({1.6f, 0, 0});  // 10 cm from the volume's face
  FixedSteps(3);
  EXPECT_EQ(volumeLog->lines, Lines{});
  EXPECT_EQ(visitorLog->lines, Lines{});
  visitor->transform()->SetPosition({1.4f, 0, 0});
  FixedSteps(1);
  EXPECT_EQ(volumeLog->lines, Lines{"trigger-enter:Visitor"});
}

TEST_F(TriggerTest, ReportsOncePerPhysicsStepNotPerFrame) {
  Enter();
  Step(60);  // one second of 60 Hz frames holds 50 physics steps
  EXPECT_EQ(volumeLog->Count("trigger-enter:Visitor"), 1);
  EXPECT_EQ(volumeLog->Count("trigger-stay:Visitor"), 49);
}

TEST_F(TriggerTest, NothingIsReportedWhileTheGameIsPaused) {
  Enter();
  Time::SetTimeScale(0);
  Step(30);
  EXPECT_TRUE(volumeLog->lines.empty());
  Time::SetTimeScale(1);
  FixedSteps(1);
  EXPECT_EQ(volumeLog->lines, Lines{"trigger-enter:Visitor"});
}

TEST_F(TriggerTest, DisablingAColliderExitsAtTheNextStepAndReenablingEntersAgain) {
  Enter();
  FixedSteps(2);
  auto* box = visitor->GetComponent<BoxCollider>();
  box->SetEnabled(false);
  EXPECT_EQ(volumeLog->Count("trigger-exit:Visitor"), 0);  // not at once
  FixedSteps(1);
  EXPECT_EQ(volumeLog->Count("trigger-exit:Visitor"), 1);
  EXPECT_EQ(visitorLog->Count("trigger-exit:Volume"), 1);  // the disabled side hears it too
  FixedSteps(2);
  EXPECT_EQ(volumeLog->Count("trigger-exit:Visitor"), 1);
  box->SetEnabled(true);
  FixedSteps(1);
  EXPECT_EQ(volumeLog->Count("trigger-enter:Visitor"), 2);
}

TEST_F(TriggerTest, DisablingAndReenablingWithinOneFrameChangesNothing) {
  Enter();
  FixedSteps(2);
  auto* box = volume->GetComponent<BoxCollider>();
  box->SetEnabled(false);
  box->SetEnabled(true);
  FixedSteps(1);
  EXPECT_EQ(volumeLog->lines, (Lines{"trigger-enter:Visitor", "trigger-stay:Visitor", "trigger-stay:Visitor"}));
}

TEST_F(TriggerTest, DeactivatingTheObjectExitsToo) {
  Enter();
  FixedSteps(1);
  volume->SetActive(false);
  FixedSteps(1);
  EXPECT_EQ(visitorLog->lines, (Lines{"trigger-enter:Volume", "trigger-exit:Volume"}));
}

TEST_F(TriggerTest, ADestroyedVisitorExitsOnceWithANullOther) {
  Enter();
  FixedSteps(2);
  Destroy(visitor);
  FixedSteps(3);  // the destroy applies at the end of the first of these frames, after its step
  EXPECT_EQ(volumeLog->lines,
            (Lines{"trigger-enter:Visitor", "trigger-stay:Visitor", "trigger-stay:Visitor", "trigger-exit:null"}));
}

TEST_F(TriggerTest, ADestroyedVolumeTellsTheVisitorWithANullOther) {
  Enter();
  FixedSteps(1);
  Destroy(volume);
  Step(1, 0.001f);  // a frame without a physics step: the destroy is applied first
  FixedSteps(2);
  EXPECT_EQ(visitorLog->lines, (Lines{"trigger-enter:Volume", "trigger-exit:null"}));
}

TEST_F(TriggerTest, ADisabledComponentIsStillTold) {
  volumeLog->SetEnabled(false);  // it may enable itself in response
  Enter();
  FixedSteps(1);
  EXPECT_EQ(volumeLog->lines, Lines{"trigger-enter:Visitor"});
}

// Counts trigger enters and defines no other contact callback.
class EnterCounter : public Component {
  COMPONENT(EnterCounter)
 public:
  int enters = 0;
  void OnTriggerEnter(Collider*) override { ++enters; }
};

// Hears enters through the override it inherits.
class InheritedEnterCounter final : public EnterCounter {
  COMPONENT(InheritedEnterCounter)
};

// Each callback reaches only the objects and components whose types define it: an override
// inherited from a base class counts, and an object that listens only to enters still has its
// partner told of the exit.
TEST_F(TriggerTest, ACallbackReachesTheComponentsThatDefineItInheritedOverridesIncluded) {
  GameObject* zone = Box("Zone", {20, 0, 0}, {2, 2, 2}, /*trigger=*/true);
  auto* counter = zone->AddComponent<InheritedEnterCounter>();
  visitor->transform()->SetPosition({20.5f, 0, 0});
  FixedSteps(2);
  EXPECT_EQ(counter->enters, 1);
  Leave();
  FixedSteps(1);
  EXPECT_EQ(counter->enters, 1);
  EXPECT_EQ(visitorLog->lines, (Lines{"trigger-enter:Zone", "trigger-stay:Zone", "trigger-exit:Zone"}));
}

// Counts the stays it hears into a tally that outlives it.
class StayTally final : public Component {
  COMPONENT(StayTally)
 public:
  int* tally = nullptr;
  void OnTriggerStay(Collider*) override { ++*tally; }
};

// The step tells the components that listen as they are now: one added while a visitor stays hears
// the next stay, and one destroyed hears none after the frame that destroyed it.
TEST_F(TriggerTest, AListenerAddedOrDestroyedDuringAStayIsToldAccordingly) {
  int gone = 0;
  volume->AddComponent<StayTally>()->tally = &gone;
  Enter();
  FixedSteps(2);
  EXPECT_EQ(gone, 1);
  ContactLog* late = Log(volume);
  Destroy(volume->GetComponent<StayTally>());  // still told in the frame that destroys it
  FixedSteps(3);
  EXPECT_EQ(gone, 2);
  EXPECT_EQ(late->lines, (Lines{"trigger-stay:Visitor", "trigger-stay:Visitor", "trigger-stay:Visitor"}));
  EXPECT_EQ(volumeLog->Count("trigger-stay:Visitor"), 4);
}

// A static collider's pose is synced again only when its transforms moved: a move that reaches
// it through its parent, or a new center, must still move it in the world.
TEST_F(TriggerTest, AStaticVolumeMovedThroughItsParentOrItsCenterReachesTheVisitor) {
  GameObject* holder = Make("Holder");
  volume->transform()->SetParent(holder->transform());
  FixedSteps(2);
  holder->transform()->localPosition = Vector3(10, 0, 0);  // carried onto the visitor
  FixedSteps(1);
  EXPECT_EQ(visitorLog->Count("trigger-enter:Volume"), 1);

  holder->transform()->localPosition = Vector3(0, 0, 0);
  FixedSteps(1);
  EXPECT_EQ(visitorLog->Count("trigger-exit:Volume"), 1);
  volume->GetComponent<BoxCollider>()->center = Vector3(10, 0, 0);
  FixedSteps(1);
  EXPECT_EQ(visitorLog->Count("trigger-enter:Volume"), 2);
}

TEST_F(TriggerTest, TwoStaticCollidersReportNothing) {
  GameObject* wall = Box("Wall", {0.5f, 0, 0});
  ContactLog* wallLog = Log(wall);
  FixedSteps(5);
  EXPECT_TRUE(wallLog->lines.empty());
  EXPECT_TRUE(volumeLog->lines.empty());
}

TEST_F(TriggerTest, AChildColliderReportsToItsObjectAndToTheBodysObject) {
  GameObject* player = Make("Player");
  player->transform()->SetPosition({20, 0, 0});
  Body(player, true);
  ContactLog* playerLog = Log(player);
  GameObject* sensor = Make("Detection", player->transform());
  auto* sphere = sensor->AddComponent<SphereCollider>();
  sphere->isTrigger = true;
  sphere->radius = 1;
  ContactLog* sensorLog = Log(sensor);
  FixedSteps(1);
  EXPECT_EQ(sphere->attachedRigidbody(), player->GetComponent<Rigidbody>());
  player->transform()->SetPosition({0, 0, 0});
  FixedSteps(1);
  EXPECT_EQ(playerLog->Count("trigger-enter:Volume"), 1);
  EXPECT_EQ(sensorLog->Count("trigger-enter:Volume"), 1);
  EXPECT_EQ(volumeLog->Count("trigger-enter:Detection"), 1);
}

// A kinematic body that stands still sleeps (Bullet skips its bounds each step) and wakes when its
// transform moves it: after a long rest, visitor and volume still enter, stay and leave, whether
// the trigger is the static volume or one carried on the resting body.
TEST_F(TriggerTest, APartAtRestForLongStillEntersStaysAndLeaves) {
  GameObject* sensor = Make("Sensor", visitor->transform());
  auto* sphere = sensor->AddComponent<SphereCollider>();
  sphere->isTrigger = true;
  sphere->radius = 1;
  GameObject* walker = Box("Walker", {10, 0, 5});
  Body(walker, /*kinematic=*/true);
  ContactLog* walkerLog = Log(walker);
  FixedSteps(200);
  Enter();
  FixedSteps(1);
  EXPECT_EQ(volumeLog->lines, (Lines{"trigger-enter:Visitor", "trigger-enter:Sensor"}));
  FixedSteps(100);
  EXPECT_EQ(volumeLog->Count("trigger-stay:Visitor"), 100);
  walker->transform()->SetPosition({0.5f, 0, 0.5f});  // into the resting body's sensor
  FixedSteps(2);
  EXPECT_EQ(walkerLog->Count("trigger-enter:Sensor"), 1);
  EXPECT_EQ(walkerLog->Count("trigger-stay:Sensor"), 1);
  Leave();
  FixedSteps(1);
  EXPECT_EQ(volumeLog->Count("trigger-exit:Visitor"), 1);
  EXPECT_EQ(walkerLog->Count("trigger-exit:Sensor"), 1);
}

// A trigger on a body against the static ground is reported every step (the detection sphere's
// stay on the road).
TEST_F(TriggerTest, ATriggerOnABodyStaysOnStaticGround) {
  GameObject* road = Box("Road", {0, -5, 0}, {10, 1, 10});
  visitor->GetComponent<BoxCollider>()->isTrigger = true;
  visitor->transform()->SetPosition({0, -4.8f, 0});
  FixedSteps(4);
  EXPECT_EQ(visitorLog->Count("trigger-enter:Road"), 1);
  EXPECT_EQ(visitorLog->Count("trigger-stay:Road"), 3);
  EXPECT_NE(road, nullptr);
}

// The laser volume kills what it touches: a callback that disables or destroys either side, or
// makes new colliders, does not disturb the rest of the step.
class Disabler final : public Component {
  COMPONENT(Disabler)
 public:
  void OnTriggerEnter(Collider* other) override {
    other->SetEnabled(false);
    Destroy(other->gameObject());
    GameObject* spawned = GameObject::Create("Spawned");
    spawned->AddComponent<BoxCollider>()->isTrigger = true;
  }
};

TEST_F(TriggerTest, CallbacksMayDisableAndDestroyWhatTheyAreToldAbout) {
  volume->AddComponent<Disabler>();
  GameObject* second = Box("Second", {-0.5f, 0, 0});
  Body(second, true);
  ContactLog* secondLog = Log(second);
  Enter();
  Physics::Step(kStep);  // a step without the frame's end: the destroys wait
  // Both enter in one step; the first callback's changes do not cut the second short.
  EXPECT_EQ(volumeLog->Count("trigger-enter:Visitor"), 1);
  EXPECT_EQ(volumeLog->Count("trigger-enter:Second"), 1);
  EXPECT_EQ(secondLog->Count("trigger-enter:Volume"), 1);
  FixedSteps(2);  // the disabled visitors exit at the next step, still alive; then they are gone
  EXPECT_EQ(volumeLog->Count("trigger-stay:Visitor") + volumeLog->Count("trigger-stay:Second"), 0);
  EXPECT_EQ(volumeLog->Count("trigger-exit:Visitor"), 1);
  EXPECT_EQ(volumeLog->Count("trigger-exit:Second"), 1);
  EXPECT_EQ(GameObject::Find("Visitor"), nullptr);
}

TEST_F(TriggerTest, ChangingIsTriggerTurnsTheTriggerPairIntoACollisionPair) {
  GameObject* faller = Box("Faller", {0, 0.5f, 0});
  Body(faller);
  ContactLog* fallerLog = Log(faller);
  Physics::SetGravity(Vec3::zero);
  FixedSteps(1);
  EXPECT_EQ(fallerLog->Count("trigger-enter:Volume"), 1);
  volume->GetComponent<BoxCollider>()->isTrigger = false;
  FixedSteps(1);
  EXPECT_EQ(fallerLog->Count("trigger-exit:Volume"), 1);
  EXPECT_EQ(fallerLog->Count("collision-enter:Volume"), 1);
}

// The pairs persist from step to step and only new ones are sorted in: a step in which one visitor
// stays, one leaves and one arrives must still tell them in the order their colliders were
// enabled, as a step in which the same pairs all stay does.
TEST_F(TriggerTest, OneStepTellsItsPairsInTheOrderTheirCollidersWereEnabled) {
  GameObject* second = Box("Second", {10, 0, 3});
  Body(second, /*kinematic=*/true);
  GameObject* third = Box("Third", {10, 0, 6});
  Body(third, /*kinematic=*/true);
  Enter();
  second->transform()->SetPosition({-0.5f, 0, 0});
  FixedSteps(2);
  volumeLog->lines.clear();
  FixedSteps(1);
  EXPECT_EQ(volumeLog->lines, (Lines{"trigger-stay:Visitor", "trigger-stay:Second"}));
  volumeLog->lines.clear();
  second->transform()->SetPosition({10, 0, 3});
  third->transform()->SetPosition({0, 0, 0.5f});
  FixedSteps(1);
  EXPECT_EQ(volumeLog->lines, (Lines{"trigger-stay:Visitor", "trigger-exit:Second", "trigger-enter:Third"}));
  volumeLog->lines.clear();
  Leave();
  second->transform()->SetPosition({0, 0, -0.5f});
  FixedSteps(1);
  EXPECT_EQ(volumeLog->lines, (Lines{"trigger-exit:Visitor", "trigger-enter:Second", "trigger-stay:Third"}));
}

struct OverlapCase {
  const char* name;
  int zone;     // the trigger at the origin: 0 a sphere of radius 1, 1 a box 2 across (faces at 1)
  int visitor;  // 0 a box 1 across, 1 a sphere of radius 0.5, 2 a capsule of radius 0.5 along y
  float x;      // the visitor's center: it reaches the zone's surface at 1.5
  bool touching;
};

class TriggerOverlapTest : public PhysicsTest, public ::testing::WithParamInterface<OverlapCase> {};

// Trigger pairs are decided by overlap tests of their own (no contact depth): they must be exact.
TEST_P(TriggerOverlapTest, ATriggerTellsTouchingFromApart) {
  const OverlapCase& c = GetParam();
  GameObject* zone = Make("Zone");
  Collider* volume = nullptr;
  if (c.zone == 0) {
    auto* sphere = zone->AddComponent<SphereCollider>();
    sphere->radius = 1;
    volume = sphere;
  } else {
    auto* box = zone->AddComponent<BoxCollider>();
    box->size = {2, 2, 2};
    volume = box;
  }
  volume->isTrigger = true;
  ContactLog* log = Log(zone);
  GameObject* visitor = Make("Visitor");
  visitor->transform()->SetPosition({c.x, 0, 0});
  if (c.visitor == 0) visitor->AddComponent<BoxCollider>();
  if (c.visitor == 1) visitor->AddComponent<SphereCollider>();
  if (c.visitor == 2) visitor->AddComponent<CapsuleCollider>();
  Body(visitor, true);
  FixedSteps(1);
  EXPECT_EQ(log->Count("trigger-enter:Visitor"), c.touching ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TriggerOverlapTest,
    ::testing::Values(OverlapCase{"sphereBoxIn", 0, 0, 1.49f, true}, OverlapCase{"sphereBoxOut", 0, 0, 1.51f, false},
                      OverlapCase{"sphereSphereIn", 0, 1, 1.49f, true}, OverlapCase{"sphereSphereOut", 0, 1, 1.51f, false},
                      OverlapCase{"sphereCapsuleIn", 0, 2, 1.49f, true},
                      OverlapCase{"sphereCapsuleOut", 0, 2, 1.51f, false}, OverlapCase{"boxBoxIn", 1, 0, 1.49f, true},
                      OverlapCase{"boxBoxOut", 1, 0, 1.51f, false}, OverlapCase{"boxCapsuleIn", 1, 2, 1.49f, true},
                      OverlapCase{"boxCapsuleOut", 1, 2, 1.51f, false}, OverlapCase{"boxCapsuleDeep", 1, 2, 1.2f, true},
                      OverlapCase{"boxCapsuleWithin", 1, 2, 0.0f, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ATriggerOnABodyMeetsAStaticMesh) {
  GameObject* road = Make("Road");
  auto* mesh = road->AddComponent<MeshCollider>();
  mesh->vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
  mesh->triangles = {0, 2, 1, 0, 3, 2};
  GameObject* player = Make("Player");
  auto* detection = player->AddComponent<SphereCollider>();
  detection->isTrigger = true;
  detection->radius = 1;
  Body(player, true);
  ContactLog* log = Log(player);
  player->transform()->SetPosition({0, 1.01f, 0});
  FixedSteps(1);
  EXPECT_TRUE(log->lines.empty());
  player->transform()->SetPosition({3, 0.99f, 2});
  FixedSteps(2);
  EXPECT_EQ(log->lines, (Lines{"trigger-enter:Road", "trigger-stay:Road"}));

  GameObject* crate = Box("Crate", {-3, 0.51f, 0}, {1, 1, 1}, true);  // a box meets the mesh by GJK
  Body(crate, true);
  ContactLog* crateLog = Log(crate);
  FixedSteps(1);
  EXPECT_TRUE(crateLog->lines.empty());
  crate->transform()->SetPosition({-3, 0.49f, 0});
  FixedSteps(1);
  EXPECT_EQ(crateLog->lines, Lines{"trigger-enter:Road"});
}

TEST_F(PhysicsTest, ABoxLandingOnTheGroundEntersOnceAndExitsWhenLifted) {
  GameObject* ground = Ground();
  GameObject* box = Box("Crate", {0, 2, 0});
  Rigidbody* body = Body(box);
  ContactLog* groundLog = Log(ground);
  ContactLog* boxLog = Log(box);
  FixedSteps(150);  // falls, lands and rests for two seconds: no flicker while resting
  EXPECT_EQ(boxLog->lines, Lines{"collision-enter:Ground"});
  EXPECT_EQ(groundLog->lines, Lines{"collision-enter:Crate"});

  const Collision& landed = boxLog->collisions.front();
  EXPECT_EQ(landed.gameObject, ground);
  EXPECT_EQ(landed.rigidbody, nullptr);
  EXPECT_NEAR(landed.normal.y, 1.0f, 1e-3f);  // from the ground toward the box
  EXPECT_NEAR(landed.point.y, 0.0f, 0.05f);
  EXPECT_GT(landed.relativeVelocity.y, 4.0f);  // the ground, seen from a box falling at about 6 m/s
  const Collision& hit = groundLog->collisions.front();
  EXPECT_EQ(hit.rigidbody, body);
  EXPECT_NEAR(hit.normal.y, -1.0f, 1e-3f);

  box->transform()->SetPosition({0, 10, 0});
  FixedSteps(2);
  EXPECT_EQ(boxLog->lines, (Lines{"collision-enter:Ground", "collision-exit:Ground"}));
  EXPECT_EQ(groundLog->Count("collision-exit:Crate"), 1);
}

TEST_F(PhysicsTest, ABoxLandsOnAMeshAsOnABox) {
  GameObject* terrain = Make("Terrain");
  auto* mesh = terrain->AddComponent<MeshCollider>();
  mesh->vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
  mesh->triangles = {0, 2, 1, 0, 3, 2};
  GameObject* box = Box("Crate", {0, 2, 0});
  Body(box);
  ContactLog* boxLog = Log(box);
  FixedSteps(100);
  EXPECT_NEAR(Y(box), 0.5f, 0.05f);
  EXPECT_EQ(boxLog->lines, Lines{"collision-enter:Terrain"});
}

TEST_F(PhysicsTest, TwoBodiesReportTheChildCollidersThatTouched) {
  Physics::SetGravity(Vec3::zero);
  auto makeCar = [&](const std::string& name, float x, float roofZ) {
    GameObject* root = Make(name);
    root->transform()->SetPosition({x, 0, 0});
    Body(root);
    GameObject* bumper = Box(name + "Bumper", {x, 0, 0});
    bumper->transform()->SetParent(root->transform());
    Box(name + "Roof", {x, 3, roofZ})->transform()->SetParent(root->transform());
    return root;
  };
  GameObject* left = makeCar("Left", -2, 0);
  GameObject* right = makeCar("Right", 2, 4);  // the roofs pass each other by
  ContactLog* leftLog = Log(left);
  ContactLog* rightLog = Log(right);
  left->GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
  FixedSteps(60);  // the bumpers are 3 m apart
  EXPECT_EQ(leftLog->Count("collision-enter:RightBumper"), 1);
  EXPECT_EQ(rightLog->Count("collision-enter:LeftBumper"), 1);
  EXPECT_EQ(leftLog->Count("collision-enter:RightRoof"), 0);
  EXPECT_GT(right->GetComponent<Rigidbody>()->velocity().x, 1.0f);
}

TEST_F(PhysicsTest, KinematicBodiesOnStaticGroundReportNoCollision) {
  GameObject* ground = Ground();
  GameObject* enemy = Box("Enemy", {0, 0.4f, 0});
  Body(enemy, true);
  ContactLog* enemyLog = Log(enemy);
  ContactLog* groundLog = Log(ground);
  FixedSteps(5);
  EXPECT_TRUE(enemyLog->lines.empty());
  EXPECT_TRUE(groundLog->lines.empty());
}

TEST_F(PhysicsTest, ADestroyedBodyEndsItsCollisionWithNullSides) {
  Ground();
  GameObject* box = Box("Crate", {0, 0.5f, 0});
  Body(box);
  ContactLog* groundLog = GameObject::Find("Ground")->AddComponent<ContactLog>();
  FixedSteps(5);
  ASSERT_EQ(groundLog->Count("collision-enter:Crate"), 1);
  Destroy(box);
  FixedSteps(3);
  EXPECT_EQ(groundLog->lines, (Lines{"collision-enter:Crate", "collision-exit:null"}));
  const Collision& exit = groundLog->collisions.back();
  EXPECT_EQ(exit.collider, nullptr);
  EXPECT_EQ(exit.gameObject, nullptr);
  EXPECT_EQ(exit.rigidbody, nullptr);
}

TEST_F(PhysicsTest, ShutdownLetsLiveCollidersRejoinTheNextWorld) {
  Box("Wall", {0, 0, 5});
  FixedSteps(1);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  Physics::Shutdown();
  EXPECT_FALSE(Physics::initialized());
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  FixedSteps(1);  // no world, no step: nothing breaks
  Physics::Initialize();
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(PhysicsTest, TheFirstColliderStartsTheWorldByItself) {
  Physics::Shutdown();
  GameObject* box = Box("Box", {0, 5, 0});
  Body(box);
  EXPECT_TRUE(Physics::initialized());
  FixedSteps(10);
  EXPECT_LT(Y(box), 5.0f);
}

}  // namespace
