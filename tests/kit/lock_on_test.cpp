// Lock-on: the kit's target choice, cycling, locking the camera, losing a target, and the input
// step the game may replace.
#include <gtest/gtest.h>

#include "kit_fixture.h"
#include "platform/input/touch_input.h"
#include "platform/kit/lock_on.h"
#include "platform/kit/third_person_camera.h"

namespace {

// A player at the origin, a camera and three enemies form the scene for the tests here. NextTarget
// and SetLockOn choose currentTarget at once, and locking also hands it to the camera's
// lockTarget; reacting to a lost target or a key press takes a Step. Tests change the enemies
// between those calls to see which of them still qualify.
class LockOnTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    GameObject* player = Make("Player");
    lockOn = player->AddComponent<vLockOn>();
    lockOn->range = 20;
    camera = Make("Camera")->AddComponent<vThirdPersonCamera>();
    lockOn->tpCamera = camera;
    // The distances are 5, 8 and 30 against a range of 20, so the order is near, then middle.
    // Middle stands to the side, which shows that distance decides and not the facing.
    near = MakeEnemy("Near", {0, 0, 5});
    middle = MakeEnemy("Middle", {8, 0, 0});
    far = MakeEnemy("Far", {0, 0, -30});  // out of range
  }

  vLockOn* lockOn = nullptr;
  vThirdPersonCamera* camera = nullptr;
  vHealthController *near = nullptr, *middle = nullptr, *far = nullptr;
};

TEST_F(LockOnTest, NextTargetGoesNearestFirstAndWrapsWithinRange) {
  lockOn->NextTarget();
  EXPECT_EQ(lockOn->currentTarget(), near->transform());
  lockOn->NextTarget();
  EXPECT_EQ(lockOn->currentTarget(), middle->transform());
  lockOn->NextTarget();
  EXPECT_EQ(lockOn->currentTarget(), near->transform()) << "the one out of range is never chosen";
}

TEST_F(LockOnTest, DeadAndHiddenEnemiesAreNoTargets) {
  // One enemy is ruled out by death and the other by being inactive, while far is out of range.
  // With no candidate left, asking for a lock must leave it off.
  near->ChangeHealth(0);
  middle->gameObject()->SetActive(false);
  lockOn->SetLockOn(true);
  EXPECT_FALSE(lockOn->isLockingOn()) << "nothing to lock onto";
  EXPECT_EQ(lockOn->currentTarget(), nullptr);
}

// The enemies are gathered once a frame; what happens to them later in that frame still counts.
TEST_F(LockOnTest, AnEnemyThatFallsOrComesNearLaterInTheFrameCounts) {
  lockOn->NextTarget();
  ASSERT_EQ(lockOn->currentTarget(), near->transform());
  // No Step separates these calls, so death and distance have to be checked when a target is
  // picked, not only when the enemies are gathered. Far moves from 30 to 12, inside the range of
  // 20.
  middle->ChangeHealth(0);
  lockOn->NextTarget();
  EXPECT_EQ(lockOn->currentTarget(), near->transform()) << "the fallen one is passed over";
  far->transform()->SetPosition({0, 0, 12});
  lockOn->NextTarget();
  EXPECT_EQ(lockOn->currentTarget(), far->transform()) << "come into range since the gathering";
}

TEST_F(LockOnTest, LockingTurnsTheCameraTowardTheTargetAndUnlockingReleasesIt) {
  lockOn->SetLockOn(true);
  EXPECT_TRUE(lockOn->isLockingOn());
  EXPECT_EQ(camera->lockTarget.get(), near->transform());
  lockOn->SetLockOn(false);
  EXPECT_FALSE(lockOn->isLockingOn());
  EXPECT_EQ(camera->lockTarget, nullptr);
  EXPECT_EQ(lockOn->currentTarget(), near->transform()) << "unlocking keeps the choice";
  lockOn->ResetLockOn();
  EXPECT_EQ(lockOn->currentTarget(), nullptr);
}

TEST_F(LockOnTest, ALockedTargetThatDiesHandsOverThenTheLockEnds) {
  lockOn->SetLockOn(true);
  near->ChangeHealth(0);
  Step();
  EXPECT_TRUE(lockOn->isLockingOn());
  EXPECT_EQ(lockOn->currentTarget(), middle->transform());
  // Near is dead and far is out of range, so losing middle leaves nobody to take over. The lock
  // must then end and clear the camera's target too.
  Destroy(middle->gameObject());
  Step(2);
  EXPECT_FALSE(lockOn->isLockingOn());
  EXPECT_EQ(camera->lockTarget, nullptr);
}

TEST_F(LockOnTest, TheKitButtonTogglesUnlessTheGameReplacedTheStep) {
  Input::PressKey("Tab");
  Step();
  EXPECT_TRUE(lockOn->isLockingOn());
  // A second press is needed to unlock: each press counts for one toggle.
  Input::PressKey("Tab");
  Step();
  EXPECT_FALSE(lockOn->isLockingOn());

  int steps = 0;
  // The replacement takes over the whole input step, so the Tab press below goes unhandled. It
  // captures a local by reference and is only valid while this test runs.
  lockOn->lockOnInputStep = [&] { ++steps; };
  Input::PressKey("Tab");
  Step(3);
  EXPECT_EQ(steps, 3) << "the replacement runs every frame";
  EXPECT_FALSE(lockOn->isLockingOn()) << "and the button no longer acts";
}

}  // namespace
