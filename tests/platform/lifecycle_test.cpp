// The object model's lifecycle order: creation, batch awakening, Start, the per-frame passes,
// activation changes, destroys and the application callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/engine/application.h"
#include "platform/engine/frame_loop.h"

namespace {

// Steps small worlds frame by frame and checks which callbacks reach which components, and in what
// order. Recorders append labelled entries to this one list; tests filter it with Of to follow a
// single component, or compare it whole to see the order between objects. Tickers count their
// updates and fixed steps, and actors make changes in the middle of an update pass. The list is
// global, so the fixture clears it before each test, and a test clears it again where only later
// calls should count.
std::vector<std::string> events;  // "label.Callback", in call order

class Recorder : public Component {
  COMPONENT(Recorder)
 public:
  explicit Recorder(std::string name) : label(std::move(name)) {}
  std::string label;
  int setByBuilder = 0;  // a field a builder sets after AddComponent
  // It starts at -1 so that an Awake that never ran can be told from one that ran too early and
  // found the default 0.
  int awakeSaw = -1;     // what Awake found in it
  Vector3 awakePosition{-1, -1, -1};

  void Awake() override {
    awakeSaw = setByBuilder;
    awakePosition = transform()->position();
    Note("Awake");
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void EndOfFrame() override { Note("EndOfFrame"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

 private:
  void Note(const char* what) { events.push_back(label + "." + what); }
};

// Counts its updates; defines no Start, so it joins the update list as soon as it is enabled.
class Ticker : public Component {
  COMPONENT(Ticker)
 public:
  int updates = 0;
  int fixedSteps = 0;
  float fixedDelta = 0;
  void FixedUpdate() override {
    ++fixedSteps;
    // Inside a fixed step deltaTime should be the length of that step, not of the frame. It is
    // kept here because a test can only look once the frame is over.
    fixedDelta = Time::deltaTime;
  }
  void Update() override { ++updates; }
};

// Overrides no callback, so it should add nothing to the frame lists.
class Idle : public Component {
  COMPONENT(Idle)
};

// Runs one action from its Update, on the frame it is armed for.
class Actor : public Component {
  COMPONENT(Actor)
 public:
  std::function<void()> action;
  void Update() override {
    if (!action) return;
    // The action is moved out and cleared before it runs, so it fires once, and the running
    // closure does not sit in a member that it could replace or destroy. The explicit null is
    // needed because a moved-from std::function is not guaranteed to be empty.
    auto run = std::move(action);
    action = nullptr;
    run();
  }
};

// The label goes in through the constructor because Awake can run inside AddComponent, before the
// caller has a pointer to set it on.
Recorder* AddRecorder(GameObject* object, const std::string& label) { return object->AddComponent<Recorder>(label); }

std::vector<std::string> Of(const std::string& label) {
  std::vector<std::string> out;
  for (const auto& e : events) {
    // A prefix test: rfind from position 0 can match only at the start. The dot keeps label "A"
    // from matching "AB.Update", and the extra 1 in substr skips it, so "A.Awake" gives "Awake".
    if (e.rfind(label + ".", 0) == 0) out.push_back(e.substr(label.size() + 1));
  }
  return out;
}

class LifecycleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    events.clear();
  }
  // One frame of exactly one fixed step, so that FixedUpdate shows once per frame.
  void Frame(int frames = 1) { Step(frames, Time::fixedDeltaTime); }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, CreationAwakensAndEnablesAtOnceThenStartRunsBeforeTheFirstFrameCallbacks) {
  AddRecorder(Make("A"), "A");
  EXPECT_EQ(Of("A"), (Calls{"Awake", "OnEnable"}));

  events.clear();
  Frame();
  EXPECT_EQ(Of("A"), (Calls{"Start", "FixedUpdate", "Update", "LateUpdate", "EndOfFrame"}));

  events.clear();
  Frame();
  EXPECT_EQ(Of("A"), (Calls{"FixedUpdate", "Update", "LateUpdate", "EndOfFrame"}));
}

TEST_F(LifecycleTest, ObjectsMadeByABuilderAwakenAfterItSetTheirFieldsInCreationOrder) {
  auto build = [](Scene&) {
    GameObject* first = GameObject::Create("First");
    Recorder* a = AddRecorder(first, "A");
    Recorder* b = AddRecorder(GameObject::Create("Second"), "B");
    // A builder may hide and show an object while it lays the scene out; that must not wake it early.
    first->SetActive(false);
    first->SetActive(true);
    b->SetEnabled(false);
    b->SetEnabled(true);
    // The fields are set after the toggles above, so a toggle that woke the object would leave 0
    // in awakeSaw instead of 7.
    a->setByBuilder = 7;
    b->setByBuilder = 8;
    EXPECT_TRUE(events.empty()) << "awakened while the builder was still running";
  };
  SceneManager::AddToBuild("Level", build);
  SceneManager::LoadScene("Level");
  Step();

  // The builder's pointers are local to it, so the components are looked up by object name.
  auto* a = GameObject::Find("First")->GetComponent<Recorder>();
  auto* b = GameObject::Find("Second")->GetComponent<Recorder>();
  EXPECT_EQ(a->awakeSaw, 7);
  EXPECT_EQ(b->awakeSaw, 8);
  ASSERT_GE(events.size(), 4u);
  // The step also ran a frame, so Start and the frame callbacks may follow; only the first four
  // entries are compared. The size check before it keeps the range inside the list.
  EXPECT_EQ((Calls{events.begin(), events.begin() + 4}), (Calls{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
}

TEST_F(LifecycleTest, InstantiateAwakensTheTemplateAfterItIsBuiltAndPlaced) {
  Template prefab = [](Transform* parent) {
    GameObject* root = GameObject::Create("Enemy", parent);
    GameObject* child = GameObject::Create("Weapon", root->transform());
    AddRecorder(root, "Root")->setByBuilder = 3;
    AddRecorder(child, "Child")->setByBuilder = 4;
    // The field is already set here, so an early wake would not show in awakeSaw. It would show in
    // the order, with Child ahead of Root.
    child->SetActive(false);
    child->SetActive(true);
    return root;
  };
  GameObject* made = Instantiate(prefab, Vector3(1, 2, 3), IdentityRotation());

  EXPECT_EQ(made->GetComponent<Recorder>()->awakeSaw, 3);
  EXPECT_EQ(made->GetComponent<Recorder>()->awakePosition, Vector3(1, 2, 3)) << "Awake ran before the copy was placed";
  EXPECT_EQ(made->transform()->Find("Weapon")->gameObject()->GetComponent<Recorder>()->awakeSaw, 4);
  // No frame was stepped, so these calls came from Instantiate itself, the parent's before the
  // child's.
  EXPECT_EQ(events, (Calls{"Root.Awake", "Root.OnEnable", "Child.Awake", "Child.OnEnable"}));
}

struct FixedCase {
  const char* name;
  float frameSeconds;
  float timeScale;
  int frames;
  int expectedSteps;
  // An upper bound for one frame, which catches steps that bunch up even when the total is right.
  int maxStepsPerFrame;
};

class FixedStepTest : public LifecycleTest, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedStepTest, FixedUpdateRunsOncePerFixedStepOfScaledTime) {
  const FixedCase& c = GetParam();
  auto* ticker = Make("T")->AddComponent<Ticker>();
  Time::SetTimeScale(c.timeScale);
  int maxPerFrame = 0;
  for (int i = 0; i < c.frames; ++i) {
    // The count before the frame is subtracted from the count after it to get the steps of that
    // frame alone.
    const int before = ticker->fixedSteps;
    Step(1, c.frameSeconds);
    maxPerFrame = std::max(maxPerFrame, ticker->fixedSteps - before);
  }
  EXPECT_EQ(ticker->fixedSteps, c.expectedSteps);
  EXPECT_LE(maxPerFrame, c.maxStepsPerFrame);
  // Update runs once a frame whatever the time scale, even at 0.
  EXPECT_EQ(ticker->updates, c.frames);
  // With no step run, fixedDelta still holds its initial 0 and there is nothing to compare.
  if (c.expectedSteps > 0) {
    EXPECT_FLOAT_EQ(ticker->fixedDelta, Time::fixedDeltaTime);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FixedStepTest,
    ::testing::Values(FixedCase{"SixtyHertzForASecond", 1.0f / 60, 1, 60, 50, 1},
                      FixedCase{"ExactFixedFrames", 0.02f, 1, 50, 50, 1},
                      FixedCase{"SlowFramesRunSeveral", 0.05f, 1, 20, 50, 3},
                      FixedCase{"HalfSpeedHalvesTheSteps", 1.0f / 60, 0.5f, 120, 50, 1},
                      FixedCase{"FrozenTimeRunsNone", 1.0f / 60, 0, 60, 0, 0},
                      // A stalled frame is capped at a third of a second of game time.
                      FixedCase{"StalledFrameIsCapped", 1.0f, 1, 1, 16, 16}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, DeactivatingAParentDisablesItsSubtreeAndReactivatingEnablesOnlyWhatIsActiveItself) {
  GameObject* parent = Make("Parent");
  GameObject* child = Make("Child", parent->transform());
  GameObject* hidden = Make("Hidden", parent->transform());
  // Hidden before its recorder is added, so that recorder has not been awakened when the parent
  // goes off and on.
  hidden->SetActive(false);
  AddRecorder(parent, "P");
  AddRecorder(child, "C");
  AddRecorder(hidden, "H");
  // This frame uses up the Start calls, so a Start after the reactivation would be a second one.
  Frame();
  events.clear();

  parent->SetActive(false);
  EXPECT_EQ(Of("P"), (Calls{"OnDisable"}));
  EXPECT_EQ(Of("C"), (Calls{"OnDisable"}));
  EXPECT_FALSE(child->GetComponent<Recorder>()->isActiveAndEnabled());
  Frame();
  EXPECT_EQ(Of("C"), (Calls{"OnDisable"})) << "an inactive subtree still got frame callbacks";

  events.clear();
  parent->SetActive(true);
  EXPECT_EQ(Of("P"), (Calls{"OnEnable"}));
  EXPECT_EQ(Of("C"), (Calls{"OnEnable"}));
  EXPECT_TRUE(Of("H").empty()) << "a self-inactive child woke with its parent";
  Frame();
  EXPECT_EQ(Of("C"), (Calls{"OnEnable", "FixedUpdate", "Update", "LateUpdate", "EndOfFrame"})) << "Start ran a second time";

  events.clear();
  hidden->SetActive(true);
  // Awake was held back until the object first became active, and then ran inside SetActive,
  // without waiting for a frame.
  EXPECT_EQ(Of("H"), (Calls{"Awake", "OnEnable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameForTheObjectAndItsChildren) {
  GameObject* parent = Make("Parent");
  GameObject* child = Make("Child", parent->transform());
  AddRecorder(parent, "P");
  AddRecorder(child, "C");
  // The order to destroy comes in the middle of the Update pass, yet both objects still get
  // LateUpdate and EndOfFrame before they are disabled and destroyed.
  Make("Killer")->AddComponent<Actor>()->action = [parent] { Destroy(parent); };
  Frame();

  EXPECT_EQ(Of("P"), (Calls{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate", "EndOfFrame", "OnDisable", "OnDestroy"}));
  EXPECT_EQ(Of("C"), (Calls{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate", "EndOfFrame", "OnDisable", "OnDestroy"}));
  EXPECT_EQ(GameObject::Find("Parent"), nullptr);
  EXPECT_EQ(FrameLoop::LiveCount(kUpdate), 1u);  // only the killer is left
  events.clear();
  Frame();
  EXPECT_TRUE(events.empty());
}

TEST_F(LifecycleTest, AnObjectThatWasNeverActiveIsDestroyedWithoutAwakeOrOnDestroy) {
  GameObject* object = Make("Dormant");
  // The object is inactive before the recorder is added, so Awake never runs, and OnDestroy is
  // owed only to a component that was awakened.
  object->SetActive(false);
  AddRecorder(object, "D");
  Destroy(object);
  Step();
  EXPECT_TRUE(events.empty());
}

TEST_F(LifecycleTest, DestroyingOtherComponentsDuringUpdateSkipsNoSurvivor) {
  std::vector<Ticker*> tickers;
  for (int i = 0; i < 5; ++i) tickers.push_back(Make("T" + std::to_string(i))->AddComponent<Ticker>());
  auto* killer = Make("Killer")->AddComponent<Actor>();
  // The killer has no action yet, so this frame just gives each ticker its first update.
  Step();
  // The killer runs after the tickers; it destroys one component and one whole object.
  killer->action = [&] {
    Destroy(tickers[1]);
    Destroy(tickers[3]->gameObject());
  };
  Step();
  Step();

  // Three frames were stepped, so a survivor must have three updates. A removal that shifted the
  // list during the pass could make a neighbour miss one and end at 2. The pointers to the two
  // destroyed tickers are not read again.
  EXPECT_EQ(tickers[0]->updates, 3);
  EXPECT_EQ(tickers[2]->updates, 3);
  EXPECT_EQ(tickers[4]->updates, 3);
  EXPECT_EQ(FrameLoop::LiveCount(kUpdate), 4u);  // three tickers and the killer
  EXPECT_NE(GameObject::Find("T1"), nullptr) << "destroying a component took its object";
  EXPECT_EQ(GameObject::Find("T1")->GetComponent<Ticker>(), nullptr);
}

TEST_F(LifecycleTest, AComponentAddedDuringUpdateIsFirstUpdatedNextFrame) {
  GameObject* host = Make("Host");
  Ticker* plain = nullptr;
  host->AddComponent<Actor>()->action = [&] {
    AddRecorder(host, "New");
    plain = host->AddComponent<Ticker>();
  };
  Frame();
  // Added during Update, the recorder is awakened at once but gets neither Start nor the
  // LateUpdate and EndOfFrame of the frame already under way.
  EXPECT_EQ(Of("New"), (Calls{"Awake", "OnEnable"}));
  ASSERT_NE(plain, nullptr);
  // A ticker has no Start to wait for and joins the list at once, so this shows that the running
  // pass does not reach entries added to it.
  EXPECT_EQ(plain->updates, 0);

  events.clear();
  Frame();
  EXPECT_EQ(Of("New"), (Calls{"Start", "FixedUpdate", "Update", "LateUpdate", "EndOfFrame"}));
  EXPECT_EQ(plain->updates, 1);
}

TEST_F(LifecycleTest, OnlyComponentsThatDefineUpdateAreInTheUpdateList) {
  for (int i = 0; i < 10; ++i) Make("Idle" + std::to_string(i))->AddComponent<Idle>();
  std::vector<Ticker*> tickers;
  for (int i = 0; i < 3; ++i) tickers.push_back(Make("T" + std::to_string(i))->AddComponent<Ticker>());
  EXPECT_EQ(FrameLoop::LiveCount(kUpdate), 3u);
  EXPECT_EQ(FrameLoop::LiveCount(kLateUpdate), 0u);

  // One ticker is switched off by itself and the other through its object. Both leave the list at
  // once, with no frame stepped, so 3 becomes 1.
  tickers[0]->SetEnabled(false);
  tickers[1]->gameObject()->SetActive(false);
  EXPECT_EQ(FrameLoop::LiveCount(kUpdate), 1u);
  tickers[0]->SetEnabled(true);
  EXPECT_EQ(FrameLoop::LiveCount(kUpdate), 2u);
}

TEST_F(LifecycleTest, ApplicationPauseAndQuitReachTheLiveComponents) {
  AddRecorder(Make("A"), "A");
  GameObject* off = Make("Off");
  off->SetActive(false);
  AddRecorder(off, "Off");

  Application::SetPaused(true);
  Application::SetPaused(true);  // no change, no second call
  Application::SetPaused(false);
  FrameLoop::NotifyApplicationQuit();

  // No frame was stepped, so there is no Start here, and the repeated pause left a single entry.
  EXPECT_EQ(Of("A"), (Calls{"Awake", "OnEnable", "Pause", "Resume", "Quit"}));
  EXPECT_TRUE(Of("Off").empty());
}

}  // namespace

namespace {
class Sleeper : public Component {
  COMPONENT(Sleeper)
 public:
  bool woke = false;
  bool wokeRealtime = false;
  Coroutine Sleep() {
    // Waits in game time, which a pause holds still; the sequence below waits in real time.
    co_await Wait{1};
    woke = true;
  }
  Coroutine SleepRealtime() {
    co_await WaitRealtime{1};
    wokeRealtime = true;
  }
};

// In the background (a full-screen ad is up) the game stands still as on a phone: no step,
// update or sequence runs and scaled time does not move; only the end-of-frame pass does, where
// the ads keep their own clock.
TEST_F(LifecycleTest, WhileTheAppIsPausedOnlyTheEndOfFrameRunsAndGameTimeStandsStill) {
  AddRecorder(Make("A"), "A");
  auto* ticker = Make("T")->AddComponent<Ticker>();
  auto* sleeper = Make("S")->AddComponent<Sleeper>();
  sleeper->StartCoroutine(sleeper->Sleep());
  sleeper->StartCoroutine(sleeper->SleepRealtime());
  // One frame before the pause gets Start out of the way and both sequences under way, so the
  // figures saved next are those of a running game.
  Step();
  const int updates = ticker->updates, steps = ticker->fixedSteps;
  const double time = Time::time, unscaled = Time::unscaledTime;
  // Cleared just before the pause, so that Pause has to be the first entry.
  events.clear();

  Application::SetPaused(true);
  StepSeconds(3);
  EXPECT_EQ(ticker->updates, updates);
  EXPECT_EQ(ticker->fixedSteps, steps);
  EXPECT_EQ(Time::time, time);
  EXPECT_NEAR(Time::unscaledTime, unscaled + 3, 1e-6);
  EXPECT_FALSE(sleeper->woke);
  // Three real seconds are longer than this wait of one, so the flag stays false because sequences
  // are not resumed during a pause, not because the time was too short.
  EXPECT_FALSE(sleeper->wokeRealtime);
  ASSERT_FALSE(Of("A").empty());
  EXPECT_EQ(Of("A").front(), "Pause");
  // Entry 0 is the Pause checked above, so the loop starts at 1.
  for (std::size_t i = 1; i < Of("A").size(); ++i) EXPECT_EQ(Of("A")[i], "EndOfFrame") << i;

  Application::SetPaused(false);
  // Just over the one second that Sleep waits for, so it can finish now that game time moves
  // again.
  StepSeconds(1.1);
  EXPECT_GT(ticker->updates, updates);
  EXPECT_TRUE(sleeper->woke);
  // Only the time after the pause counts: 1.1 seconds, not 4.1. The margin leaves room for
  // stepping in whole frames.
  EXPECT_NEAR(Time::time, time + 1.1, 0.02);
}
}  // namespace
