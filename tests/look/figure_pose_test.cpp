// The figures' poses: pace widens the stride without a jump between walk and run, the canopy
// raises the arms, a punch throws the right arm forward only while it lasts, a blow knocks the
// body back, and the dead lie down, then sink out of sight.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/enemy_ai.h"
#include "look/figure_pose.h"

namespace {
constexpr float kQuarterStride = 1.5707963f;  // the legs at their widest

FigureMotion Moving(float speed) {
  FigureMotion m;
  m.speed = speed;
  return m;
}

float LegSpread(const FigurePose& p) { return std::fabs(p[Joint::LeftHip] - p[Joint::RightHip]); }

TEST(FigurePoseTest, TheStrideWidensWithPaceFromIdleThroughWalkToRun) {
  const float idle = LegSpread(FigurePose::For(Moving(0), kQuarterStride));
  const float walk = LegSpread(FigurePose::For(Moving(1.5f), kQuarterStride));
  const float run = LegSpread(FigurePose::For(Moving(7), kQuarterStride));
  EXPECT_LT(idle, 0.05f);
  EXPECT_GT(walk, idle + 0.5f);
  EXPECT_GT(run, walk + 0.5f);
  EXPECT_GT(FigurePose::For(Moving(7), kQuarterStride)[Joint::Lean], FigurePose::For(Moving(1.5f), kQuarterStride)[Joint::Lean]);
  EXPECT_GT(FigurePose::StrideRate(7), FigurePose::StrideRate(1.5f));
}

TEST(FigurePoseTest, NoJointJumpsAsThePaceChangesSmoothly) {
  for (float stride : {0.0f, 1.0f, 2.5f, 4.0f}) {
    FigurePose previous = FigurePose::For(Moving(0), stride);
    for (float speed = 0.02f; speed < 9; speed += 0.02f) {
      const FigurePose pose = FigurePose::For(Moving(speed), stride);
      for (int j = 0; j < static_cast<int>(Joint::Count); ++j) {
        EXPECT_NEAR(pose[static_cast<Joint>(j)], previous[static_cast<Joint>(j)], 0.03f) << "joint " << j << " at " << speed << " m/s";
      }
      previous = pose;
    }
  }
}

TEST(FigurePoseTest, EachActionShowsInItsOwnLimbs) {
  FigureMotion glide;
  glide.grounded = false;
  glide.gliding = true;
  FigureMotion fall;
  fall.grounded = false;
  fall.verticalSpeed = -10;
  FigureMotion punch;
  punch.sinceStrike = 0.17f;
  FigureMotion struck;
  struck.sinceHit = 0.2f;
  FigureMotion dead;
  dead.dead = true;
  const FigurePose rest = FigurePose::For(FigureMotion{}, 0);

  const FigurePose g = FigurePose::For(glide, 0);
  EXPECT_GT(g[Joint::LeftArmOut], 2.0f);  // both hands up on the lines
  EXPECT_GT(g[Joint::RightArmOut], 2.0f);
  EXPECT_GT(FigurePose::For(fall, 0)[Joint::LeftArmOut], 1.2f);
  EXPECT_GT(FigurePose::For(fall, 0)[Joint::CapeLift], rest[Joint::CapeLift] + 1);
  const FigurePose p = FigurePose::For(punch, 0);
  EXPECT_GT(p[Joint::RightShoulder], 1.2f);  // thrown forward, nearly level
  EXPECT_LT(p[Joint::RightElbow], 0.1f);     // and straight
  EXPECT_LT(FigurePose::For(struck, 0)[Joint::Lean], rest[Joint::Lean] - 0.3f);
  EXPECT_NEAR(FigurePose::For(dead, 0)[Joint::Lie], 1.5707963f, 1e-4f);
  EXPECT_EQ(rest[Joint::Lie], 0);
}

TEST(FigurePoseTest, APunchAndABlowPassAndLeaveThePoseAsItWas) {
  const FigurePose rest = FigurePose::For(FigureMotion{}, 0);
  for (float since : {-0.1f, 0.5f, 3.0f}) {
    FigureMotion m;
    m.sinceStrike = since;
    m.sinceHit = since;
    const FigurePose after = FigurePose::For(m, 0);
    for (int j = 0; j < static_cast<int>(Joint::Count); ++j) EXPECT_FLOAT_EQ(after[static_cast<Joint>(j)], rest[static_cast<Joint>(j)]) << since;
  }
}

// The body has sunk out of sight before the enemy's object is removed.
static_assert(FigurePose::kLieSeconds + FigurePose::kSinkSeconds < EnemyAI::kDestroyDelay);

// Frame by frame at a fixed step, as the painter counts a body's time on the ground.
TEST(FigurePoseTest, TheDeadLieAMomentThenSinkSteadilyOutOfSight) {
  constexpr float kStep = 1.0f / 60;
  FigureMotion dead;
  dead.dead = true;
  float previous = 0;
  for (int frame = 0; frame * kStep < 4; ++frame) {
    dead.sinceDeath = static_cast<float>(frame) * kStep;
    const float sink = FigurePose::For(dead, 0)[Joint::Sink];
    if (dead.sinceDeath <= FigurePose::kLieSeconds) {
      EXPECT_EQ(sink, 0) << dead.sinceDeath;  // first seen lying where it fell
    }
    EXPECT_GE(sink, previous) << dead.sinceDeath;                                             // never bobs back up
    EXPECT_LT(sink - previous, 0.05f) << dead.sinceDeath;                                     // a slide, not a jump
    previous = sink;
  }
  EXPECT_FLOAT_EQ(previous, FigurePose::kSinkDepth);
  EXPECT_GT(FigurePose::kSinkDepth, 0.5f);  // deeper than a body lying flat is thick

  FigureMotion alive;  // however long the clock says, the living stand on the street
  alive.sinceDeath = 10;
  EXPECT_EQ(FigurePose::For(alive, 0)[Joint::Sink], 0);
}
}  // namespace
