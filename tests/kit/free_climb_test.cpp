// Free climbing: walking into a wall tagged "FreeClimb" starts a climb, climbing over its top ends
// it; other walls are only walls.
#include <gtest/gtest.h>

#include "kit_fixture.h"
#include "core/layers.h"
#include "platform/kit/free_climb.h"

namespace {

class FreeClimbTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    MakeGround();
    character = MakeCharacter();
    climb = character->gameObject()->AddComponent<vFreeClimb>();
    climb->tpController = character;
    climb->climbLayers = Layers::kBesidesPlayer;
    climb->onClimbStart.AddListener([this] { ++starts; });
    climb->onClimbEnd.AddListener([this] { ++ends; });
  }
  vThirdPersonController* character = nullptr;
  vFreeClimb* climb = nullptr;
  int starts = 0;
  int ends = 0;
};

TEST_F(FreeClimbTest, WalkingIntoAClimbableWallClimbsItAndOverItsTop) {
  MakeBox("Building", {0, 2, 3}, {6, 4, 2}, "FreeClimb");  // face at z = 2, top at y = 4
  Settle(character);
  character->input = {0, 1};
  StepSeconds(1);
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(climb->inClimb);
  EXPECT_TRUE(character->lockMovement);
  EXPECT_FALSE(character->body->useGravity());
  for (int i = 0; i < 300 && ends == 0; ++i) Step();
  EXPECT_EQ(ends, 1) << "over the top";
  EXPECT_FALSE(climb->inClimb);
  EXPECT_FALSE(character->lockMovement);
  EXPECT_TRUE(character->body->useGravity());
  character->input = {0, 0};
  StepSeconds(1);
  EXPECT_NEAR(character->transform()->position().y, 4, 0.1f) << "standing on the roof";
  EXPECT_EQ(starts, 1);
}

TEST_F(FreeClimbTest, AnUntaggedWallIsNotClimbedAndStandingByAClimbableOneIsNot) {
  MakeBox("Plain", {0, 2, 3}, {6, 4, 2});
  MakeBox("Building", {0, 2, -3}, {6, 4, 2}, "FreeClimb");
  Settle(character);
  character->input = {0, 1};
  StepSeconds(1);
  character->input = {0, 0};
  character->transform()->SetRotation(Euler({0, 180, 0}));  // facing the climbable wall, not walking
  StepSeconds(1);
  EXPECT_EQ(starts, 0);
}

TEST_F(FreeClimbTest, BackingDownToTheGroundEndsTheClimb) {
  MakeBox("Building", {0, 5, 3}, {6, 10, 2}, "FreeClimb");
  Settle(character);
  character->input = {0, 1};
  StepSeconds(0.8);
  ASSERT_TRUE(climb->inClimb);
  character->input = {0, -1};
  StepSeconds(2);
  EXPECT_FALSE(climb->inClimb);
  EXPECT_EQ(ends, 1);

  // The stick still held into the wall does not climb straight back on; a new push does.
  character->input = {0, 1};
  StepSeconds(3);  // back at the wall and pushing into it
  EXPECT_EQ(starts, 1);
  EXPECT_GT(character->transform()->position().z, 1.0f);
  character->input = {0, 0};
  Step();
  character->input = {0, 1};
  StepSeconds(0.5);
  EXPECT_EQ(starts, 2);
}

}  // namespace
