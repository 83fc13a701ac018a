// The boss fight's intro camera: up to its height, then toward the player, and the hand-over to
// the player's camera within 30 m of the player.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "modes/boss_representer_cam.h"
#include "modes_fixture.h"

namespace {

// Tests choose the start point and target height, advance the clock, then read the intro's
// position, its reachedYHeight flag and the traced activations.
class BossIntroCameraTest : public ModesTest {
 protected:
  BossRepresenterCam* Build(Vector3 at, float yHeight) {
    MakeBox("Ground", {0, -0.5f, 0}, {40, 1, 40});
    BuildModeLevel(4);
    GameObject* boss = Make("Boss");
    boss->transform()->SetPosition({0, 0, 60});
    GameObject* object = Traced("BossRepresenterCam", nullptr, true);
    object->transform()->SetPosition(at);
    auto* intro = object->AddComponent<BossRepresenterCam>();
    intro->BossTrasform = boss->transform();
    intro->yHeight = yHeight;
    intro->movementSpeed = 5;
    return intro;
  }
};

TEST_F(BossIntroCameraTest, ItRisesAtItsSpeedThenEasesTowardThePlayerAndHandsOver) {
  BossRepresenterCam* intro = Build({0, 4, 70}, 14);
  Step();
  EXPECT_FALSE(Shown(gm->MainPlayerCam));
  StepSeconds(1);
  // From 4, climbing 5 units a second, the camera is at 9 after one second. The 0.2 margin absorbs
  // the extra frame of the first Step.
  EXPECT_NEAR(intro->transform()->position().y, 9, 0.2f);
  EXPECT_EQ(intro->transform()->position().z, 70);  // straight up first
  EXPECT_FALSE(intro->reachedYHeight);
  // The 10 unit climb takes 2 seconds, so this wait ends just past it, with a few frames of
  // approach to make z smaller.
  StepSeconds(1.05);
  EXPECT_TRUE(intro->reachedYHeight);
  EXPECT_LT(intro->transform()->position().z, 70);
  // Looking at the boss all the way.
  const Vector3 toBoss = glm::normalize(Vector3(0, 0, 60) - intro->transform()->position());
  EXPECT_GT(glm::dot(intro->transform()->forward(), toBoss), 0.95f);  // as of the frame's start
  StepSeconds(3);
  EXPECT_FALSE(intro->gameObject()->activeSelf());
  EXPECT_TRUE(Shown(gm->MainPlayerCam));
  EXPECT_LT(glm::length(intro->transform()->position() - gm->Player->transform()->position()), 30.0f);
  int handOvers = 0;
  // The object began active, so a false record is a switch-off, and the sum shows it isn't
  // repeated on later frames.
  for (const Json& line : Trace("active", "object", "BossRepresenterCam")) handOvers += line["value"] == false ? 1 : 0;
  EXPECT_EQ(handOvers, 1);
}

TEST_F(BossIntroCameraTest, AtItsHeightAlreadyItGoesStraightToTheApproach) {
  BossRepresenterCam* intro = Build({0, 14, 70}, 14);
  Step();
  EXPECT_TRUE(intro->reachedYHeight);
  EXPECT_LT(intro->transform()->position().z, 70);
}

TEST_F(BossIntroCameraTest, ItHandsOverWithin30MetresWhicheverMoveItIsIn) {
  // The remaining 38 units would take 7.6 seconds at this speed, yet one Step hands over, so the
  // distance check can't depend on reachedYHeight.
  BossRepresenterCam* intro = Build({0, 2, 20}, 40);  // still rising, already close
  Step();
  EXPECT_FALSE(intro->reachedYHeight);
  EXPECT_FALSE(intro->gameObject()->activeSelf());
  EXPECT_TRUE(Shown(gm->MainPlayerCam));
}

TEST_F(BossIntroCameraTest, ThePausedBriefingHoldsTheIntro) {
  BossRepresenterCam* intro = Build({0, 4, 70}, 14);
  Step();
  const Vector3 before = intro->transform()->position();
  // The intro is already climbing when scaled time stops. The exact comparison below rules out
  // even a small drift.
  Time::SetTimeScale(0);
  StepSeconds(3);
  EXPECT_EQ(intro->transform()->position(), before);
}

}  // namespace
