// The detection sphere and the lock-on: enemies coming near and leaving, the jump damage while
// standing on a road, TargetLock and its delayed reset, and the lock-on step the game puts in the
// kit's place.
#include <gtest/gtest.h>

#include "game_scene.h"

#include "platform/animation/animator.h"
#include "platform/kit/lock_on.h"

namespace {

// The ground's top face lies at y = 0, level with the player's feet (centre -0.5, height 1). The
// first five frames start the level and let the player settle before a test adds enemies.
class DetectionTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BuildLevel();
    MakeBox("Ground", {0, -0.5f, 0}, {100, 1, 100});
    Step(5);
  }
  // Dereferences the optional list, so a test that has reset it must not call this.
  std::vector<Ref<vControlAIMelee>>& Collected() { return *player->AiControllerAfterJumpEffect; }
};

TEST_F(DetectionTest, AnyEnemyLeavingClearsTheReferenceAndTheListThoughOthersStayInside) {
  EnemyAI* first = MakeEnemy("First", {20, 0, 0});
  EnemyAI* second = MakeEnemy("Second", {-20, 0, 0});
  Step(2);
  EXPECT_FALSE(player->DetectTarget);
  first->transform()->SetPosition({3, 0, 0});
  Step(3);
  EXPECT_TRUE(player->DetectTarget);
  EXPECT_EQ(player->EnemyRef.get(), first->transform());
  second->transform()->SetPosition({-3, 0, 0});
  Step(3);
  EXPECT_EQ(player->EnemyRef.get(), second->transform()) << "the last one to come near";
  ASSERT_EQ(Collected().size(), 2u);
  EXPECT_EQ(Collected()[0].get(), first);
  EXPECT_NE(player->lockOn->currentTarget(), nullptr) << "the lock-on moved to its next target";

  // Only the first enemy leaves. The second still stands 3 m away, inside the 6 m sphere, yet the
  // reference, the list and the flag are all cleared.
  first->transform()->SetPosition({20, 0, 0});
  Step(3);
  EXPECT_EQ(player->EnemyRef, nullptr);
  EXPECT_TRUE(Collected().empty());
  EXPECT_FALSE(player->DetectTarget);
}

TEST_F(DetectionTest, WithoutAListNothingIsCollectedAndTheRoadHandlerPassesNone) {
  player->AiControllerAfterJumpEffect.reset();
  // The road spans y = -0.3 to -0.1, below the ground's top at 0, so it does not raise the player.
  MakeBox("Road", {0, -0.2f, 0}, {10, 0.2f, 10}, "Road");
  gm->SetPlayerJumped(true);
  EnemyAI* enemy = MakeEnemy("Enemy", {3, 0, 0});
  Step(5);
  EXPECT_TRUE(player->DetectTarget);
  EXPECT_FALSE(enemy->isDead);
}

TEST_F(DetectionTest, OnARoadAPowerJumpKillsTheCollectedEnemiesAndOtherwiseTheListEmpties) {
  MakeBox("Road", {0, -0.2f, 0}, {10, 0.2f, 10}, "Road");
  gm->SetPlayerJumped(true);
  EnemyAI* enemy = MakeEnemy("Enemy", {3, 0, 0});
  Step(3);
  EXPECT_TRUE(enemy->isDead) << "health set to 0 through the kit";
  EXPECT_EQ(Collected().size(), 1u) << "the list is left as it is while jumping";

  gm->SetPlayerJumped(false);
  Step(2);
  EXPECT_TRUE(Collected().empty());
}

TEST_F(DetectionTest, TargetLockLocksAtOnceAndResetsTwoSecondsLater) {
  EnemyAI* enemy = MakeEnemy("Enemy", {3, 0, 0});
  Step(3);
  player->lockOn->lockOnInputStep = nullptr;  // keep the frame's own step out of the way
  // Taken before the call, so the checks at 1.95 and 2.05 seconds bracket the two-second reset
  // with three frames to spare on either side.
  const double lock = Time::unscaledTime;
  player->TargetLock();
  EXPECT_FALSE(player->DetectTarget);
  EXPECT_TRUE(player->lockOn->isLockingOn());
  EXPECT_EQ(player->lockOn->currentTarget(), enemy->transform());
  EXPECT_TRUE(Logged("trigger"));
  StepUntil(lock + 1.95);
  EXPECT_TRUE(player->lockOn->isLockingOn());
  StepUntil(lock + 2.05);
  EXPECT_FALSE(player->lockOn->isLockingOn());
  EXPECT_TRUE(player->DetectTarget);
  EXPECT_EQ(animator->runtimeAnimatorController, "FreeWalk");
}

TEST_F(DetectionTest, TheGamesLockOnStepTogglesEveryFrameOnlyWhileAnEnemyIsNear) {
  MakeEnemy("Enemy", {3, 0, 0});
  Step(3);
  ASSERT_TRUE(player->DetectTarget);
  // The lock may be on or off at this point, so each frame is compared with the one before and not
  // with a fixed state.
  bool previous = player->lockOn->isLockingOn();
  for (int i = 0; i < 4; ++i) {
    Step();
    EXPECT_NE(player->lockOn->isLockingOn(), previous) << "frame " << i;
    previous = player->lockOn->isLockingOn();
  }
  // Three frames are an odd number: if the step still toggled, the lock would end up flipped. An
  // even number would end where it began and hide that.
  player->ChangeDetectTarget(false);
  Step(3);
  EXPECT_EQ(player->lockOn->isLockingOn(), previous);
}

}  // namespace
