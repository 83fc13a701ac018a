// Scene loading: by name and index at the end of the frame, background loads with held
// activation, objects kept across loads, the change notification and finding objects by path.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine_fixture.h"

namespace {

// Counts the frames its object is updated in, starting from zero, so a test can tell from one
// number that an object still runs or when it began to.
class Counter : public Component {
  COMPONENT(Counter)
 public:
  int updates = 0;
  // Null means late updates go uncounted. The count is written through a pointer because the test
  // reads it after the component has been destroyed with its scene.
  int* lateSink = nullptr;  // outlives the component
  void Update() override { ++updates; }
  void LateUpdate() override {
    if (lateSink) ++*lateSink;
  }
};

// Lets a held background load through from its Update, on the frame it is armed for.
class Releaser : public Component {
  COMPONENT(Releaser)
 public:
  std::shared_ptr<AsyncOperation> load;
  // Armed by the test between frames and cleared by the Update that acts on it, so one arming
  // releases once.
  bool release = false;
  long releasedFrame = -1;
  // The load is touched only once armed, so it may be null until then.
  void Update() override {
    if (!release) return;
    release = false;
    load->allowSceneActivation = true;
    releasedFrame = Time::frameCount;
  }
};

// Leaves something behind when it goes, as a death effect would.
class Spawner : public Component {
  COMPONENT(Spawner)
 public:
  // Each object left behind carries a Counter so that a survivor would show up in the update list,
  // even where no test looks for it by name.
  void OnDisable() override { GameObject::Create("Left by OnDisable")->AddComponent<Counter>(); }
  void OnDestroy() override {
    GameObject::Create("Left by OnDestroy")->AddComponent<Counter>();
    // The parent here is the very object being destroyed, a different case from the new root
    // above.
    GameObject::Create("Child left by OnDestroy", transform())->AddComponent<Counter>();
  }
};

class SceneManagerTest : public EngineTest {
 protected:
  // The order of registration gives the build indices the tests rely on: Menu is 0 and Level is 1.
  void SetUp() override {
    EngineTest::SetUp();
    SceneManager::AddToBuild("Menu", [](Scene&) { GameObject::Create("MenuRoot")->AddComponent<Counter>(); });
    SceneManager::AddToBuild("Level", [](Scene&) {
      GameObject* canvas = GameObject::Create("Canvas");
      GameObject* panel = GameObject::Create("Panel", canvas->transform());
      GameObject::Create("Button", panel->transform());
      // Switched off only after Button is made, and only on Panel: Button's own flag stays on, so
      // it is inactive through its parent alone.
      panel->SetActive(false);
    });
  }

  // Flattens the scene trace to "op name" lines in the order written, so one comparison checks the
  // events, their order and that there are no others.
  std::vector<std::string> SceneOps() const {
    std::vector<std::string> out;
    for (const Json& line : Trace("scene")) out.push_back(line["op"].get<std::string>() + " " + line["name"].get<std::string>());
    return out;
  }
  // There may be no active scene, so the pointer is checked before its name is read.
  std::string ActiveName() const { return SceneManager::GetActiveScene() ? SceneManager::GetActiveScene()->name() : ""; }
};

using Lines = std::vector<std::string>;

TEST_F(SceneManagerTest, LoadSceneByNameOrIndexSwitchesAtTheEndOfTheFrame) {
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);
  EXPECT_EQ(SceneManager::BuildIndexOf("Level"), 1);
  ASSERT_TRUE(SceneManager::LoadScene("Menu"));
  // The request is traced at once, while "activated" appears only after the Step below has carried
  // the switch out.
  EXPECT_EQ(SceneOps(), (Lines{"load Menu"}));
  EXPECT_NE(ActiveName(), "Menu");
  Step();
  EXPECT_EQ(ActiveName(), "Menu");
  EXPECT_EQ(SceneOps(), (Lines{"load Menu", "activated Menu"}));

  ASSERT_TRUE(SceneManager::LoadScene(1));
  Step();
  EXPECT_EQ(ActiveName(), "Level");
  EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
  EXPECT_EQ(GameObject::Find("MenuRoot"), nullptr);
}

TEST_F(SceneManagerTest, TheOldSceneRunsToTheEndOfTheFrameOfTheSwitch) {
  SceneManager::LoadScene("Menu");
  Step();
  // The raw pointer is valid only until the switch. The Ref made from it below compares equal to
  // null once the component is destroyed, so it can still be asked afterwards.
  auto* menu = GameObject::Find("MenuRoot")->GetComponent<Counter>();
  int lateUpdates = 0;
  menu->lateSink = &lateUpdates;
  Ref<Counter> handle(menu);
  SceneManager::LoadScene("Level");
  Step();
  // Level holds no Counter, so the single late update must come from the old scene, in the same
  // Step that ends with the switch.
  EXPECT_EQ(lateUpdates, 1) << "the old scene lost the rest of its last frame";
  EXPECT_TRUE(handle == nullptr);
}

TEST_F(SceneManagerTest, AnUnknownSceneIsAnErrorAndNothingSwitches) {
  SceneManager::LoadScene("Menu");
  Step();
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
  EXPECT_FALSE(SceneManager::LoadScene(7));
  // With two scenes registered the valid indices are 0 and 1, so 7 lies past the end and -1 before
  // the start.
  EXPECT_FALSE(SceneManager::LoadScene(-1));
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
  Step();
  EXPECT_EQ(ActiveName(), "Menu");
  EXPECT_EQ(SceneOps(), (Lines{"load Menu", "activated Menu"}));
  const auto logs = Trace("log");
  // One log line for each refusal: two LoadScene calls by index, one by name and the background
  // load by name.
  ASSERT_EQ(logs.size(), 4u);
  EXPECT_NE(logs[0]["text"].get<std::string>().find("'Nowhere'"), std::string::npos) << logs[0].dump();
  EXPECT_NE(logs[1]["text"].get<std::string>().find("7"), std::string::npos) << logs[1].dump();
}

TEST_F(SceneManagerTest, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  SceneManager::LoadScene("Menu");
  Step();
  auto* releaser = GameObject::Find("MenuRoot")->AddComponent<Releaser>();
  releaser->load = SceneManager::LoadSceneAsync("Level");
  ASSERT_NE(releaser->load, nullptr);
  // Must be set before the first Step, or the load would be free to activate as soon as it is
  // ready.
  releaser->load->allowSceneActivation = false;
  EXPECT_EQ(releaser->load->progress(), 0.0f);

  float last = 0;
  bool rose = false;
  for (int frame = 0; frame < 180; ++frame) {
    Step();
    const float progress = releaser->load->progress();
    EXPECT_GE(progress, last);
    EXPECT_LE(progress, 0.9f);
    // Needs at least one reading strictly between 0 and 0.9; a jump from 0 to 0.9 would satisfy
    // the two checks above.
    rose |= progress > 0 && progress < 0.9f;
    last = progress;
  }
  EXPECT_TRUE(rose) << "progress jumped straight to its end";
  EXPECT_FLOAT_EQ(last, 0.9f);
  EXPECT_FALSE(releaser->load->isDone());
  EXPECT_EQ(ActiveName(), "Menu");

  // The copied shared_ptr keeps the operation alive; reading releaser->load after the switch would
  // go through a destroyed component.
  auto load = releaser->load;  // the releaser goes with its scene
  releaser->release = true;
  Step();
  EXPECT_EQ(ActiveName(), "Level");
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  const auto activated = Trace("scene", "op", "activated");
  // Menu's activation comes first, so Level's is at index 1.
  ASSERT_EQ(activated.size(), 2u);
  EXPECT_EQ(activated[1]["f"], Time::frameCount) << "did not activate in the frame it was allowed";
}

TEST_F(SceneManagerTest, KeptObjectsSurviveALoadAndAreFoundByPath) {
  SceneManager::LoadScene("Menu");
  Step();
  GameObject* keeper = Make("Keeper");
  GameObject* child = Make("Child", keeper->transform());
  // Inactive, so the test also covers a child that the move to the persistent scene and the path
  // search could overlook.
  child->SetActive(false);
  auto* counter = keeper->AddComponent<Counter>();
  DontDestroyOnLoad(keeper);
  Ref<GameObject> keptChild(child);

  // Two loads in a row: the object has to survive being kept already, not just the first switch
  // after the call.
  SceneManager::LoadScene("Level");
  Step();
  SceneManager::LoadScene("Menu");
  Step();
  EXPECT_TRUE(keptChild == child);
  EXPECT_EQ(GameObject::Find("Keeper/Child"), child);
  EXPECT_EQ(child->scene(), SceneManager::persistentScene());
  // Taken after both loads, so the check needs only one more update from the next Step and not a
  // total.
  const int updates = counter->updates;
  Step();
  EXPECT_EQ(counter->updates, updates + 1) << "a kept object stopped updating";
}

TEST_F(SceneManagerTest, OnlyRootObjectsCanBeKeptAcrossLoads) {
  GameObject* root = Make("Root");
  GameObject* child = Make("Child", root->transform());
  DontDestroyOnLoad(child);
  // The refused call leaves the child where it was, and the log names it by its full path.
  EXPECT_EQ(child->scene(), root->scene());
  ASSERT_EQ(Trace("log").size(), 1u);
  EXPECT_NE(Trace("log")[0]["text"].get<std::string>().find("Root/Child"), std::string::npos);
}

TEST_F(SceneManagerTest, ActiveSceneChangedListenersHearEverySwitch) {
  std::vector<std::pair<std::string, std::string>> heard;
  SceneManager::AddActiveSceneChanged([&](const std::string& from, const std::string& to) { heard.emplace_back(from, to); });
  SceneManager::LoadScene("Menu");
  Step();
  SceneManager::LoadScene("Level");
  Step();
  SceneManager::LoadScene("Level");  // reloading the active scene is a switch too
  Step();
  using Switch = std::pair<std::string, std::string>;
  EXPECT_EQ(heard, (std::vector<Switch>{{"", "Menu"}, {"Menu", "Level"}, {"Level", "Level"}}));
}

TEST_F(SceneManagerTest, FindWalksPathsThroughInactiveObjects) {
  SceneManager::LoadScene("Level");
  Step();
  GameObject* button = GameObject::Find("Canvas/Panel/Button");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->Path(), "Canvas/Panel/Button");
  EXPECT_FALSE(button->activeInHierarchy());
  EXPECT_EQ(GameObject::Find("Canvas/Panel"), button->transform()->parent()->gameObject());
  EXPECT_EQ(GameObject::Find("Canvas/Button"), nullptr);
  EXPECT_EQ(GameObject::Find("Panel/Button"), nullptr) << "a path starts at a root";
  EXPECT_EQ(GameObject::Find("Nothing"), nullptr);

  // Two roots of one name: the path decides.
  GameObject* second = Make("Canvas");
  // The first Canvas has only Panel beneath it, so the search has to go on to the second root to
  // find Label.
  GameObject* label = Make("Label", second->transform());
  EXPECT_EQ(GameObject::Find("Canvas/Label"), label);
}

TEST_F(SceneManagerTest, ObjectsMadeWhileASceneIsTornDownGoWithIt) {
  SceneManager::AddToBuild("Arena", [](Scene&) { GameObject::Create("Effects")->AddComponent<Spawner>(); });
  SceneManager::LoadScene("Arena");
  Step();
  SceneManager::LoadScene("Menu");
  Step();
  EXPECT_EQ(ActiveName(), "Menu");
  EXPECT_EQ(GameObject::Find("Left by OnDestroy"), nullptr);
  // Only the menu's counter may be left in the update list: nothing of the torn-down scene.
  EXPECT_EQ(FrameLoop::LiveCount(kUpdate), 1u);
  Step(3);
  // Menu was activated at the end of the previous Step, so its counter starts at 0 and three
  // frames bring it to 3.
  EXPECT_EQ(GameObject::Find("MenuRoot")->GetComponent<Counter>()->updates, 3);
}

}  // namespace
