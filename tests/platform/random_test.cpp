// The engine random source and the time scale's trace.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <set>
#include <vector>

#include "engine_fixture.h"
#include "platform/engine/random.h"

namespace {

// Seeded draws are checked for their bounds, their repeatability and their exact numbers; then the
// clock is stepped frame by frame under different time scales and the scaled and unscaled times
// are compared. InitState sets the generator that later Range and value calls share, so each test
// that depends on the numbers seeds first.
class RandomTest : public EngineTest {};

TEST_F(RandomTest, IntegerRangeExcludesItsUpperBoundAndReachesEveryOtherValue) {
  Random::InitState(7);
  // Five values over 5000 draws come up about 1000 times each, so a missing one means it cannot be
  // reached. The fixed seed makes the outcome the same on each run.
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) {
    const int value = Random::Range(-2, 3);
    ASSERT_GE(value, -2);
    ASSERT_LT(value, 3);
    seen.insert(value);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(Random::Range(4, 5), 4);
  EXPECT_EQ(Random::Range(4, 4), 4) << "an empty range gives its minimum";
  EXPECT_EQ(Random::Range(4, 1), 4);
}

TEST_F(RandomTest, FloatRangeStaysWithinBothBounds) {
  Random::InitState(7);
  for (int i = 0; i < 5000; ++i) {
    const float value = Random::Range(-1.0f, 1.0f);
    // Unlike the integer range, the float range may return its upper bound, hence LE here and LT
    // above.
    ASSERT_GE(value, -1.0f);
    ASSERT_LE(value, 1.0f);
  }
  EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST_F(RandomTest, TheSameSeedGivesTheSameSequence) {
  auto draw = [](unsigned seed) {
    // Reseeding inside the lambda makes each call start afresh, whatever was drawn before it.
    // Integer and float draws alternate, so both kinds must use up the generator in the same way.
    Random::InitState(seed);
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) {
      out.push_back(static_cast<float>(Random::Range(0, 1000)));
      out.push_back(Random::value());
    }
    return out;
  };
  EXPECT_EQ(draw(42), draw(42));
  EXPECT_NE(draw(42), draw(43));
}

// The numbers themselves are fixed, not only their order: the same seed plays the same game on
// every platform, whatever standard library the build has (each has distributions of its own),
// and the same game the native build always played (these are GCC's distributions' numbers).
TEST_F(RandomTest, ASeedDrawsTheSameNumbersOnEveryPlatform) {
  Random::InitState(12345);
  std::vector<int> integers;
  for (int i = 0; i < 4; ++i) integers.push_back(Random::Range(0, 1000));
  EXPECT_EQ(integers, (std::vector<int>{929, 890, 316, 130}));
  // These two follow the four integer draws from the same seed; a draw added or removed before
  // them changes the numbers expected here.
  EXPECT_FLOAT_EQ(Random::Range(-1.0f, 1.0f), -0.632162333f);
  EXPECT_FLOAT_EQ(Random::Range(-1.0f, 1.0f), -0.920481026f);
  std::mt19937 own{1};
  EXPECT_DOUBLE_EQ(Random::Unit(own), 0.99718480823026556);
}

class TimeTest : public EngineTest {};

TEST_F(TimeTest, SetTimeScaleTracesEveryCallEvenWithoutAChange) {
  Time::SetTimeScale(1);
  Time::SetTimeScale(1);
  Time::SetTimeScale(0);
  Time::SetTimeScale(-3);  // no negative time: clamped to a standstill
  const auto events = Trace("timescale");
  // The repeated 1 is recorded like the others, and the entry for -3 holds the clamped 0, not the
  // value passed in.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0]["value"], 1.0);
  EXPECT_EQ(events[1]["value"], 1.0);
  EXPECT_EQ(events[2]["value"], 0.0);
  EXPECT_EQ(events[3]["value"], 0.0);
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(TimeTest, ATimeScaleThatIsNotANumberIsRefusedAndTheClockGoesOn) {
  Time::SetTimeScale(0.5f);
  // NaN fails every ordered comparison, so clamping at zero is not certain to stop it. The refused
  // call leaves the scale at 0.5, adds one log entry and no timescale entry.
  Time::SetTimeScale(std::nanf(""));
  EXPECT_EQ(Time::timeScale(), 0.5f);
  EXPECT_EQ(Trace("timescale").size(), 1u);
  ASSERT_EQ(Trace("log").size(), 1u);
  Step(60);
  EXPECT_NEAR(Time::time, 0.5, 1e-5) << "the scaled clock was poisoned";
}

TEST_F(TimeTest, ScaledTimeFollowsTheScaleWhileUnscaledTimeAndFramesDoNot) {
  Time::SetTimeScale(0.5f);
  Step(60);
  EXPECT_EQ(Time::frameCount, 60);
  EXPECT_NEAR(Time::unscaledTime, 1.0, 1e-5);
  EXPECT_NEAR(Time::realtimeSinceStartup, 1.0, 1e-5);
  // Sixty frames make one unscaled second, and at scale 0.5 that is half a second of scaled time.
  EXPECT_NEAR(Time::time, 0.5, 1e-5);
  EXPECT_FLOAT_EQ(Time::deltaTime, kFrame * 0.5f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, kFrame);
  Time::SetTimeScale(0);
  Step(60);
  EXPECT_NEAR(Time::time, 0.5, 1e-5);
  EXPECT_EQ(Time::deltaTime, 0.0f);
}

}  // namespace
