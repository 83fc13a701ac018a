// Tweens on scaled time: values along the eases, the completion callback, pause, cancel and the
// end of the animated object.
#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "world_fixture.h"

namespace {

// Runs tweens on real scene objects and reads the transforms back after a known amount of game
// time. Each test starts its tweens, advances frames with Step or StepSeconds, then checks the
// value, the completion count or the number of tweens still active. Step takes frames at 60 to the
// second, so Step(30) is half a second. Callbacks write to locals captured by reference, so a
// tween has to finish or be stopped before its test returns.
class TweenTest : public WorldTest {
 protected:
  Transform* MakeTransform() { return Make("Tweened")->transform(); }
};

TEST_F(TweenTest, EasesAtMidTimeAndEnds) {
  EXPECT_FLOAT_EQ(Tween::Evaluate(Tween::Ease::Linear, 0.5f), 0.5f);
  // Out-back overshoots: 1 + 2.70158·(-0.5)³ + 1.70158·(-0.5)².
  EXPECT_NEAR(Tween::Evaluate(Tween::Ease::OutBack, 0.5f), 1.0876975f, 1e-6f);
  for (Tween::Ease ease : {Tween::Ease::Linear, Tween::Ease::OutBack}) {
    // For OutBack the terms cancel at the start, 1 - 2.70158 + 1.70158 = 0, but only to float
    // rounding, hence a tolerance.
    EXPECT_NEAR(Tween::Evaluate(ease, 0), 0, 1e-6f);
    EXPECT_NEAR(Tween::Evaluate(ease, 1), 1, 1e-6f);
  }
}

TEST_F(TweenTest, ScaleFollowsItsEaseAndLandsExactlyWithOneCallback) {
  Transform* linear = MakeTransform();
  Transform* outBack = MakeTransform();
  int completions = 0;
  Tween::Scale(linear, Vector3(6), 2, Tween::Ease::Linear);
  Tween::Scale(outBack, Vector3(1.5f), 1, Tween::Ease::OutBack).OnComplete([&] { ++completions; });

  Step(30);  // 0.5 s
  // A quarter of the 2 s has passed: 1 + 5 * 0.25 = 2.25.
  EXPECT_NEAR(linear->localScale.x, 1 + 5 * 0.25f, 1e-4f);
  EXPECT_NEAR(outBack->localScale.y, 1 + 0.5f * 1.0876975f, 1e-4f) << "the power-up grows past its size";
  EXPECT_EQ(completions, 0);

  // Frame 61 in all, one past the full second, so rounding in the summed frame times cannot leave
  // the tween short of its end.
  Step(31);
  EXPECT_EQ(outBack->localScale, Vector3(1.5f));
  EXPECT_EQ(completions, 1);
  Step(120);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(linear->localScale, Vector3(6));
  EXPECT_EQ(Tween::activeCount(), 0);
}

TEST_F(TweenTest, AZeroTimeScaleFreezesTweens) {
  Transform* t = MakeTransform();
  bool completed = false;
  Tween::MoveX(t, 10, 1).OnComplete([&] { completed = true; });
  Step(30);
  const float halfway = t->position().x;
  // No ease is named, and half the time gives half of 10, the linear value; OutBack would be near
  // 10.9 here.
  EXPECT_NEAR(halfway, 5, 1e-3f);

  Time::SetTimeScale(0);
  StepSeconds(5);
  EXPECT_EQ(t->position().x, halfway);
  EXPECT_FALSE(completed);

  Time::SetTimeScale(1);
  // 0.5 s before the freeze plus 0.6 s now passes the 1 s duration; the 5 frozen seconds count for
  // nothing.
  StepSeconds(0.6);
  EXPECT_TRUE(completed);
  EXPECT_EQ(t->position().x, 10);
}

TEST_F(TweenTest, DestroyingTheObjectOrCancellingStopsWithoutCallback) {
  Transform* doomed = MakeTransform();
  Transform* cancelled = MakeTransform();
  Transform* all = MakeTransform();
  int completions = 0;
  Tween::Scale(doomed, Vector3(2), 1).OnComplete([&] { ++completions; });
  TweenHandle handle = Tween::MoveZ(cancelled, 3, 1).OnComplete([&] { ++completions; });
  Tween::MoveY(all, 4, 1).OnComplete([&] { ++completions; });
  Tween::RotateLocal(all, {0, 90, 0}, 1).OnComplete([&] { ++completions; });
  // A sixth of a second in, so all four tweens are under way when they are stopped.
  Step(10);

  Destroy(doomed->gameObject());
  Tween::Cancel(handle);
  Tween::CancelAll(all);
  const float stoppedAt = cancelled->position().z;
  // Checked before the next step: cancelling takes effect at once, not at the following update.
  EXPECT_FALSE(handle.IsActive());
  // Longer than the 1 s durations, so a tween that had survived would have completed and been
  // counted.
  StepSeconds(2);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(cancelled->position().z, stoppedAt);
  EXPECT_EQ(Tween::activeCount(), 0);
}

// A callback that holds its owner by pointer runs only while the owner lives; the tween itself runs
// on, since its transform is another object's.
class Owner : public Component {
  COMPONENT(Owner)
 public:
  int completions = 0;
};

TEST_F(TweenTest, AnOwnedCallbackRunsOnlyWhileItsOwnerLives) {
  Transform* kept = MakeTransform();
  Transform* orphaned = MakeTransform();
  Owner* living = Make("Living")->AddComponent<Owner>();
  Owner* doomed = Make("Doomed")->AddComponent<Owner>();
  Tween::Scale(kept, Vector3(2), 0.5f).OnComplete(living, [living] { ++living->completions; });
  Tween::Scale(orphaned, Vector3(2), 0.5f).OnComplete(doomed, [doomed] { ++doomed->completions; });
  Step(3);
  // At 0.05 s of 0.5 s. The lambda holds a raw pointer to this component, so running it later
  // would write to a destroyed object; the owner passed to OnComplete prevents that.
  Destroy(doomed->gameObject());
  StepSeconds(1);
  EXPECT_EQ(living->completions, 1);
  EXPECT_EQ(orphaned->localScale, Vector3(2)) << "the tween ends on its target without the callback";
  EXPECT_EQ(Tween::activeCount(), 0);
}

TEST_F(TweenTest, MovesOneWorldAxisAndLeavesTheOthersFree) {
  GameObject* parent = Make("Panel");
  parent->transform()->SetPosition({0, 100, 0});
  Transform* tile = Make("Tile", parent->transform())->transform();
  tile->localPosition = {2, 0, 0};
  Tween::MoveY(tile, 140, 0.2f);  // the garage's tile rise, in world height
  Step(6);
  tile->localPosition.x = 7;     // other code moves it sideways meanwhile
  StepSeconds(0.2);
  // The parent stands at 100, so the tile ends at local height 40.
  EXPECT_FLOAT_EQ(tile->position().y, 140);
  // A tween that wrote the whole position back would return x to its starting 2.
  EXPECT_FLOAT_EQ(tile->position().x, 7);
}

TEST_F(TweenTest, RotateLocalTurnsTheShortWayToTheTarget) {
  Transform* t = MakeTransform();
  t->localRotation = Euler({0, 350, 0});
  Tween::RotateLocal(t, {0, 30, 0}, 1);  // 40 degrees through 0, not 320 back
  // AngleBetween reads a float dot product near 1: about 0.05 degrees is its resolution.
  Step(30);
  // The midpoint tells the directions apart, as both end at 30: the short way gives 350 + 20 =
  // 370, that is 10, the long way 190.
  EXPECT_NEAR(AngleBetween(t->localRotation, Euler({0, 10, 0})), 0, 0.1f);
  Step(40);
  EXPECT_NEAR(AngleBetween(t->localRotation, Euler({0, 30, 0})), 0, 0.1f);
}

TEST_F(TweenTest, ACallbackMayChainTheNextTween) {
  Transform* t = MakeTransform();
  bool shrunk = false;
  Tween::Scale(t, Vector3(6), 0.5f).OnComplete([&] {
    Tween::Scale(t, Vector3(0), 0.2f).OnComplete([&] { shrunk = true; });
  });
  // The first tween ends at 0.5 s and its callback starts the second, which is about halfway
  // through its 0.2 s here.
  StepSeconds(0.6);
  EXPECT_FALSE(shrunk);
  StepSeconds(0.3);
  EXPECT_TRUE(shrunk);
  EXPECT_EQ(t->localScale, Vector3(0));
}

TEST_F(TweenTest, NoTransformOrNoTimeIsHandled) {
  EXPECT_FALSE(Tween::Scale(nullptr, Vector3(2), 1));
  Transform* t = MakeTransform();
  int completions = 0;
  // The callback is attached after Scale returns, yet a tween of no duration must still report its
  // completion, exactly once.
  Tween::Scale(t, Vector3(3), 0).OnComplete([&] { ++completions; });
  Step();
  EXPECT_EQ(t->localScale, Vector3(3));
  EXPECT_EQ(completions, 1);
}

}  // namespace
