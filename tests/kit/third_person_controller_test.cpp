// The third-person controller on a real body: the ground check and its hook, camera-relative
// locomotion, the jump and its end hook, sprinting on stamina.
#include <gtest/gtest.h>

#include <vector>

#include "kit_fixture.h"

namespace {

// Runs the controller on a simulated body, with each test building its own ground and characters.
// Stick input and the sprint request are set once and take effect as steps run, while Jump is
// accepted or refused inside the call. The ground check runs in the physics step, at 50 per
// second, and feeds the grounded and sliding flags. Tests of walking, jumping and sprinting settle
// the character first, so that they begin from the ground.
TEST_F(KitTest, TheGroundCheckFindsTheGroundAndSeesSteepGroundAsSliding) {
  MakeGround();
  MakeBox("Ramp", {20, 2, 0}, {6, 1, 6})->transform()->SetRotation(Euler({0, 0, 60}));
  vThirdPersonController* flat = MakeCharacter({0, 0.5f, 0});
  Settle(flat);
  EXPECT_FALSE(flat->isSliding);
  EXPECT_LT(flat->groundDistance, flat->groundMinDistance);

  vThirdPersonController* steep = MakeCharacter({20, 4.5f, 0});
  bool slid = false;
  for (int i = 0; i < 60; ++i) {
    Step();
    // The flag is collected over a whole second, because the character may slide off the ramp and
    // stop sliding before the loop ends.
    slid |= steep->isSliding;
  }
  EXPECT_TRUE(slid) << "ground at 60 degrees is past the slope limit";
}

TEST_F(KitTest, TheGroundCheckHookSeesTheSpeedOfAHardLanding) {
  MakeGround();
  vThirdPersonController* character = MakeCharacter({0, 20, 0});
  struct Sample {
    bool grounded;
    float vertical;
  };
  std::vector<Sample> samples;
  character->onGroundCheck.AddListener(
      [&] { samples.push_back({character->isGrounded, character->animator->GetFloat("VerticalVelocity")}); });
  StepSeconds(3);
  ASSERT_FALSE(samples.empty());
  // Three seconds at 50 physics steps per second give 150 samples, with one step of slack at the
  // ends.
  EXPECT_NEAR(static_cast<double>(samples.size()), 150, 1) << "once per physics step";
  int landings = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    // A landing is a change from airborne to grounded between two neighbouring samples, so the
    // loop starts at the second one.
    if (samples[i].grounded && !samples[i - 1].grounded) {
      ++landings;
      // A free fall of 20 m ends near 20 m/s, so the bound of -12 clearly separates the fall from
      // a body already stopped.
      EXPECT_LT(samples[i].vertical, -12) << "the landing step reports the fall, not the stop";
    }
  }
  EXPECT_EQ(landings, 1);
  EXPECT_NEAR(samples.back().vertical, 0, 0.5f) << "standing, the body no longer falls";
}

TEST_F(KitTest, TheStickMovesRelativeToTheCamerasYaw) {
  MakeGround();
  vThirdPersonController* character = MakeCharacter();
  GameObject* camera = Make("Camera");
  camera->transform()->SetRotation(Euler({20, 90, 0}));  // looking along +x, tilted down
  character->cameraTransform = camera->transform();
  Settle(character);
  character->input = {0, 1};
  StepSeconds(1);
  const Vector3 at = character->transform()->position();
  // Covering a full second's moveSpeed along x shows that the camera's 20 degree tilt does not
  // shorten the step; only its yaw counts.
  EXPECT_NEAR(at.x, character->moveSpeed, 0.5f);
  EXPECT_NEAR(at.z, 0, 0.1f);
  EXPECT_GT(character->transform()->forward().x, 0.95f) << "turned toward where it walks";

  character->input = {0, 0};
  StepSeconds(0.5);
  const Vector3 stopped = character->transform()->position();
  StepSeconds(0.5);
  EXPECT_NEAR(glm::distance(stopped, character->transform()->position()), 0, 0.05f);
}

TEST_F(KitTest, AJumpEndsOnceWhenItsTimerRunsOut) {
  MakeGround();
  vThirdPersonController* character = MakeCharacter();
  int ends = 0;
  character->onJumpEnd.AddListener([&] { ++ends; });
  Settle(character);
  const float stamina = character->currentStamina;
  character->Jump();
  EXPECT_TRUE(character->isJumping);
  EXPECT_FLOAT_EQ(character->currentStamina, stamina - character->jumpStamina);
  // This stops 0.05 s before the timer runs out, and the 0.1 s step below crosses that moment. The
  // refused jump in between must not restart the timer.
  StepSeconds(character->jumpTimer - 0.05f);
  EXPECT_EQ(ends, 0);
  EXPECT_GT(character->transform()->position().y, 0.5f);
  character->Jump();  // in the air: no second jump
  StepSeconds(0.1);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(character->isJumping);
  // The character lands during these two seconds, and landing must not raise the end event again.
  StepSeconds(2);
  EXPECT_EQ(ends, 1);
  ASSERT_TRUE(character->isGrounded);
  character->Jump();
  StepSeconds(1);
  EXPECT_EQ(ends, 2) << "each jump ends once";
}

TEST_F(KitTest, SprintingDrainsStaminaUntilItIsSpentThenItComesBack) {
  MakeGround();
  vThirdPersonController* character = MakeCharacter();
  // With 30 stamina drained at 30 per second, a sprint lasts one second: 15 are left after 0.5 s
  // and none after 1.1 s.
  character->currentStamina = 30;
  character->sprintStamina = 30;
  Settle(character);
  character->input = {0, 1};
  character->Sprint(true);
  StepSeconds(0.5);
  EXPECT_TRUE(character->isSprinting);
  EXPECT_NEAR(character->currentStamina, 15, 1.0f);
  StepSeconds(0.6);
  EXPECT_FALSE(character->isSprinting) << "spent";
  EXPECT_FLOAT_EQ(character->currentStamina, 0);
  StepSeconds(0.5);
  EXPECT_FALSE(character->isSprinting) << "waits for the button to be let go";
  character->Sprint(false);
  StepSeconds(1.4);  // the recovery delay ran out at 2 s: one second of recovery
  EXPECT_NEAR(character->currentStamina, character->staminaRecovery, 1.5f);
  // A new press is enough to sprint again, even though stamina has only partly recovered.
  character->Sprint(true);
  Step(2);
  EXPECT_TRUE(character->isSprinting);
}

TEST_F(KitTest, ALockedControllerLeavesTheBodyToWhoeverLockedIt) {
  MakeGround();
  vThirdPersonController* character = MakeCharacter();
  Settle(character);
  character->lockMovement = true;
  character->input = {0, 1};
  StepSeconds(0.5);
  EXPECT_NEAR(character->transform()->position().z, 0, 0.05f);
  // The character is standing on the ground, so only the lock can refuse this jump.
  character->Jump();
  EXPECT_FALSE(character->isJumping);
}

}  // namespace
