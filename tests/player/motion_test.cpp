// The things that move by themselves: the pet at the player's heels, spinning props, the arc
// flight, and the camera circling the player on failure and success.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "navigation/navigation_fixture.h"
#include "platform/animation/animator.h"
#include "platform/engine/time.h"
#include "player/animation.h"
#include "player/base_rotate.h"
#include "player/camera_rotation.h"
#include "player/pet_follow.h"

namespace {

class MotionTest : public NavigationTest {
 protected:
  bool Logged(const std::string& text) const { return !Trace("log", "text", text).empty(); }
  static float FlatDistance(Vector3 a, Vector3 b) { return glm::distance(Vector2(a.x, a.z), Vector2(b.x, b.z)); }
};

TEST_F(MotionTest, ThePetRunsToJustAheadOfThePlayerAndWalksOnceItIsClose) {
  BuildWorld();
  Transform* player = Make("Player")->transform();
  player->SetPosition({-10, 0, -5});  // facing +z
  Transform* start = Make("PetStart")->transform();
  start->SetPosition({-16, 0, -14});
  start->SetRotation(Euler({0, 45, 0}));
  Lifecycle::BeginBatch();
  GameObject* object = Make("Pet");
  auto* agent = object->AddComponent<NavMeshAgent>();
  // Off from the start, so the check after the first frame shows that the pet switches its agent
  // on.
  agent->SetEnabled(false);
  auto* animator = object->AddComponent<Animator>();
  auto* pet = object->AddComponent<PetFollow>();
  pet->playerTransform = player;
  pet->startTransform = start;
  Lifecycle::EndBatch();

  Step();
  EXPECT_TRUE(agent->enabled());
  EXPECT_LT(FlatDistance(object->transform()->position(), start->position()), 0.2f) << "it appears at its start";
  // 1.25 m ahead of the player along its +z: -5 + 1.25 = -3.75. The same offset gives 6.25 once
  // the player stands at z = 5.
  const Vector3 ahead{-10, 0, -3.75f};
  EXPECT_LT(FlatDistance(agent->destination(), ahead), 0.05f);
  EXPECT_TRUE(pet->follow);
  EXPECT_TRUE(animator->GetBool("Run"));

  // Waits up to 600 frames for a distance of 2.1 m, just under the 2.2 m limit. The extra frame
  // lets the pet see that distance and switch to walking.
  for (int i = 0; i < 600 && FlatDistance(object->transform()->position(), player->position()) > 2.1f; ++i) Step();
  Step();
  EXPECT_FALSE(pet->follow);
  EXPECT_FALSE(animator->GetBool("Run")) << "closer than 2.2 m it walks";
  EXPECT_LT(FlatDistance(agent->destination(), ahead), 0.05f) << "still aiming just ahead of the player";

  player->SetPosition({-10, 0, 5});
  Step();
  EXPECT_TRUE(animator->GetBool("Run"));
  EXPECT_LT(FlatDistance(agent->destination(), {-10, 0, 6.25f}), 0.05f);
}

TEST_F(MotionTest, APropSpinsByItsDegreesPerSecondOnScaledTime) {
  auto* spin = Make("Windmill")->AddComponent<BaseRotate>();
  // One second at 90 degrees about y turns forward from +z to +x, so its x becomes 1.
  spin->rotaion = {0, 90, 0};
  StepSeconds(1);
  EXPECT_NEAR(spin->transform()->forward().x, 1, 1e-4f);
  Time::SetTimeScale(0);
  StepSeconds(1);
  EXPECT_NEAR(spin->transform()->forward().x, 1, 1e-4f) << "a paused game stops it";
}

class ArcFlightTest : public MotionTest {
 protected:
  void SetUp() override {
    MotionTest::SetUp();
    from = Make("From")->transform();
    to = Make("To")->transform();
    to->SetPosition({15, 0, 0});
    item = Make("Coin");
    flight = Make("Flight")->AddComponent<Animation>();
  }
  void Fly(float speed) { flight->StartCoroutine(flight->AnimateParabola(item->transform(), from, to, speed, 2.75f)); }
  Vector3 At() const { return item->transform()->position(); }

  Transform* from = nullptr;
  Transform* to = nullptr;
  // A Ref compares equal to null once its object is destroyed, which is how the tests see that the
  // coin is gone.
  Ref<GameObject> item;
  Animation* flight = nullptr;
};

TEST_F(ArcFlightTest, TheObjectRisesOnAnArcFollowsTheEndAndIsGoneOnArrival) {
  item->transform()->SetPosition({3, 3, 3});
  Fly(15);  // 15 m at 15 m/s: one second
  EXPECT_TRUE(flight->isAnimating);
  EXPECT_FLOAT_EQ(flight->distance, 15);
  EXPECT_EQ(At(), Vec3::zero) << "placed at the start at once";
  // 30 frames at 60 a second are half the flight: x = 15 x 0.5 = 7.5 and y = 4 x 2.75 x 0.5 x 0.5
  // = 2.75.
  Step(30);
  EXPECT_NEAR(At().x, 7.5f, 1e-3f);
  EXPECT_NEAR(At().y, 2.75f, 1e-3f) << "4 x height x t(1 - t) at mid-flight";
  to->SetPosition({15, 0, 6});
  // Frame 45 of 60, t = 0.75: x = 11.25, z = 0.75 x 6 = 4.5 and y = 4 x 2.75 x 0.75 x 0.25 =
  // 2.0625. The moved end applies to the whole path, not just to the part ahead.
  Step(15);
  EXPECT_NEAR(glm::distance(At(), Vector3(11.25f, 2.0625f, 4.5f)), 0, 1e-3f) << "toward where the end is now";
  Step(16);
  EXPECT_EQ(item, nullptr);
  EXPECT_FALSE(flight->isAnimating);
}

TEST_F(ArcFlightTest, EndsAtTheSamePlaceMakeAFlightOfOneMetre) {
  // Both ends now lie at the origin. The length is taken as 1 m, so the flight still has a
  // duration, 1/15 s.
  to->SetPosition(Vec3::zero);
  Fly(15);
  EXPECT_FLOAT_EQ(flight->distance, 1);
  Step(5);  // 1 m at 15 m/s is 4 frames
  EXPECT_EQ(item, nullptr);
}

TEST_F(ArcFlightTest, NoSpeedOrAVanishedEndLeavesTheObjectWhereItIs) {
  Fly(0);
  EXPECT_TRUE(Logged("Animation on Flight: an arc flight needs a speed above 0; Coin stays where it is"));
  EXPECT_FALSE(flight->isAnimating);
  // 90 frames outlast the one second that a flight at normal speed would take.
  Step(90);
  EXPECT_TRUE(item);

  Fly(15);
  Step(10);
  const Vector3 stopped = At();
  Destroy(to->gameObject());
  Step(90);
  EXPECT_TRUE(item) << "not destroyed: it never arrived";
  EXPECT_FALSE(flight->isAnimating);
  // At 15 m/s the coin covers 0.25 m along the ground in a frame, so 0.5 m leaves room for little
  // more than one last move.
  EXPECT_LT(glm::distance(At(), stopped), 0.5f);
}

TEST_F(MotionTest, TheFailureCameraCirclesItsTargetLookingAtIt) {
  Transform* target = Make("Player")->transform();
  target->SetPosition({10, 0, 0});
  auto* circling = Make("PlayerRotationCam")->AddComponent<CameraRotation>();
  circling->transform()->SetPosition({10, 2, -5});
  circling->target = target;
  Step();
  EXPECT_EQ(circling->offset, Vector3(0, 2, -5));
  StepSeconds(1);
  const Transform* camera = circling->transform();
  // The 0.2 tolerance has room for the turn of the earlier single frame, 10 / 60 = 0.17 degrees.
  EXPECT_NEAR(camera->eulerAngles().y, 10, 0.2f) << "10 degrees a second about the world's up";
  // The circling keeps the length of the offset (0, 2, -5): 0 + 4 + 25 = 29.
  EXPECT_NEAR(glm::distance(camera->position(), target->position()), std::sqrt(29.0f), 1e-3f);
  EXPECT_NEAR(camera->position().y, 2, 1e-4f);
  EXPECT_GT(glm::dot(camera->forward(), glm::normalize(target->position() - camera->position())), 0.9999f);

  Time::SetTimeScale(0);  // the failure screen pauses the game: the camera stops with it
  const Vector3 paused = camera->position();
  StepSeconds(1);
  EXPECT_EQ(camera->position(), paused);
}

TEST_F(MotionTest, AFailureCameraWithoutATargetSaysSoAndStandsStill) {
  auto* circling = Make("PlayerRotationCam")->AddComponent<CameraRotation>();
  circling->transform()->SetPosition({1, 2, 3});
  StepSeconds(0.5);
  EXPECT_TRUE(Logged("CameraRotation on PlayerRotationCam: no target to circle; the camera stands still"));
  EXPECT_EQ(circling->transform()->position(), Vector3(1, 2, 3));
}

}  // namespace
