// The grappling hook: the shot and its misses, the pull at 60 m/s, the anchors and the rope, the
// arrival, hanging on a climbable surface or getting control back at the next contact.
#include <gtest/gtest.h>

#include <vector>

#include "game_scene.h"
#include "core/layers.h"
#include "core/level.h"
#include "platform/engine/operations.h"
#include "platform/input/touch_input.h"
#include "platform/kit/third_person_input.h"
#include "platform/render/line_renderer.h"
#include "player/grapple.h"
#include "player/player_operations.h"

namespace {

// Where the player is at each physics step, after the hook moved it and before the physics
// world had its say. Made after the hook, it starts after it and so steps after it.
class StepProbe final : public Component {
  COMPONENT(StepProbe)
 public:
  // One entry per physics step, the settling steps of SetUp included, so tests read it from the
  // back.
  std::vector<Vector3> positions;
  void Start() override {}
  void FixedUpdate() override { positions.push_back(transform()->position()); }
};

// Puts the hook on the full player of the level. A test turns the aim camera, fires with Shoot and
// steps the physics; it then reads the outcome from the hook's anchors, the rope, the probe and
// the objects that were shown or hidden.
class GrappleTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BuildLevel();
    MakeBox("Ground", {0, -0.5f, 0}, {200, 1, 200});
    GameObject* body = player->gameObject();
    gm->ActionButtons = player->ActionButtons;
    gm->vThirdPersonInput = body->AddComponent<vThirdPersonInput>();
    GameObject* hand = Make("Hand", body->transform());
    hand->transform()->localPosition = {0.3f, 1.5f, 0.3f};
    player->GrapplingHookLauncher = hand->transform();
    aim = Make("AimCamera")->AddComponent<Camera>();
    rope = Make("Rope", body->transform())->AddComponent<LineRenderer>();
    rope->SetPositionCount(4);  // the hook clears it when it starts
    grapple = body->AddComponent<Grapple>();
    grapple->cam = aim;
    grapple->lr = rope;
    grapple->rig = body->GetComponent<Rigidbody>();
    grapple->grappleMask = Layers::GetMask({"Default"});
    probe = body->AddComponent<StepProbe>();
    StepPhysics(10);  // the level starts and the player stands on the ground
  }

  // Frames of exactly one physics step each.
  void StepPhysics(int steps = 1) { Step(steps, Time::fixedDeltaTime); }
  Vector3 Feet() const { return player->transform()->position(); }
  // Turns the camera without moving it. The direction runs from a point 2 m above the feet: with
  // the feet at the origin, {0, 2, 40} gives a level shot along +z. It depends on the current
  // position, so aim again after the player has moved.
  void AimAt(Vector3 point) { aim->transform()->SetRotation(LookRotation(point - (Feet() + Vector3(0, 2, 0)))); }
  void Shoot() {
    // The step that takes the shot also makes the first move of the pull, so the player is already
    // up to 1.2 m along when this returns (60 m/s x 0.02 s).
    Input::PressKey(Grapple::kGrappleKey);
    StepPhysics();
  }
  // Steps until the condition holds, at most a few seconds of physics.
  template <class Condition>
  bool StepUntil(Condition done, int limit = 250) {
    // The condition is tested before each step, so no step runs if it already holds, and once more
    // after the limit. The default 250 steps are 5 seconds at 0.02 s. In this fixture the name
    // hides GameTest's StepUntil, which takes a clock time.
    for (int i = 0; i < limit && !done(); ++i) StepPhysics();
    return done();
  }
  // Counts over the whole trace, so a test that cares about its own shots subtracts a count taken
  // before them.
  int Count(const std::string& logLine) const { return static_cast<int>(Trace("log", "text", logLine).size()); }

  Camera* aim = nullptr;
  LineRenderer* rope = nullptr;
  Grapple* grapple = nullptr;
  StepProbe* probe = nullptr;
};

TEST_F(GrappleTest, StartingPublishesTheHookAndClearsTheRope) {
  Scene* scene = grapple->gameObject()->scene();
  EXPECT_EQ(scene->Service<Grapple>(), grapple);
  EXPECT_EQ(grapple->_PlayerContorl.get(), player);
  EXPECT_EQ(gm->gameObject()->scene()->Service<Level>(), gm);
  EXPECT_EQ(rope->positionCount(), 0);
  Destroy(grapple);
  Step();
  EXPECT_EQ(scene->Service<Grapple>(), nullptr);
}

class GrapplePullTest : public GrappleTest, public ::testing::WithParamInterface<float> {
 protected:
  void SetUp() override {
    GrappleTest::SetUp();
    // Set after the level has settled at the default length. StepPhysics reads the value on each
    // call, so its frames follow the new length and still hold one step.
    Time::fixedDeltaTime = GetParam();
  }
};

TEST_P(GrapplePullTest, ThePullCoversSixtyMetresASecondAlongAStraightLine) {
  MakeBox("Wall", {0, 5, 40.5f}, {40, 10, 1});
  AimAt({0, 2, 40});
  StepPhysics();
  const Vector3 start = Feet();
  Shoot();
  ASSERT_TRUE(grapple->RopeShoot);
  EXPECT_TRUE(grapple->rig->isKinematic());
  EXPECT_TRUE(Shown(gm->GrapplingCharacter));
  EXPECT_FALSE(Shown(gm->MainCharacter));
  StepPhysics(4);
  const float perStep = 60 * GetParam();
  const std::vector<Vector3>& at = probe->positions;
  ASSERT_GE(at.size(), 5u);
  // Shoot ran one step and StepPhysics four, which makes the last five entries the whole pull so
  // far. The first has no predecessor within the pull and is measured from start.
  for (std::size_t i = at.size() - 5; i < at.size(); ++i) {
    const Vector3 before = i == at.size() - 5 ? start : at[i - 1];
    EXPECT_NEAR(glm::distance(before, at[i]), perStep, 1e-4f) << "step " << i;
    // The cross product's length is the distance off the line times the line's length. With about
    // 40 m to the target, 1e-3 allows some 0.025 mm.
    EXPECT_NEAR(glm::length(glm::cross(at[i] - start, grapple->TargetPos - start)), 0, 1e-3f) << "on the line";
  }
  EXPECT_GT(glm::dot(player->transform()->forward(), glm::normalize(grapple->TargetPos - Feet())), 0.999f)
      << "the player looks where it flies";
}

INSTANTIATE_TEST_SUITE_P(StepLengths, GrapplePullTest, ::testing::Values(0.02f, 0.01f));

TEST_F(GrappleTest, ATargetWithinOneStepIsReachedExactlyAndTheGroundUnderfootThenGivesControlBack) {
  // A full step is 1.2 m, so a plain move would overshoot both targets. The second round starts
  // from where the first one left the player, hence the fresh reading of the feet.
  for (float reach : {1.15f, 0.3f}) {
    SCOPED_TRACE(reach);
    const Vector3 feet = Feet();
    AimAt({feet.x, 0, feet.z + reach});
    Shoot();
    EXPECT_EQ(probe->positions.back(), grapple->TargetPos);
    EXPECT_EQ(grapple->points.size(), 1u) << "the body spends one step kinematic before it lets go";
    StepPhysics();
    EXPECT_TRUE(grapple->points.empty()) << "arrived";
    ASSERT_TRUE(StepUntil([&] { return !grapple->RopeShoot; }, 100)) << "the ground gives control back";
    EXPECT_TRUE(controller->enabled());
  }
}

TEST_F(GrappleTest, AFourthAnchorDropsTheOldestAndTheRopeZigZagsToTheOthers) {
  MakeBox("Wall", {0, 10, 45.5f}, {200, 20, 1});
  std::vector<Vector3> hits;
  for (float x : {-9.0f, -3.0f, 3.0f, 9.0f}) {
    AimAt({x, 2, 45});
    Shoot();
    hits.push_back(grapple->points.back());
  }
  ASSERT_EQ(grapple->points.size(), 3u);
  EXPECT_EQ(grapple->points, (std::vector<Vector3>{hits[1], hits[2], hits[3]}));
  EXPECT_EQ(grapple->TargetPos, (hits[1] + hits[2] + hits[3]) / 3.0f);
  // Two rope points per anchor, hand then hit, so three anchors give 6: even indices are the hand,
  // odd ones the hits.
  ASSERT_EQ(rope->positionCount(), 6);
  const Vector3 hand = player->GrapplingHookLauncher->position();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rope->positions[2 * i], hand);
    EXPECT_EQ(rope->positions[2 * i + 1], hits[i + 1]);
  }
}

TEST_F(GrappleTest, AMissChangesNothingAndGivesTheButtonsBack) {
  AimAt(Feet() + Vector3(0, 50, 10));  // the open sky
  const int calls = Count("CallTime");
  Shoot();
  EXPECT_EQ(Count("CallTime"), calls + 1);
  EXPECT_FALSE(grapple->RopeShoot);
  EXPECT_TRUE(grapple->points.empty());
  EXPECT_FALSE(grapple->rig->isKinematic());
  EXPECT_FALSE(Shown(gm->GrapplingCharacter));
  // The trace keeps the order of the changes: the last entry is the return of the buttons, the one
  // before it is their hiding.
  const std::vector<Json> buttons = Trace("active", "object", "HUD/ActionButtons");
  ASSERT_GE(buttons.size(), 2u);
  EXPECT_EQ(buttons[buttons.size() - 2]["value"], false) << "hidden for the shot";
  EXPECT_TRUE(Shown(gm->ActionButtons)) << "and back, or the player would be left without buttons";
}

TEST_F(GrappleTest, AMissDuringAPullLeavesThePullAndTheHiddenButtonsAlone) {
  MakeBox("Wall", {0, 5, 40.5f}, {40, 10, 1});
  AimAt({0, 2, 40});
  Shoot();
  AimAt(Feet() + Vector3(0, 50, -10));
  Shoot();
  EXPECT_TRUE(grapple->RopeShoot);
  EXPECT_EQ(grapple->points.size(), 1u);
  EXPECT_FALSE(Shown(gm->ActionButtons));
}

TEST_F(GrappleTest, ARoadHitRestoresTheWalkingSetInTheSameStepWhileThePullGoesOn) {
  MakeBox("Road", {0, 0.02f, 20}, {10, 0.04f, 10}, "Road");
  // A set other than the walking one, so that the switch to FreeWalk can be seen.
  animator->runtimeAnimatorController = "Rope";
  AimAt({0, 0.04f, 20});
  const Vector3 start = Feet();
  Shoot();
  EXPECT_EQ(animator->runtimeAnimatorController, "FreeWalk");
  EXPECT_FALSE(grapple->hitGround);
  EXPECT_TRUE(grapple->RopeShoot);
  EXPECT_NEAR(glm::distance(start, probe->positions.back()), 1.2f, 1e-4f);
  EXPECT_EQ(grapple->LandingPoint->gameObject()->name(), "Road");
}

TEST_F(GrappleTest, ArrivingByAPlainWallDropsThePlayerWithoutControlUntilItsFirstContact) {
  MakeBox("Wall", {0, 5, 10.5f}, {20, 10, 1});
  // Switched off beforehand so that the later check proves that the contact turns it on again.
  gm->vThirdPersonInput->SetEnabled(false);
  AimAt({0, 2, 10});
  Shoot();
  ASSERT_TRUE(StepUntil([&] { return grapple->ChangeAnimator; }));
  // The probe's entry is used because it predates the physics world's own move in that step.
  EXPECT_LT(glm::distance(probe->positions.back(), grapple->TargetPos), Grapple::kArrivalDistance);
  EXPECT_TRUE(grapple->RopeShoot) << "the rope counts as shot until a contact";
  EXPECT_TRUE(grapple->points.empty());
  EXPECT_EQ(rope->positionCount(), 0);
  EXPECT_FALSE(grapple->rig->isKinematic());
  EXPECT_FALSE(controller->enabled());
  EXPECT_FALSE(Shown(gm->GrapplingCharacter));
  EXPECT_TRUE(Shown(gm->MainCharacter));
  EXPECT_FALSE(Shown(gm->ActionButtons));
  EXPECT_NEAR(glm::length(player->transform()->up() - Vec3::up), 0, 1e-4f) << "upright, keeping only its yaw";

  ASSERT_TRUE(StepUntil([&] { return !grapple->RopeShoot; }, 100)) << "a contact within two seconds";
  EXPECT_TRUE(Shown(gm->ActionButtons));
  EXPECT_TRUE(controller->enabled());
  EXPECT_TRUE(gm->vThirdPersonInput->enabled());
  EXPECT_FALSE(grapple->rig->isKinematic());
  EXPECT_EQ(Count("free climb collide"), 0);
}

TEST_F(GrappleTest, ArrivingOnAClimbableRoofHangsThePlayerThere) {
  MakeBox("Building", {0, 0.75f, 8}, {6, 1.5f, 6}, "FreeClimb");
  // The sight line drops from 2 m to the roof's 1.5 m over 8 m. At the front edge, z = 5, it is
  // still at about 1.69 m, so it clears the edge and lands on the roof.
  AimAt({0, 1.5f, 8});
  Shoot();
  ASSERT_TRUE(StepUntil([&] { return !grapple->RopeShoot; }, 100));
  EXPECT_EQ(Count("free climb collide"), 1);
  EXPECT_TRUE(grapple->rig->isKinematic()) << "held for the kit's free climbing";
  EXPECT_FALSE(grapple->ChangeAnimator);
  EXPECT_FALSE(controller->enabled()) << "still off since the arrival";
  EXPECT_FALSE(Shown(gm->ActionButtons));
  EXPECT_FALSE(Shown(gm->GrapplingCharacter));
}

TEST_F(GrappleTest, EachPressFiresOneShotHoweverManyPhysicsStepsItsFrameHolds) {
  MakeBox("Wall", {0, 10, 45.5f}, {200, 20, 1});
  AimAt({0, 2, 45});
  const int calls = Count("CallTime");
  Input::PressKey(Grapple::kGrappleKey);
  Step(1, 0.001f);  // no physics step in this frame
  EXPECT_FALSE(grapple->RopeShoot);
  // Completes the fixed step the short frame left open: 0.001 + 0.019 = 0.02 s.
  Step(1, Time::fixedDeltaTime - 0.001f);
  EXPECT_TRUE(grapple->RopeShoot) << "the press waited for the next step";
  EXPECT_EQ(grapple->points.size(), 1u);

  Input::PressKey(Grapple::kGrappleKey);
  Step(1, 3 * Time::fixedDeltaTime);  // three physics steps in one frame
  EXPECT_EQ(grapple->points.size(), 2u);
  EXPECT_EQ(Count("CallTime"), calls + 2);
}

TEST_F(GrappleTest, DetatchFromTheSceneDropsTheRopeButNotTheShot) {
  RegisterPlayerOperations();
  MakeBox("Wall", {0, 5, 40.5f}, {40, 10, 1});
  AimAt({0, 2, 40});
  Shoot();
  ASSERT_EQ(rope->positionCount(), 2);
  EXPECT_EQ(Operations::Call("Grapple", "Detatch", Json::array()), std::nullopt);
  EXPECT_FALSE(grapple->rig->isKinematic());
  EXPECT_TRUE(grapple->points.empty());
  EXPECT_EQ(rope->positionCount(), 0);
  EXPECT_TRUE(grapple->RopeShoot);
  // A pull would carry the player 1.2 m in this step, far beyond the 0.05 m allowed below.
  const Vector3 at = Feet();
  StepPhysics();
  EXPECT_NEAR(at.z, Feet().z, 0.05f) << "no anchors, no pull";
}

}  // namespace
