// Rigid bodies: falling and landing, the kinematic switch, constraints, the force modes, drag,
// teleports and the moves of MovePosition.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include "physics_fixture.h"

namespace {

// The expected rest height of 0.5 is half the box's height above ground whose top lies at y = 0. A
// wrong shape size or a body that sinks in shows up as a different height, and jitter shows up as
// leftover speed.
TEST_F(PhysicsTest, AFallingBoxLandsOnStaticGroundAndComesToRest) {
  Ground();
  GameObject* box = Box("Crate", {0, 5, 0});
  Rigidbody* body = Body(box);
  FixedSteps(50);  // 1 s: free fall covers 4.9 m, so it is near the ground
  // Contact comes after a drop of 4.5 m, from 5 to 0.5, which the steps reach shortly before the
  // 50th. The bound of 1.2 leaves room for a small bounce.
  EXPECT_LT(Y(box), 1.2f);
  FixedSteps(100);
  EXPECT_NEAR(Y(box), 0.5f, 0.05f);
  EXPECT_NEAR(glm::length(body->velocity()), 0.0f, 0.05f);
}

TEST_F(PhysicsTest, FreeFallFollowsGravityPerStep) {
  GameObject* ball = Make("Ball");
  ball->transform()->SetPosition({0, 100, 0});
  Rigidbody* body = Body(ball);  // no collider at all: it still falls
  FixedSteps(50);
  // Gravity adds 9.81 * 0.02 to the speed at each of the 50 steps, which sums to 9.81 with only
  // rounding error, so the tolerance can be tight.
  EXPECT_NEAR(body->velocity().y, -9.81f, 1e-3f);
  // Updating the velocity before the position gives a drop of 9.81 * 0.02 * 0.02 * (50 * 51 / 2) =
  // 5.003 m against the exact 4.905. The tolerance of 0.15 covers that gap of 0.098.
  EXPECT_NEAR(Y(ball), 100 - 0.5f * 9.81f, 0.15f);  // semi-implicit Euler runs slightly ahead
}

TEST_F(PhysicsTest, AKinematicBodyHoldsStillUntilItIsMadeDynamic) {
  GameObject* box = Box("Enemy", {0, 5, 0});
  Rigidbody* body = Body(box, /*kinematic=*/true);
  FixedSteps(50);
  EXPECT_FLOAT_EQ(Y(box), 5.0f);
  EXPECT_TRUE(body->isKinematic());

  // The second spent kinematic must not have stored up any fall speed: the drop below is the one
  // from rest over 25 steps, 0.5 s, hence the 0.25 for the time squared.
  body->SetKinematic(false);
  FixedSteps(25);
  EXPECT_NEAR(Y(box), 5 - 0.5f * 9.81f * 0.25f, 0.1f);

  body->SetKinematic(true);  // and back: it stops where it is
  const float held = Y(box);
  // The body was falling at about 4.9 m/s when it was switched, so any speed that survived would
  // break the exact comparison.
  FixedSteps(25);
  EXPECT_FLOAT_EQ(Y(box), held);
}

TEST_F(PhysicsTest, AKinematicBodyFollowsItsTransform) {
  GameObject* box = Box("Walker", {0, 0, 0});
  Body(box, true);
  // This step puts the body into the world at the origin, so the next one has to move an existing
  // body and not merely create it in the right place.
  FixedSteps(1);
  box->transform()->SetPosition({3, 0, 0});
  FixedSteps(1);
  RaycastHit hit;
  // The ray runs down the column x = 3, which the box misses if the physics world still holds it
  // at the origin.
  ASSERT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject(), box);
}

TEST_F(PhysicsTest, GravityCanBeSwitchedOffPerBody) {
  GameObject* box = Box("Floating", {0, 5, 0});
  Rigidbody* body = Body(box);
  body->SetUseGravity(false);
  FixedSteps(25);
  EXPECT_FLOAT_EQ(Y(box), 5.0f);
  // Gravity has to act again on a body that has been idle for half a second. 25 steps from rest
  // drop it about 1.28 m, to roughly 3.72.
  body->SetUseGravity(true);
  FixedSteps(25);
  EXPECT_LT(Y(box), 4.0f);
}

// One row of the constraint table: what is frozen, how the body is pushed and what may change as a
// result. The name labels both the generated test and its failure messages.
struct ConstraintCase {
  const char* name;
  int constraints;
  Vector3 kick;        // velocity change
  Vector3 spin;        // angular velocity set
  Vector3 movingAxes;  // 1 where the position may change
  // False either because rotation is frozen or, as in the row named y, because the row gives no
  // spin.
  bool rotates;
};

class ConstraintTest : public PhysicsTest, public ::testing::WithParamInterface<ConstraintCase> {};

// In 20 steps, 0.4 s, a kick of 2 covers 0.8 m and gravity about 0.82 m, so a free axis clears the
// 0.1 threshold easily, while a frozen one must match its start to float precision.
TEST_P(ConstraintTest, FrozenAxesStayPut) {
  const ConstraintCase& c = GetParam();
  Physics::SetGravity({0, -9.81f, 0});
  GameObject* box = Box("Box", {0, 10, 0});
  Rigidbody* body = Body(box);
  // The constraints are set before the kick and the spin, so both have to pass through them, as
  // does the gravity of the steps that follow.
  body->SetConstraints(c.constraints);
  body->AddForce(c.kick, ForceMode::VelocityChange);
  body->SetAngularVelocity(c.spin);
  FixedSteps(20);
  const Vector3 p = box->transform()->position();
  const Vector3 start{0, 10, 0};
  for (int axis = 0; axis < 3; ++axis) {
    if (c.movingAxes[axis] == 0)
      EXPECT_FLOAT_EQ(p[axis], start[axis]) << c.name << " axis " << axis;
    else
      EXPECT_GT(std::abs(p[axis] - start[axis]), 0.1f) << c.name << " axis " << axis;
  }
  const float turned = AngleBetween(box->transform()->rotation(), IdentityRotation());
  if (c.rotates)
    EXPECT_GT(turned, 1.0f) << c.name;
  else
    EXPECT_NEAR(turned, 0.0f, 1e-3f) << c.name;
}

// The lambda names each instance after its row. GoogleTest needs these names to be unique and made
// of letters, digits or underscores, so a new row must follow that.
INSTANTIATE_TEST_SUITE_P(
    Constraints, ConstraintTest,
    ::testing::Values(ConstraintCase{"none", None, {2, 0, 2}, {0, 3, 0}, {1, 1, 1}, true},
                      ConstraintCase{"xz", FreezePositionX | FreezePositionZ, {2, 0, 2}, {0, 3, 0}, {0, 1, 0}, true},
                      ConstraintCase{"y", FreezePositionY, {2, 0, 2}, {0, 0, 0}, {1, 0, 1}, false},
                      ConstraintCase{"rotation", FreezeRotation, {2, 0, 2}, {1, 3, 2}, {1, 1, 1}, false},
                      ConstraintCase{"all", FreezeAll, {2, 5, 2}, {1, 3, 2}, {0, 0, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// No step runs here: the frozen components must read zero straight after the setters. Position and
// rotation flags are mixed to show that each masks its own velocity and leaves the other's
// components alone.
TEST_F(PhysicsTest, AFrozenAxisReadsZeroVelocity) {
  Rigidbody* body = Body(Make("Body"));
  body->SetConstraints(FreezePositionY | FreezeRotationX);
  body->SetVelocity({1, 2, 3});
  body->SetAngularVelocity({4, 5, 6});
  EXPECT_EQ(body->velocity(), Vector3(1, 0, 3));
  EXPECT_EQ(body->angularVelocity(), Vector3(0, 5, 6));
}

struct ForceCase {
  ForceMode mode;
  float mass;
  float expectedSpeed;  // after one step of 0.02 s with a push of 10 along x
};

// The fixture takes its rows from the Modes table, with one generated test for each pairing of
// mode and mass.
class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, TheModeDecidesWhetherMassMatters) {
  Physics::SetGravity(Vec3::zero);
  Rigidbody* body = Body(Make("Body"), false, GetParam().mass);
  body->AddForce({10, 0, 0}, GetParam().mode);
  FixedSteps(1);
  EXPECT_NEAR(body->velocity().x, GetParam().expectedSpeed, 1e-4f);
  // A force that stayed on for a second step would double the speed, for example from 0.2 to 0.4
  // in the row with mode Force and mass 1.
  FixedSteps(1);  // forces last one step; the speed then holds
  EXPECT_NEAR(body->velocity().x, GetParam().expectedSpeed, 1e-4f);
}

// Force gives 10 * 0.02 / mass, so 0.05 at mass 4; Acceleration drops the mass and gives 0.2.
// Impulse gives 10 / mass, so 2.5 at mass 4; VelocityChange gives 10 at either mass.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(ForceCase{ForceMode::Force, 1, 0.2f}, ForceCase{ForceMode::Force, 4, 0.05f},
                      ForceCase{ForceMode::Acceleration, 1, 0.2f}, ForceCase{ForceMode::Acceleration, 4, 0.2f},
                      ForceCase{ForceMode::Impulse, 1, 10.0f}, ForceCase{ForceMode::Impulse, 4, 2.5f},
                      ForceCase{ForceMode::VelocityChange, 1, 10.0f}, ForceCase{ForceMode::VelocityChange, 4, 10.0f}));

// The enemy death of the game: a kinematic body is made dynamic and flung in the same call.
TEST_F(PhysicsTest, AForceAddedRightAfterTurningDynamicIsNotLost) {
  Physics::SetGravity(Vec3::zero);
  GameObject* enemy = Box("Enemy", {0, 0, 0});
  Rigidbody* body = Body(enemy, true, 70);
  // The body starts out both kinematic and fully frozen, so either state lingering past the switch
  // below would leave it without upward speed.
  body->SetConstraints(FreezeAll);
  FixedSteps(2);
  body->SetKinematic(false);
  body->SetUseGravity(true);
  body->SetConstraints(None);
  body->AddForce({0, 400, 0}, ForceMode::Acceleration);
  // Gravity comes back after the force was added but before the step, so that one step applies
  // both: (400 - 9.81) * 0.02 = 7.80. The mass of 70 plays no part because the mode is
  // Acceleration.
  Physics::SetGravity({0, -9.81f, 0});
  FixedSteps(1);
  EXPECT_NEAR(body->velocity().y, (400 - 9.81f) * kStep, 1e-3f);
}

TEST_F(PhysicsTest, AForceOnAKinematicBodyIsDropped) {
  Rigidbody* body = Body(Box("Held", {0, 0, 0}), true);
  // If this push were kept until the body turns dynamic, it would show up below as a speed of
  // 1000.
  body->AddForce({0, 1000, 0}, ForceMode::VelocityChange);
  FixedSteps(1);
  body->SetKinematic(false);
  // Gravity must be off before the first dynamic step, or that step alone would give a speed of
  // -0.196 and hide what is being tested.
  Physics::SetGravity(Vec3::zero);
  FixedSteps(1);
  EXPECT_FLOAT_EQ(body->velocity().y, 0.0f);
}

TEST_F(PhysicsTest, DragSlowsABody) {
  Physics::SetGravity(Vec3::zero);
  Rigidbody* body = Body(Make("Body"));
  body->drag = 1;
  body->SetVelocity({10, 0, 0});
  FixedSteps(1);
  // Drag divides the speed by 1 + drag * step, giving 9.8039. Multiplying by 1 - drag * step would
  // give 9.8, which the tolerance tells apart.
  EXPECT_NEAR(body->velocity().x, 10 / (1 + kStep), 1e-4f);
}

TEST_F(PhysicsTest, MovingADynamicBodysTransformTeleportsItAndKeepsItsVelocity) {
  Physics::SetGravity(Vec3::zero);
  GameObject* box = Box("Box", {0, 0, 0});
  Rigidbody* body = Body(box);
  body->SetVelocity({1, 0, 0});
  FixedSteps(1);
  // The jump is written to the transform between steps. If it counted as motion, the body would
  // gain a speed of about 2500; instead the next step adds the usual 0.02 to 50.
  box->transform()->SetPosition({50, 0, 0});
  FixedSteps(1);
  EXPECT_NEAR(box->transform()->position().x, 50 + kStep, 1e-4f);
  EXPECT_NEAR(body->velocity().x, 1.0f, 1e-5f);
}

TEST_F(PhysicsTest, MovePositionPlacesTheBodyAtTheNextStep) {
  for (bool kinematic : {true, false}) {
    Physics::SetGravity(Vec3::zero);
    // The box of the first pass stays in the scene, so the second stands 10 away along z and the
    // two cannot touch. The target keeps that z for the same reason.
    GameObject* box = Box(kinematic ? "Kinematic" : "Dynamic", {0, 0, kinematic ? 0.0f : 10.0f});
    Rigidbody* body = Body(box, kinematic);
    FixedSteps(1);
    const Vector3 target{2, 3, box->transform()->position().z};
    body->MovePosition(target);
    body->MoveRotation(Euler({0, 90, 0}));
    EXPECT_NE(box->transform()->position(), target);  // not before the step
    FixedSteps(1);
    EXPECT_NEAR(glm::length(box->transform()->position() - target), 0.0f, 1e-4f) << box->name();
    EXPECT_NEAR(AngleBetween(box->transform()->rotation(), Euler({0, 90, 0})), 0.0f, 0.1f) << box->name();
  }
}

TEST_F(PhysicsTest, AKinematicSweepPushesADynamicBody) {
  Physics::SetGravity(Vec3::zero);
  GameObject* pusher = Box("Pusher", {0, 0, 0});
  Rigidbody* kinematic = Body(pusher, true);
  // The crate's near face is at 0.7 and the pusher's front at 0.5. The sweep ends at x = 1 with
  // the front at 1.5, so a crate that is pushed ends near 2, well past the threshold, and one that
  // is passed through stays at 1.2.
  GameObject* crate = Box("Crate", {1.2f, 0, 0});
  Body(crate);
  FixedSteps(1);
  for (int i = 1; i <= 20; ++i) {
    kinematic->MovePosition({0.05f * static_cast<float>(i), 0, 0});
    FixedSteps(1);
  }
  EXPECT_GT(crate->transform()->position().x, 1.5f);
}

// A kinematic body that stops sleeps until it moves again: at rest it has no velocity left to push
// with, and its next sweep pushes as the first did.
TEST_F(PhysicsTest, AKinematicBodyAtRestHasNoVelocityAndSweepsAgainAfterIt) {
  Physics::SetGravity(Vec3::zero);
  GameObject* pusher = Box("Pusher", {0, 0, 0});
  Rigidbody* kinematic = Body(pusher, true);
  FixedSteps(1);
  kinematic->MovePosition({0.1f, 0, 0});
  FixedSteps(1);
  // The velocity is derived from the move: 0.1 m in a 0.02 s step is 5 m/s.
  EXPECT_NEAR(kinematic->velocity().x, 0.1f / kStep, 1e-2f);
  // Two seconds without a new target let the body come to rest, and the speed must then be exactly
  // zero, not merely small.
  FixedSteps(100);
  EXPECT_EQ(kinematic->velocity(), Vec3::zero);
  // The crate is added after the rest, with a gap of 0.2 to the pusher's front at 0.6. The sweep
  // carries that front to 1.6, so a pushed crate ends near 2.1.
  GameObject* crate = Box("Crate", {1.3f, 0, 0});
  Body(crate);
  FixedSteps(1);
  for (int i = 1; i <= 20; ++i) {
    kinematic->MovePosition({0.1f + 0.05f * static_cast<float>(i), 0, 0});
    FixedSteps(1);
  }
  EXPECT_GT(crate->transform()->position().x, 1.6f);
}

// Each call carries the bad value on a different axis, so one component is enough for a refusal.
// The log holds one entry per call, and the two steps add none.
TEST_F(PhysicsTest, ValuesThatAreNotNumbersAreRefusedWithAWarning) {
  Physics::SetGravity(Vec3::zero);
  GameObject* box = Box("Box", {0, 0, 0});
  Rigidbody* body = Body(box);
  const float nan = std::nanf("");
  body->AddForce({nan, 0, 0});
  body->SetVelocity({0, nan, 0});
  body->MovePosition({0, 0, nan});
  FixedSteps(2);
  EXPECT_EQ(box->transform()->position(), Vector3(0, 0, 0));
  EXPECT_EQ(body->velocity(), Vector3(0, 0, 0));
  EXPECT_EQ(Trace("log").size(), 3u);
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));  // the world still works
}

TEST_F(PhysicsTest, AColliderSizedWithNotANumberWarnsOnceAndCollidesOnceSizedAgain) {
  auto* wall = Box("Wall", {0, 0, 0})->GetComponent<BoxCollider>();
  // NaN compares unequal even to itself, so a plain test for a changed size would report a change
  // at every step. The five steps below guard against that.
  wall->size = {std::nanf(""), 1, 1};
  FixedSteps(5);
  EXPECT_EQ(Trace("log").size(), 1u);  // not a warning and a rebuilt shape at every step
  RaycastHit hit;
  // While its size is unusable the collider cannot be hit by rays, and a valid size brings it back
  // at the next step.
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
  wall->size = {1, 1, 1};
  FixedSteps(1);
  EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
}

TEST_F(PhysicsTest, ChildCollidersJoinTheBodyOfTheirAncestor) {
  Ground();
  GameObject* root = Make("Car");
  root->transform()->SetPosition({0, 3, 0});
  Rigidbody* body = Body(root);
  GameObject* wheelLeft = Box("WheelLeft", {-1, 3, 0}, {0.5f, 0.5f, 0.5f});
  wheelLeft->transform()->SetParent(root->transform());
  GameObject* wheelRight = Box("WheelRight", {1, 3, 0}, {0.5f, 0.5f, 0.5f});
  wheelRight->transform()->SetParent(root->transform());
  // The link to the ancestor's body is there before any step has run.
  EXPECT_EQ(wheelLeft->GetComponent<BoxCollider>()->attachedRigidbody(), body);
  FixedSteps(100);
  // The wheels are placed in world space and keep that pose when parented, so they sit level with
  // the root and half a wheel, 0.25, is its rest height. Read as local offsets, their positions
  // would put them 3 higher.
  EXPECT_NEAR(Y(root), 0.25f, 0.05f);  // it rests on both wheels
  EXPECT_NEAR(Y(wheelLeft), Y(wheelRight), 0.02f);
}

// A character: one capsule lifted by its center so the object's origin stands at the feet.
TEST_F(PhysicsTest, ABodysLoneColliderKeepsItsCenterOffset) {
  Ground();
  GameObject* hero = Make("Hero");
  hero->transform()->SetPosition({0, 3, 0});
  auto* capsule = hero->AddComponent<CapsuleCollider>();
  capsule->center = {0, 1, 0};
  Rigidbody* body = Body(hero);
  // Without this the capsule could tip over, and the heights below hold only while it stands
  // upright.
  body->SetConstraints(FreezeRotation);
  FixedSteps(100);
  EXPECT_NEAR(Y(hero), 0.0f, 0.05f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, capsule);
  // The top is the center offset of 1 plus the capsule's half height of 1. With the center moved
  // to 2 it becomes 3.
  EXPECT_NEAR(hit.point.y, 2.0f, 0.05f);
  capsule->center = {0, 2, 0};  // moved within the object: the body follows at the next step
  FixedSteps(1);
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 3.0f, 0.1f);
}

TEST_F(PhysicsTest, CollidersMayJoinAndLeaveABodyWhileItMoves) {
  Physics::SetGravity(Vec3::zero);
  GameObject* cart = Box("Cart", {0, 0, 0});
  Rigidbody* body = Body(cart);
  body->SetVelocity({1, 0, 0});
  FixedSteps(5);
  GameObject* load = Box("Load", {cart->transform()->position().x, 2, 0});
  load->transform()->SetParent(cart->transform());
  FixedSteps(5);
  RaycastHit hit;
  const float x = cart->transform()->position().x;
  // Ten steps at 1 m/s make 0.2, so gaining a second collider halfway must not disturb the body's
  // velocity or position.
  EXPECT_NEAR(x, 0.2f, 1e-3f);
  // The load's top lies above the cart, so a ray from above meets it first. The hit names the
  // child as its object but the cart's body as its rigidbody.
  ASSERT_TRUE(Physics::Raycast({x, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject(), load);
  EXPECT_EQ(hit.rigidbody, body);

  Destroy(cart->GetComponent<BoxCollider>());  // the body is left with the load alone
  FixedSteps(1);
  EXPECT_TRUE(Physics::Raycast({x, 10, 0}, {0, -1, 0}, hit));
  EXPECT_FALSE(Physics::Raycast({x + 0.02f, -5, 0}, {0, 1, 0}, 4.5f));  // nothing left at the cart's level
  Destroy(load);
  FixedSteps(3);
  EXPECT_FALSE(Physics::Raycast({x, 10, 0}, {0, -1, 0}));
  EXPECT_NEAR(body->velocity().x, 1.0f, 1e-4f);  // a body without colliders still moves
}

// Without its body the collider still answers rays but has no attached rigidbody. After the body
// is enabled again, 20 steps from rest fall about 0.82 m, enough to pass the 0.5 bound.
TEST_F(PhysicsTest, DisablingABodyLeavesItsCollidersAsStaticGeometry) {
  GameObject* box = Box("Box", {0, 5, 0});
  Rigidbody* body = Body(box);
  FixedSteps(5);
  body->SetEnabled(false);
  const float held = Y(box);
  FixedSteps(20);
  EXPECT_FLOAT_EQ(Y(box), held);
  EXPECT_EQ(box->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
  EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}));
  body->SetEnabled(true);
  FixedSteps(20);
  EXPECT_LT(Y(box), held - 0.5f);
}

}  // namespace

// A kinematic body that carries only trigger volumes (a car's, the laser's) stays out of Bullet's
// world, yet its volumes meet another such body's, it reports the speed of its sweep, and a solid
// collider added later brings it into the world to push.
TEST_F(PhysicsTest, AKinematicBodyWithOnlyTriggersStillMeetsSweepsAndTakesASolidPartLater) {
  Physics::SetGravity(Vec3::zero);
  GameObject* car = Box("Car", {0, 0, 0}, {1, 1, 1}, true);
  Rigidbody* body = Body(car, true);
  GameObject* other = Box("OtherCar", {5, 0, 0}, {1, 1, 1}, true);
  Body(other, true);
  ContactLog* log = Log(car);
  FixedSteps(1);
  // The car moves 0.5 per step and ends on top of the other at x = 5, so the overlap starts
  // partway: one enter, then stays.
  for (int i = 1; i <= 10; ++i) {
    body->MovePosition({0.5f * static_cast<float>(i), 0, 0});
    FixedSteps(1);
  }
  EXPECT_NEAR(body->velocity().x, 0.5f / kStep, 1e-2f);
  EXPECT_EQ(log->Count("trigger-enter:OtherCar"), 1);
  EXPECT_GT(log->Count("trigger-stay:OtherCar"), 0);
  car->transform()->SetPosition({-20, 0, 0});  // following its transform is a teleport: no speed
  FixedSteps(1);
  EXPECT_EQ(log->Count("trigger-exit:OtherCar"), 1);
  EXPECT_EQ(body->velocity(), Vec3::zero);

  // The bumper is solid and shares the car's position, so its front is at -19.5 and the crate's
  // near face at -19.3. A sweep of 1 m takes the front to -18.5, and a pushed crate ends near -18.
  GameObject* bumper = Box("Bumper", {-20, 0, 0});
  bumper->transform()->SetParent(car->transform());
  GameObject* crate = Box("Crate", {-18.8f, 0, 0});
  Body(crate);
  FixedSteps(1);
  for (int i = 1; i <= 20; ++i) {
    body->MovePosition({-20 + 0.05f * static_cast<float>(i), 0, 0});
    FixedSteps(1);
  }
  EXPECT_GT(crate->transform()->position().x, -18.5f);
}
