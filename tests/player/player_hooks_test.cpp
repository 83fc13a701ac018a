// The game's steps on the kit's hooks and the animator and model switches: the parachute landing,
// free climbing, the hard landing, the return jump, and the three animator sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_scene.h"

#include "core/level.h"
#include "platform/animation/animator.h"
#include "platform/kit/free_climb.h"
#include "platform/kit/parachute_controller.h"
#include "platform/kit/third_person_camera.h"
#include "platform/kit/third_person_controller.h"
#include "platform/engine/scene.h"

namespace {

// Tests drive the player in one of two ways: by calling its methods directly, or by stepping the
// level until the kit's climb, parachute or ground check raises its own events. Either way the
// result is read from the animator's set name, the orbit camera's state list and which objects are
// shown. BuildLevel comes first in each test, since it fills in the player, camera and controller
// used afterwards. A listener's place in time matters too, so two tests sample state inside an
// event instead of after it.
class PlayerHooksTest : public GameTest {};

TEST_F(PlayerHooksTest, ChangeParachuteAnimatorGlidesOnceThenWalks) {
  BuildLevel();
  Step();
  const std::string expected[] = {"Parachute", "FreeWalk", "FreeWalk"};
  // These are compared as pointers, so the camera must hold the player's own list object and not
  // an equal copy.
  const std::shared_ptr<vCameraStateList> lists[] = {player->ParachuteCameraState, player->DefaultCamState,
                                                     player->DefaultCamState};
  for (int call = 0; call < 3; ++call) {
    player->ChangeParachuteAnimator();
    EXPECT_EQ(animator->runtimeAnimatorController, expected[call]) << "call " << call + 1;
    EXPECT_EQ(orbit->CameraStateList(), lists[call]) << "call " << call + 1;
    EXPECT_FALSE(player->ActiveParachuteAnimator);
  }
  // Each of the three calls leaves one log line, the walking ones included.
  EXPECT_EQ(Trace("log", "text", "CallTime").size(), 3u);
}

TEST_F(PlayerHooksTest, AlreadyOnTheGlidingCameraTheFirstCallKeepsTheAnimatorSet) {
  BuildLevel();
  // "Rope" is neither of the sets the call can choose, so finding it unchanged proves that nothing
  // was assigned.
  animator->runtimeAnimatorController = "Rope";
  orbit->ChangeStateList(player->ParachuteCameraState);
  player->ChangeParachuteAnimator();
  EXPECT_EQ(animator->runtimeAnimatorController, "Rope");
  EXPECT_FALSE(player->ActiveParachuteAnimator);
}

TEST_F(PlayerHooksTest, TheParachuteLandsThroughTheGameBeforeItsClosedEvent) {
  BuildLevel({0, 20, 0});
  MakeBox("Ground", {0, -0.5f, 0}, {100, 1, 100});
  bool parachuteHiddenWhenClosed = false;
  // Sampled inside the event, because a check after the landing could not tell which came first.
  player->ParachuteController->onClosed.AddListener([&] { parachuteHiddenWhenClosed = !Shown(gm->Parachute); });
  Step();
  player->ChangeParachuteAnimator();  // the jump out of the drop vehicle
  player->ParachuteController->OpenParachute();
  // Three seconds into the fall from height 20 the glide must still be on; the eight more below
  // are for reaching the ground.
  StepSeconds(3);
  EXPECT_TRUE(Shown(gm->Parachute));
  EXPECT_EQ(animator->runtimeAnimatorController, "Parachute");
  StepSeconds(8);
  EXPECT_FALSE(player->ParachuteController->isUsingParachute);
  EXPECT_EQ(animator->runtimeAnimatorController, "FreeWalk");
  EXPECT_EQ(orbit->CameraStateList(), player->DefaultCamState);
  EXPECT_TRUE(parachuteHiddenWhenClosed) << "the game's steps run before the closed event";
}

TEST_F(PlayerHooksTest, ClimbingSwitchesToTheClimbSetAndHidesTheActionButtonsUntilItEnds) {
  BuildLevel();
  MakeBox("Ground", {0, -0.5f, 0}, {100, 1, 100});
  MakeBox("Building", {0, 2, 3}, {6, 4, 2}, "FreeClimb");
  Step(10);
  // Forward input walks the player along +z into the building, whose near face is at z = 2 (centre
  // 3, depth 2).
  controller->input = {0, 1};
  bool climbed = false;
  // Runs until a climb has both begun and ended, or for 300 frames at the most.
  for (int i = 0; i < 300 && !(climbed && !player->freeClimb->inClimb); ++i) {
    Step();
    if (player->freeClimb->inClimb && !climbed) {
      climbed = true;
      EXPECT_EQ(animator->runtimeAnimatorController, "FreeClimb");
      EXPECT_FALSE(Shown(player->ActionButtons));
    }
  }
  // Without this the two checks below would also pass for a player who never climbed.
  ASSERT_TRUE(climbed);
  EXPECT_FALSE(player->freeClimb->inClimb);
  EXPECT_TRUE(Shown(player->ActionButtons));
}

TEST_F(PlayerHooksTest, AHardLandingCracksTheGroundAndEndsThePowerJump) {
  BuildLevel({0, 20, 0});
  MakeBox("Ground", {0, -0.5f, 0}, {100, 1, 100});
  // Hidden beforehand, so that finding them shown at the end is the landing's doing.
  player->ActionButtons->SetActive(false);
  Step();  // the player hooks into the kit at its start; this listener runs after the game's step
  int cracks = 0;
  // Stays at -1 if the crack never shows, which fails the final check for 0.
  float afterTheHook = -1;
  controller->onGroundCheck.AddListener([&] {
    // The count goes up only while the crack is shown, so the speed is kept from the first such
    // ground check and later ones leave it alone.
    if (Shown(player->CrackParticle) && cracks++ == 0) afterTheHook = animator->GetFloat("VerticalVelocity");
  });
  gm->powers.powerSet.InterBlockHighJump = true;
  gm->SetPlayerJumped(true);
  StepSeconds(3);
  EXPECT_TRUE(Shown(player->CrackParticle));
  EXPECT_TRUE(Shown(player->ActionButtons));
  EXPECT_FALSE(gm->powers.powerSet.InterBlockHighJump);
  EXPECT_FALSE(gm->powers.PlayerJumped());
  EXPECT_EQ(afterTheHook, 0) << "the hook sets the landing speed to 0";
}

TEST_F(PlayerHooksTest, AnOrdinaryLandingIsNotHard) {
  BuildLevel({0, 2, 0});
  MakeBox("Ground", {0, -0.5f, 0}, {100, 1, 100});
  Step();
  gm->SetPlayerJumped(true);
  StepSeconds(2);
  // A player still in the air would show no crack either, so the landing has to be certain first.
  ASSERT_TRUE(controller->isGrounded);
  EXPECT_FALSE(Shown(player->CrackParticle));
  // The hard landing clears this flag, so its survival shows that those steps did not run.
  EXPECT_TRUE(gm->powers.PlayerJumped());
}

TEST_F(PlayerHooksTest, TheReturnJumpAndTheModelSwitchesShowWhatTheyName) {
  BuildLevel();
  player->ReturnJump();
  EXPECT_TRUE(Shown(player->CrackParticle));
  player->ChangeRopeAnimator(true);
  EXPECT_FALSE(Shown(gm->MainCharacter));
  EXPECT_TRUE(Shown(gm->GrapplingCharacter));
  player->ChangeRopeAnimator(false);
  EXPECT_TRUE(Shown(gm->MainCharacter));
  EXPECT_FALSE(Shown(gm->GrapplingCharacter));
  // A set other than the walking one, so the next check depends on the call.
  animator->runtimeAnimatorController = "Parachute";
  player->ChangeFreeWalkAni();
  EXPECT_EQ(animator->runtimeAnimatorController, "FreeWalk");
  player->DisableActionBtns(false);
  EXPECT_FALSE(Shown(player->ActionButtons));
  player->ResetTarget();
  EXPECT_EQ(animator->runtimeAnimatorController, "FreeWalk");
  player->CollidedWithWall = true;
  player->ResetTarget();
  EXPECT_EQ(animator->runtimeAnimatorController, "FreeClimb") << "on a wall the reset restores the climb set";
}

TEST_F(PlayerHooksTest, TheControllerIsTheInstanceUntilItIsDestroyed) {
  BuildLevel();
  EXPECT_EQ(SceneManager::ActiveService<PlayerController>(), player);
  EXPECT_EQ(gm->gameObject()->scene()->Service<Level>(), gm);
  Destroy(player->gameObject());
  // The lookup waits one step, so that the destruction has run its course.
  Step();
  EXPECT_EQ(SceneManager::ActiveService<PlayerController>(), nullptr);
}

}  // namespace
