// Timed sequences: each kind of wait against the clocks, their place in the frame, and every way a
// sequence ends.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace {

// Drives timed sequences frame by frame and checks when each wait resumes and how a sequence ends.
// Sequencer holds the sequences under test and stamps the clocks when one resumes, while
// FramePasses logs the callbacks of a frame and can start a sequence from inside Update. A test
// starts sequences, advances the engine with Step or StepSeconds, then reads the stamps, the step
// counter or Coroutines::Count(). The order of callbacks and resumes goes into this one shared
// list, which outlives a test, so the fixture empties it in SetUp.
std::vector<std::string> events;

// Sequences of every kind; each notes when it resumed.
class Sequencer : public Component {
  COMPONENT(Sequencer)
 public:
  // Negative means not resumed yet. The clock is the unscaled one so that a scaled wait can still
  // be measured when the time scale is 0.5, 2 or 0.
  double resumedAt = -1;   // unscaled time of the resume
  long resumedFrame = -1;
  int steps = 0;

  Coroutine AfterScaled(float seconds) {
    co_await Wait{seconds};
    Resumed();
  }
  Coroutine AfterRealtime(float seconds) {
    co_await WaitRealtime{seconds};
    Resumed();
  }
  Coroutine AfterNextFrame() {
    co_await NextFrame{};
    Resumed();
  }
  Coroutine AfterEndOfFrame() {
    co_await ::EndOfFrame{};  // the awaitable, not the callback
    events.push_back("eof");
    Resumed();
  }
  // The condition captures only the pointer, so a later change of the flag is seen, and the
  // caller's bool must outlive the sequence.
  Coroutine AfterCondition(const bool* flag) {
    co_await WaitUntil{[flag] { return *flag; }};
    Resumed();
  }
  // Logs before it waits, so StartCoroutine itself already adds one label. A test that compares
  // whole frames must clear the events after starting it.
  Coroutine EveryFrame(const char* label) {
    for (;;) {
      events.push_back(label);
      co_await NextFrame{};
    }
  }
  Coroutine EveryEndOfFrame() {
    // Waits before it logs, the reverse of EveryFrame, so starting it adds nothing to the events.
    for (;;) {
      co_await ::EndOfFrame{};  // the awaitable, not the callback
      events.push_back("eof");
    }
  }
  // Counts before each wait: one step at the start and one per resume.
  Coroutine Counting() {
    for (;;) {
      ++steps;
      co_await NextFrame{};
    }
  }
  Coroutine StopsItself(CoroutineHandle* self) {
    // StartCoroutine runs the body up to this wait before it returns the handle. Without the wait,
    // *self would be read before the caller has stored the handle there.
    co_await NextFrame{};
    StopCoroutine(*self);
    ++steps;  // runs to the next wait, then ends
    co_await NextFrame{};
    ++steps;
  }
  Coroutine Throws() {
    // Puts the throw into a later frame's resume instead of inside the StartCoroutine call.
    co_await NextFrame{};
    throw std::runtime_error("boom in a sequence");
  }
  Coroutine Inner(int index, std::vector<int>* finished) {
    co_await Wait{0.1f};
    finished->push_back(index);
  }
  Coroutine Outer(int count, std::vector<int>* finished) {
    std::vector<CoroutineHandle> inner;
    // The inner sequences start during the outer one's own first run, so the engine gains entries
    // while it is still running one.
    for (int i = 0; i < count; ++i) inner.push_back(StartCoroutine(Inner(i, finished)));
    auto allDone = [inner] {  // named: it owns a copy of the handles
      for (auto h : inner) {
        if (Coroutines::IsRunning(h)) return false;
      }
      return true;
    };
    co_await WaitUntil{allDone};
    finished->push_back(-1);  // the outer one ends last
  }
  // The step comes before the first wait, so steps tells whether the body was entered at all.
  Coroutine RunsAtOnce() {
    ++steps;
    co_await NextFrame{};
  }

 private:
  void Resumed() {
    resumedAt = Time::unscaledTime;
    resumedFrame = Time::frameCount;
  }
};

// Starts a sequence from its own Update on the frame it is armed for, and notes the frame passes.
class FramePasses : public Component {
  COMPONENT(FramePasses)
 public:
  Sequencer* target = nullptr;
  bool startNextFrameWait = false;
  bool startEndOfFrameWait = false;
  long startedFrame = -1;
  void Update() override {
    events.push_back("Update");
    if (startNextFrameWait) target->StartCoroutine(target->AfterNextFrame());
    if (startEndOfFrameWait) target->StartCoroutine(target->AfterEndOfFrame());
    if (startNextFrameWait || startEndOfFrameWait) startedFrame = Time::frameCount;
    // Disarms both waits, so one arming starts one sequence however many frames follow.
    startNextFrameWait = startEndOfFrameWait = false;
  }
  void LateUpdate() override { events.push_back("LateUpdate"); }
  void EndOfFrame() override { events.push_back("EndOfFrame"); }
};

class CoroutineTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    events.clear();
    seq = Make("Sequencer")->AddComponent<Sequencer>();
  }
  Sequencer* seq = nullptr;
};

// expectedUnscaled is waitSeconds divided by timeScale: 2 s at half speed last 2 / 0.5 = 4 s on
// the unscaled clock, and at double speed 2 / 2 = 1 s.
struct ScaledCase {
  const char* name;
  float timeScale;
  float waitSeconds;
  double expectedUnscaled;
};

class ScaledWaitTest : public CoroutineTest, public ::testing::WithParamInterface<ScaledCase> {};

TEST_P(ScaledWaitTest, WaitResumesWithinAFrameOfItsScaledDuration) {
  const ScaledCase& c = GetParam();
  Time::SetTimeScale(c.timeScale);
  seq->StartCoroutine(seq->AfterScaled(c.waitSeconds));
  // Stops two frames short of the expected time, where a resume would be early. The three frames
  // after it end one frame past that time, so the resume must fall between the expected time and
  // one frame later; 1e-6 absorbs rounding in the summed clock.
  StepSeconds(c.expectedUnscaled - 2 * kFrame);
  EXPECT_LT(seq->resumedAt, 0) << "resumed early";
  StepSeconds(3 * kFrame);
  EXPECT_GE(seq->resumedAt, c.expectedUnscaled - 1e-6);
  EXPECT_LE(seq->resumedAt, c.expectedUnscaled + kFrame + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledWaitTest,
                         ::testing::Values(ScaledCase{"NormalSpeed", 1, 2, 2.0}, ScaledCase{"HalfSpeed", 0.5f, 2, 4.0},
                                           ScaledCase{"DoubleSpeed", 2, 2, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoroutineTest, ScaledWaitIsFrozenAtTimeScaleZeroAndGoesOnWhenTheScaleReturns) {
  seq->StartCoroutine(seq->AfterScaled(1));
  StepSeconds(0.5);
  Time::SetTimeScale(0);
  StepSeconds(10);
  EXPECT_LT(seq->resumedAt, 0);
  Time::SetTimeScale(1);
  // Half of the scaled second passed before the freeze, so half is left. On the unscaled clock
  // that makes 0.5 + 10 + 0.5 = 11 s.
  StepSeconds(0.5 + kFrame);
  EXPECT_NEAR(seq->resumedAt, 11.0, kFrame + 1e-6);
}

TEST_F(CoroutineTest, RealtimeWaitIgnoresTimeScaleZero) {
  Time::SetTimeScale(0);
  seq->StartCoroutine(seq->AfterRealtime(1));
  StepSeconds(1 + kFrame);
  EXPECT_NEAR(seq->resumedAt, 1.0, kFrame + 1e-6);
}

TEST_F(CoroutineTest, ZeroWaitStillLastsUntilTheNextFrame) {
  Step();
  seq->StartCoroutine(seq->AfterScaled(0));
  seq->StartCoroutine(seq->AfterRealtime(0));
  // A zero wait must still suspend: if either sequence had run on inside StartCoroutine, resumedAt
  // would be set by now. Frame 1 is over, so the resume belongs to frame 2.
  EXPECT_LT(seq->resumedAt, 0);
  Step();
  EXPECT_EQ(seq->resumedFrame, 2);
}

TEST_F(CoroutineTest, AWaitOfNotANumberSecondsEndsNextFrameWithAWarningAndHoldsNoOtherWaitBack) {
  // A duration computed as 0/0 (a distance over a zero speed) must not jam the wake-time queues.
  auto* other = Make("Other")->AddComponent<Sequencer>();
  auto* realtime = Make("Realtime")->AddComponent<Sequencer>();
  seq->StartCoroutine(seq->AfterScaled(std::nanf("")));
  realtime->StartCoroutine(realtime->AfterRealtime(std::nanf("")));
  // Started after the NaN waits, so it would be the one held back. Comparisons with NaN are false,
  // which breaks any ordering by wake time.
  other->StartCoroutine(other->AfterScaled(0.5f));
  Step();
  EXPECT_EQ(seq->resumedFrame, 1);
  EXPECT_EQ(realtime->resumedFrame, 1);
  StepSeconds(0.5);
  EXPECT_NEAR(other->resumedAt, 0.5, kFrame + 1e-6) << "a NaN wait held the queue";
  // One warning for each of the two NaN waits and none for the ordinary one.
  EXPECT_EQ(Trace("log").size(), 2u);
}

TEST_F(CoroutineTest, NextFrameResumesInTheFollowingFrameWhenStartedFromOutsideOrFromUpdate) {
  Step();
  seq->StartCoroutine(seq->AfterNextFrame());  // between frames: the next frame is frame 2
  Step();
  EXPECT_EQ(seq->resumedFrame, 2);

  auto* passes = Make("Passes")->AddComponent<FramePasses>();
  passes->target = seq;
  passes->startNextFrameWait = true;
  seq->resumedFrame = -1;
  // In this frame Update starts the wait, and the pass that resumes sequences comes after Update.
  // The new wait must sit that pass out and resume one frame later.
  Step();
  EXPECT_EQ(seq->resumedFrame, -1) << "resumed in the frame it was started from Update";
  Step();
  EXPECT_EQ(seq->resumedFrame, passes->startedFrame + 1);
}

TEST_F(CoroutineTest, TheFrameRunsUpdateThenSequencesThenLateUpdateThenEndOfFrameWaitsThenEndOfFrame) {
  Make("Passes")->AddComponent<FramePasses>();
  Step();  // the sequences start after the first Update pass has a component
  seq->StartCoroutine(seq->EveryEndOfFrame());
  events.clear();
  seq->StartCoroutine(seq->EveryFrame("sequence"));
  // Drops the label that EveryFrame logged while starting, which belongs to no frame.
  events.clear();
  Step(2);
  // A single "eof" per frame also shows that a sequence which waits for the end of frame again,
  // from within that pass, is not resumed twice in it.
  const std::vector<std::string> frame{"Update", "sequence", "LateUpdate", "eof", "EndOfFrame"};
  std::vector<std::string> twoFrames = frame;
  twoFrames.insert(twoFrames.end(), frame.begin(), frame.end());
  EXPECT_EQ(events, twoFrames);
}

TEST_F(CoroutineTest, EndOfFrameStartedFromUpdateResumesInTheSameFrameAfterLateUpdate) {
  auto* passes = Make("Passes")->AddComponent<FramePasses>();
  passes->target = seq;
  passes->startEndOfFrameWait = true;
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"Update", "LateUpdate", "eof", "EndOfFrame"}));
  EXPECT_EQ(seq->resumedFrame, passes->startedFrame);
}

TEST_F(CoroutineTest, WaitUntilResumesInTheFirstFrameItsConditionHoldsButNotTheFrameItStarted) {
  bool ready = true;
  seq->StartCoroutine(seq->AfterCondition(&ready));
  EXPECT_LT(seq->resumedFrame, 0);
  // The condition already holds, yet it is first tested in a frame: frame 1 resumes the sequence,
  // not the start itself.
  Step();
  EXPECT_EQ(seq->resumedFrame, 1);

  ready = false;
  seq->resumedFrame = -1;
  seq->StartCoroutine(seq->AfterCondition(&ready));
  Step(5);
  EXPECT_EQ(seq->resumedFrame, -1);
  ready = true;
  Step();
  // Frame 1 went to the first wait and frames 2 to 6 passed with the flag false, so frame 7 is the
  // first in which it holds.
  EXPECT_EQ(seq->resumedFrame, 7);
}

// One way to end sequences. A plain function pointer suffices because the lambdas in the table
// capture nothing.
struct StopCase {
  const char* name;
  void (*stop)(Sequencer* seq, CoroutineHandle handle);
};

class StopTest : public CoroutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopTest, AStoppedSequenceNeverResumesAgain) {
  GameObject* parent = Make("Parent");
  auto* owner = Make("Owner", parent->transform())->AddComponent<Sequencer>();
  CoroutineHandle handle = owner->StartCoroutine(owner->Counting());
  // A second sequence of the same owner, because each way must end all of the owner's sequences
  // and not just the one whose handle is at hand.
  owner->StartCoroutine(owner->AfterScaled(0.5f));
  Step(3);
  const int before = owner->steps;
  ASSERT_EQ(before, 4);  // once at the start, then once a frame

  // Taken before the stop, since the raw owner pointer must not be used once a destroy has landed.
  // The Ref then compares equal to null and the test returns before it reads owner again.
  Ref<Sequencer> alive(owner);
  GetParam().stop(owner, handle);
  Step();  // a destroy lands at the end of this frame
  EXPECT_EQ(Coroutines::Count(), 0u);
  EXPECT_FALSE(Coroutines::IsRunning(handle));
  if (alive == nullptr) return;  // destroyed with its sequences
  Step(60);
  EXPECT_LE(owner->steps, before + 1);
  EXPECT_LT(owner->resumedAt, 0) << "the other sequence of the owner survived";
}

// The parent cases act on the object above the owner, so they check that deactivating or
// destroying reaches the sequences of a child.
INSTANTIATE_TEST_SUITE_P(
    Ways, StopTest,
    ::testing::Values(
        StopCase{"StopAllCoroutines", [](Sequencer* s, CoroutineHandle) { s->StopAllCoroutines(); }},
        StopCase{"DeactivateObject", [](Sequencer* s, CoroutineHandle) { s->gameObject()->SetActive(false); }},
        StopCase{"DeactivateParent",
                 [](Sequencer* s, CoroutineHandle) { s->transform()->parent()->gameObject()->SetActive(false); }},
        StopCase{"DestroyComponent", [](Sequencer* s, CoroutineHandle) { Destroy(s); }},
        StopCase{"DestroyParent", [](Sequencer* s, CoroutineHandle) { Destroy(s->transform()->parent()->gameObject()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoroutineTest, StopByHandleEndsOnlyThatSequence) {
  CoroutineHandle counting = seq->StartCoroutine(seq->Counting());
  seq->StartCoroutine(seq->AfterScaled(0.1f));
  seq->StopCoroutine(counting);
  seq->StopCoroutine(counting);  // stopping twice does nothing
  StepSeconds(0.2);
  EXPECT_EQ(seq->steps, 1);
  EXPECT_GT(seq->resumedAt, 0);
  // One sequence was stopped and the other ran to its end, and neither leaves an entry behind.
  EXPECT_EQ(Coroutines::Count(), 0u);
}

// Ended sequences leave their table entries to the next ones: an owner that takes over another's
// entry gets none of its sequences, and stopping the first owner again reaches nothing of the new.
TEST_F(CoroutineTest, SequencesOfANewOwnerAreItsOwnEvenInTheEntriesOfAnEndedOne) {
  // Three sequences end here and two start for the next owner, so there are enough freed entries
  // for both to land in used ones.
  for (int i = 0; i < 3; ++i) seq->StartCoroutine(seq->Counting());
  seq->StopAllCoroutines();
  auto* next = Make("Next")->AddComponent<Sequencer>();
  next->StartCoroutine(next->Counting());
  next->StartCoroutine(next->AfterScaled(0.05f));
  seq->StopAllCoroutines();
  StepSeconds(0.1);
  EXPECT_EQ(seq->steps, 3) << "each stopped sequence ran once, up to its first wait";
  EXPECT_GT(next->steps, 3) << "the new owner's sequence kept running";
  EXPECT_GT(next->resumedAt, 0);
  // Only the next owner's Counting is left; its 0.05 s wait has ended by itself.
  EXPECT_EQ(Coroutines::Count(), 1u);
  next->StopAllCoroutines();
  EXPECT_EQ(Coroutines::Count(), 0u);
}

TEST_F(CoroutineTest, ASequenceStoppedFromInsideRunsToItsNextWaitAndEnds) {
  CoroutineHandle self;
  // The sequence gets the address of the variable that this assignment fills, so self must stay
  // alive while it runs.
  self = seq->StartCoroutine(seq->StopsItself(&self));
  Step(5);
  // The step after StopCoroutine still ran; the one behind the following wait did not.
  EXPECT_EQ(seq->steps, 1);
  EXPECT_EQ(Coroutines::Count(), 0u);
}

TEST_F(CoroutineTest, StartingOnAnInactiveObjectIsRefusedWithAWarning) {
  seq->gameObject()->SetActive(false);
  CoroutineHandle handle = seq->StartCoroutine(seq->RunsAtOnce());
  EXPECT_FALSE(handle);
  // Calling RunsAtOnce() only creates the sequence. Its body would run inside StartCoroutine,
  // which has to refuse before entering it.
  EXPECT_EQ(seq->steps, 0) << "the refused sequence ran";
  EXPECT_EQ(Coroutines::Count(), 0u);
  auto logs = Trace("log");
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0]["text"].get<std::string>().find("Sequencer"), std::string::npos) << logs[0].dump();
}

TEST_F(CoroutineTest, ASequenceStartsOthersAndWaitsForThem) {
  std::vector<int> finished;
  seq->StartCoroutine(seq->Outer(100, &finished));  // enough to regrow the engine's tables mid-resume
  // The outer sequence and its 100 inner ones, each parked at its first wait.
  EXPECT_EQ(Coroutines::Count(), 101u);
  StepSeconds(0.2);
  ASSERT_EQ(finished.size(), 101u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(finished[i], i);  // equal wake times keep their order
  EXPECT_EQ(finished.back(), -1);
  EXPECT_EQ(Coroutines::Count(), 0u);
}

TEST_F(CoroutineTest, AnExceptionInASequenceIsLoggedAndEndsOnlyThatSequence) {
  seq->StartCoroutine(seq->Throws());
  seq->StartCoroutine(seq->Counting());
  Step(3);
  // One step at the start and three frames: the throw in frame 1 cost the other sequence no
  // resume.
  EXPECT_EQ(seq->steps, 4);
  EXPECT_EQ(Coroutines::Count(), 1u);
  ASSERT_EQ(Trace("log").size(), 1u);
  EXPECT_NE(Trace("log")[0]["text"].get<std::string>().find("boom in a sequence"), std::string::npos);
}

TEST_F(CoroutineTest, InvokeCallsOnceAfterItsDelayUnlessCancelled) {
  int fired = 0, other = 0;
  seq->Invoke("Fire", [&] { ++fired; }, 1.0f);
  seq->Invoke("Other", [&] { ++other; }, 1.0f);
  EXPECT_TRUE(seq->IsInvoking("Fire"));
  EXPECT_FALSE(seq->IsInvoking("Nothing"));
  seq->CancelInvoke("Other");
  EXPECT_FALSE(seq->IsInvoking("Other"));
  // Total time runs 0.9, 1.1, then 3.1 s: before the 1 s delay, just past it, and long enough to
  // show a repeat.
  StepSeconds(0.9);
  EXPECT_EQ(fired, 0);
  StepSeconds(0.2);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(other, 0);
  EXPECT_FALSE(seq->IsInvoking("Fire"));
  StepSeconds(2);
  EXPECT_EQ(fired, 1);
}

TEST_F(CoroutineTest, AnInvokedOperationMayInvokeItselfAgain) {
  int fired = 0;
  std::function<void()> repeat = [&] {
    // Invokes under the same name while the call of that name is being carried out. Ending the
    // current call must not remove the new one, or the chain would stop at 1. The calls fall due
    // near 0.5, 1 and 1.5 s.
    if (++fired < 3) seq->Invoke("Repeat", repeat, 0.5f);
  };
  seq->Invoke("Repeat", repeat, 0.5f);
  StepSeconds(0.6);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(seq->IsInvoking("Repeat"));
  StepSeconds(2);
  EXPECT_EQ(fired, 3);
  EXPECT_FALSE(seq->IsInvoking("Repeat"));
}

TEST_F(CoroutineTest, CancelInvokeWithoutANameCancelsAllAndDeactivationStopsThem) {
  int fired = 0;
  seq->Invoke("A", [&] { ++fired; }, 0.5f);
  seq->Invoke("B", [&] { ++fired; }, 0.5f);
  seq->CancelInvoke();
  EXPECT_FALSE(seq->IsInvoking("A"));
  EXPECT_FALSE(seq->IsInvoking("B"));

  seq->Invoke("C", [&] { ++fired; }, 0.5f);
  seq->gameObject()->SetActive(false);
  EXPECT_FALSE(seq->IsInvoking("C"));
  // Reactivating must not revive the call. The full second that follows covers the 0.5 s delay of
  // A, B and C alike, so one count of 0 checks all three.
  seq->gameObject()->SetActive(true);
  StepSeconds(1);
  EXPECT_EQ(fired, 0);
}

}  // namespace
