/*
 * Checks the queue through which other threads hand actions to the main thread. An action is
 * enqueued through `dispatcher`, or through a Target that belongs to one world, and runs when that
 * world's next frame ends. Tests therefore enqueue, step a frame and then look at what the action
 * wrote. Those results are plain variables without locks, because the actions run on the main
 * thread, the one that reads them. A dispatcher must exist first, which SetUp sees to.
 */
#include "ads/thread_dispatcher.h"

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "ads_fixture.h"
#include "platform/engine/world.h"
#include "platform/prefs/player_prefs.h"

namespace {

// Notes the last frame whose late update ran, to tell "end of frame" from "during the frame".
class LateProbe final : public Component {
  COMPONENT(LateProbe)
 public:
  // Stays -1 until the first late update, so an action run too early in the first frame would read
  // -1.
  long lateFrame = -1;
  void LateUpdate() override { lateFrame = Time::frameCount; }
};

class ThreadDispatcherTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    ThreadDispatcher::Initialize();
  }

  // Adds 1 for each object with the dispatcher's name. Objects already marked for destruction are
  // passed over, since they can still be listed in their scene.
  static int DispatcherObjects() {
    int count = 0;
    for (Scene* scene : SceneManager::LoadedScenes()) {
      for (const auto& object : scene->objects()) count += object->name() == "Thread Dispatcher" && !object->destroying();
    }
    return count;
  }
};

TEST_F(ThreadDispatcherTest, InitializeMakesOneDispatcherKeptAcrossLoads) {
  // The second call after the one in SetUp; it must find the existing dispatcher and add nothing.
  ThreadDispatcher::Initialize();
  EXPECT_TRUE(ThreadDispatcher::isInitialized());
  EXPECT_EQ(DispatcherObjects(), 1);
  GameObject* object = GameObject::Find("Thread Dispatcher");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->scene(), SceneManager::persistentScene());

  SceneManager::AddToBuild("Next", [](Scene& scene) { scene.CreateObject("Ground"); });
  // A load that would take an ordinary scene object with it. The action below then proves that the
  // surviving object still drains the queue and is not merely present.
  SceneManager::LoadScene("Next");
  Step(2);
  EXPECT_EQ(DispatcherObjects(), 1);

  int runs = 0;
  dispatcher.Enqueue([&] { ++runs; });
  Step();
  EXPECT_EQ(runs, 1);
}

TEST_F(ThreadDispatcherTest, ActionFromAnotherThreadRunsOnTheMainThreadAtTheEndOfTheNextFrame) {
  auto* probe = Make("Probe")->AddComponent<LateProbe>();
  const std::thread::id mainThread = std::this_thread::get_id();
  std::thread::id ranOn;
  long ranInFrame = -1;
  long lateFrameWhenRun = -1;

  std::thread sdk([&] {
    // The inner lambda refers to the test's own locals, not to the thread's lambda, so it is still
    // valid when it runs after the thread has ended.
    dispatcher.Enqueue([&] {
      ranOn = std::this_thread::get_id();
      ranInFrame = Time::frameCount;
      lateFrameWhenRun = probe->lateFrame;
    });
  });
  // Joined before the step, so the action is certain to be waiting when the frame begins.
  sdk.join();
  EXPECT_EQ(ranInFrame, -1);  // nothing runs outside a frame

  Step();
  EXPECT_EQ(ranOn, mainThread);
  EXPECT_EQ(ranInFrame, Time::frameCount);
  EXPECT_EQ(lateFrameWhenRun, Time::frameCount);  // after the frame's late updates
}

TEST_F(ThreadDispatcherTest, ActionsFromManyThreadsAllRunInTheirOrder) {
  constexpr int kThreads = 4;
  constexpr int kEach = 200;
  std::vector<std::vector<int>> seen(kThreads);
  std::vector<std::thread> sdks;
  for (int t = 0; t < kThreads; ++t) {
    sdks.emplace_back([&, t] {
      // t and i are copied because the action runs after the loops have moved on. The order is
      // checked within each thread's 200 numbers; how the threads mix is left open.
      for (int i = 0; i < kEach; ++i) dispatcher.Enqueue([&, t, i] { seen[t].push_back(i); });
    });
  }
  Step(3);  // drains race the enqueuing threads
  for (auto& sdk : sdks) sdk.join();
  // With the threads joined nothing more can arrive, so this one frame must drain whatever the
  // three racing frames left.
  Step();

  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kEach)) << "thread " << t;
    for (int i = 0; i < kEach; ++i) EXPECT_EQ(seen[t][i], i);
  }
}

TEST_F(ThreadDispatcherTest, AMillionActionsFromEightThreadsAreAllRunWhileTheMainThreadDrains) {
  constexpr int kThreads = 8;
  constexpr int kEach = 125000;
  long runs = 0;  // main thread only
  // Atomic because the main thread reads it while the workers count up. A worker adds itself after
  // its last enqueue, so a count of 8 means that the whole 8 * 125000 = 1,000,000 actions are
  // queued or already run.
  std::atomic<int> finished{0};
  std::vector<std::thread> sdks;
  for (int t = 0; t < kThreads; ++t) {
    sdks.emplace_back([&] {
      for (int i = 0; i < kEach; ++i) dispatcher.Enqueue([&runs] { ++runs; });
      ++finished;
    });
  }
  // Frames go on while the threads enqueue; the last frames drain what is left.
  while (finished < kThreads) Step();
  for (auto& sdk : sdks) sdk.join();
  Step();
  EXPECT_EQ(runs, static_cast<long>(kThreads) * kEach);
}

TEST_F(ThreadDispatcherTest, EachWorldDrainsItsOwnQueueAndAWorldGoneDropsWhatStillArrives) {
  int here = 0, there = 0;
  // Declared outside the block, like the thread below, because both are used after the other world
  // is gone.
  ThreadDispatcher::Target otherQueue;
  std::thread racing;
  {
    World other;  // current while it lives
    ThreadDispatcher::Initialize();
    EXPECT_TRUE(ThreadDispatcher::isInitialized());
    // Must be taken while `other` is the current world; it then stays tied to that world, whereas
    // `dispatcher` goes on meaning the fixture's.
    otherQueue = ThreadDispatcher::Current();
    std::thread sdk([&] {
      dispatcher.Enqueue([&] { ++here; });
      otherQueue.Enqueue([&] { ++there; });
    });
    sdk.join();
    // Drives the other world alone, so its action runs and this world's action keeps waiting until
    // the Step() after the block.
    other.Tick(kFrame);
    EXPECT_EQ(there, 1);
    EXPECT_EQ(here, 0) << "the other world ran this world's action";
    EXPECT_TRUE(otherQueue.Enqueue([&] { ++there; }));  // still waiting when its world goes
    // An SDK thread that keeps calling back while the world goes, until it is told the world is gone.
    racing = std::thread([otherQueue] {
      // Ends when Enqueue returns false, that is, once the world is destroyed. The thread holds
      // its own copy of the target, which must remain usable after that; if the refusal never
      // came, the join below would hang.
      while (otherQueue.Enqueue([] {})) {
      }
    });
  }
  racing.join();
  Step();
  EXPECT_EQ(here, 1);
  EXPECT_EQ(there, 1) << "an action of a world gone ran in another";
  // Refused at once, and the step after it confirms that the action was not passed on to the world
  // that remains.
  EXPECT_FALSE(otherQueue.Enqueue([&] { ++there; }));
  Step();
  EXPECT_EQ(there, 1);
  EXPECT_FALSE(ThreadDispatcher::Target().Enqueue([] {})) << "an empty target enqueues nowhere";
}

TEST_F(ThreadDispatcherTest, ActionQueuedByAnActionRunsInTheSameDrain) {
  std::vector<std::string> order;
  dispatcher.Enqueue([&] {
    order.push_back("outer");
    dispatcher.Enqueue([&] { order.push_back("inner"); });
  });
  dispatcher.Enqueue([&] { order.push_back("second"); });
  Step();
  // "inner" joins the back of the queue, behind "second", yet a single Step() reaches it.
  EXPECT_EQ(order, (std::vector<std::string>{"outer", "second", "inner"}));
}

TEST_F(ThreadDispatcherTest, ThrowingActionsDoNotStopTheOthers) {
  struct Case {
    bool debug;
    const char* expectedLog;        // debug mode: written to the log as an exception
    const char* expectedAnalytics;  // otherwise: the game-analytics error entry
  };
  const Case cases[] = {
      {true, "Exception: ad callback failed", nullptr},
      {false, nullptr, "Dispatcher : ad callback failed"},
  };
  for (const auto& c : cases) {
    EventTrace::StartCapture();
    PlayerPrefs::SetInt("DevMode", c.debug ? 1 : 0);
    GameAnalytics::Initialize();
    int runs = 0;
    dispatcher.Enqueue([&] { ++runs; });
    // Five actions with the counting ones first and last, so runs is 2 only if the drain gets past
    // both throws and the null action.
    dispatcher.Enqueue([] { throw std::runtime_error("ad callback failed"); });
    dispatcher.Enqueue(nullptr);
    dispatcher.Enqueue([] { throw 42; });
    dispatcher.Enqueue([&] { ++runs; });
    Step();

    EXPECT_EQ(runs, 2) << "debug " << c.debug;
    const auto errors = Trace("analytics", "event", "error");
    if (c.debug) {
      EXPECT_TRUE(Logged(c.expectedLog));
      EXPECT_TRUE(errors.empty());
    } else {
      // Two entries, one for the runtime_error with its text and one for the thrown int, which has
      // no text to give. The null action adds none.
      ASSERT_EQ(errors.size(), 2u);
      EXPECT_EQ(errors[0]["params"]["message"], c.expectedAnalytics);
      EXPECT_EQ(errors[0]["params"]["severity"], "Error");
      EXPECT_EQ(errors[1]["params"]["message"], "Dispatcher : unknown exception");
    }
    // Reset to show that the actions which threw were taken off the queue too, and that nothing
    // runs twice.
    runs = 0;
    Step();  // the queue is empty again
    EXPECT_EQ(runs, 0);
  }
}

TEST_F(ThreadDispatcherTest, DisablingTheDispatcherLetsInitializeMakeANewOne) {
  GameObject::Find("Thread Dispatcher")->SetActive(false);
  // No frame is stepped: switching the object off counts immediately, and Initialize then makes a
  // replacement that `dispatcher` reaches without being renewed.
  EXPECT_FALSE(ThreadDispatcher::isInitialized());

  ThreadDispatcher::Initialize();
  EXPECT_TRUE(ThreadDispatcher::isInitialized());
  int runs = 0;
  dispatcher.Enqueue([&] { ++runs; });
  Step();
  EXPECT_EQ(runs, 1);
}

TEST_F(ThreadDispatcherTest, ASceneCopyRemovesItselfAndLeavesTheKeptOneRunning) {
  Make("Scene Dispatcher")->AddComponent<ThreadDispatcher>();
  Step();
  // The surplus component goes but its object stays, as the lookup by name relies on. Its removal
  // must not clear the state that the kept dispatcher depends on, which the action below confirms.
  EXPECT_EQ(GameObject::Find("Scene Dispatcher")->GetComponent<ThreadDispatcher>(), nullptr);
  EXPECT_TRUE(ThreadDispatcher::isInitialized());

  int runs = 0;
  dispatcher.Enqueue([&] { ++runs; });
  Step();
  EXPECT_EQ(runs, 1);
}

}  // namespace
