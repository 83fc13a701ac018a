// The loader: the bar's fill time, the held switch, the paused-game rule and the splash app-open.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine_fixture.h"
#include "ads/ad_network_admob.h"
#include "ads/ads_manager.h"
#include "frontend/frontend_operations.h"
#include "frontend/loading_script.h"
#include "frontend/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/operations.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/time.h"

namespace {

// Runs the loading screen against a background load of known length and checks when the target
// scene becomes active. BuildLoader wires up a loader with its panel, bar and label, a test calls
// Scene on it, and ActivatedAt and RunUntilActive read the moment of the switch from the trace.
// The switch waits for both the bar and the load, so the later of the two sets the expected time,
// except when a pause releases it. Once the scene has changed the loader's objects are gone, so
// tests that look at them late hold a Ref.
class LoadingScriptTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Half a second is shorter than the bar's fill, so by default the bar decides when the switch
    // happens.
    SceneManager::SetLoadSeconds(0.5f);
    SceneManager::AddToBuild("MainMenu", [](Scene&) {});
    SceneManager::AddToBuild("Brakvold", [](Scene&) {});
  }
  void TearDown() override {
    // The load time belongs to the scene manager and not to one test, so a test that changed it
    // must not pass it on.
    SceneManager::SetLoadSeconds(0.5f);
    EngineTest::TearDown();
  }

  LoadingScript* BuildLoader(float fill = 0, bool splash = false) {
    GameObject* holder = Make("LoadingScript");
    auto* loader = holder->AddComponent<LoadingScript>();
    GameObject* panel = Make("loadingScreen", holder->transform());
    panel->traced = true;
    // The panel starts closed, so finding it open after Scene shows that the loader opened it.
    panel->SetActive(false);
    loader->loadingScreen = panel;
    loader->loadingSlider = Make("loadingSlider", panel->transform())->AddComponent<Image>();
    loader->loadingSlider->SetFillAmount(fill);
    GameObject* label = Make("loadingText", panel->transform());
    label->traced = true;
    loader->loadingText = label->AddComponent<Text>();
    loader->IsSplash = splash;
    return loader;
  }

  // Unscaled time at which the target scene became active; -1 when it has not.
  double ActivatedAt(const std::string& scene) const {
    const auto lines = Trace("scene", "name", scene);
    for (const Json& line : lines) {
      if (line["op"] == "activated") return line["t"];
    }
    return -1;
  }

  // Steps until the scene activates or the time runs out; returns the activation time.
  double RunUntilActive(const std::string& scene, double limit) {
    while (ActivatedAt(scene) < 0 && Time::unscaledTime < limit) Step();
    // The limit is a reading of the unscaled clock and not a duration. When it passes first this
    // returns -1, which fails the lower bound in the tests that use the result.
    return ActivatedAt(scene);
  }
};

TEST_F(LoadingScriptTest, AFastLoadStillShowsThePanelForTheWholeFill) {
  LoadingScript* loader = BuildLoader();
  loader->Scene("Brakvold");
  EXPECT_TRUE(loader->loadingScreen->activeSelf());

  const double at = RunUntilActive("Brakvold", 10);
  EXPECT_GT(at, 1.0 / LoadingScript::kFillPerSecond);
  // A few frames are allowed for finishing the fill and making the switch.
  EXPECT_LT(at, 1.0 / LoadingScript::kFillPerSecond + 3 * kFrame);
}

TEST_F(LoadingScriptTest, TheLabelReadsOneHundredPercentJustBeforeTheBarIsFull) {
  LoadingScript* loader = BuildLoader();
  // The bar goes with its scene, and the loop below still tests it after the switch. A Ref turns
  // false then, where a plain pointer would dangle.
  Ref<Image> bar = loader->loadingSlider;
  Ref<Text> label = loader->loadingText;
  loader->Scene("Brakvold");
  float fillAtFirstHundred = -1;
  while (bar && ActivatedAt("Brakvold") < 0 && Time::unscaledTime < 10) {
    Step();
    // The label rounds to the nearest percent, so a fill of 0.996 already reads 100%. The first
    // such fill is kept, and the -1 it starts from would fail the lower bound if the text never
    // came.
    if (bar && label && fillAtFirstHundred < 0 && label->text() == "100%") fillAtFirstHundred = bar->fillAmount();
    if (bar && bar->fillAmount() > 0.365f && bar->fillAmount() < 0.375f) {
      EXPECT_EQ(label->text(), "37%");
    }
  }
  EXPECT_GT(fillAtFirstHundred, 0.99f);
  EXPECT_LT(fillAtFirstHundred, 1.0f);
}

TEST_F(LoadingScriptTest, ASlowLoadWaitsAtAFullBar) {
  SceneManager::SetLoadSeconds(8);
  LoadingScript* loader = BuildLoader();
  Ref<Text> label = loader->loadingText;
  loader->Scene("Brakvold");
  // Six seconds fill the bar but not the 8 s load, so the label says 100% while the old scene is
  // still active.
  StepSeconds(6);
  EXPECT_LT(ActivatedAt("Brakvold"), 0);
  EXPECT_EQ(label->text(), "100%");
  const double at = RunUntilActive("Brakvold", 12);
  EXPECT_GE(at, 8.0);
  EXPECT_LT(at, 8.0 + 3 * kFrame);
}

TEST_F(LoadingScriptTest, APartFilledBarFinishesSooner) {
  LoadingScript* loader = BuildLoader(0.5f);
  loader->Scene("Brakvold");
  const double at = RunUntilActive("Brakvold", 10);
  // With half of the bar filled beforehand, the other half remains, so the wait is 0.5 divided by
  // the fill rate.
  EXPECT_GT(at, 0.5 / LoadingScript::kFillPerSecond);
  EXPECT_LT(at, 0.5 / LoadingScript::kFillPerSecond + 3 * kFrame);
}

TEST_F(LoadingScriptTest, LoadingFromAPausedGameRestoresTheTimeScale) {
  LoadingScript* loader = BuildLoader();
  Time::SetTimeScale(0);
  // Capture starts after the pause is set, so the two changes counted below are the loader's own.
  EventTrace::StartCapture();
  loader->Scene("Brakvold");
  EXPECT_EQ(Time::timeScale(), 1.0f);
  const auto scales = Trace("timescale");
  ASSERT_EQ(scales.size(), 2u);  // before and after the panel is shown
  EXPECT_EQ(scales[0]["value"], 1.0);
  const double at = RunUntilActive("Brakvold", 10);
  EXPECT_GT(at, 1.0 / LoadingScript::kFillPerSecond);
}

TEST_F(LoadingScriptTest, PausingDuringTheLoadReleasesTheSwitchAndFreezesTheBar) {
  LoadingScript* loader = BuildLoader();
  Ref<Image> bar = loader->loadingSlider;
  loader->Scene("Brakvold");
  StepSeconds(0.2);
  Time::SetTimeScale(0);
  Step();
  // Read before running on, because the bar is gone once the scene has switched.
  const float frozen = bar->fillAmount();
  EXPECT_EQ(Coroutines::Count(), 0u);  // every sequence of the loader stopped
  // With its sequences stopped the loader no longer holds the switch back for the bar, so the
  // load's 0.5 s alone decides.
  const double at = RunUntilActive("Brakvold", 5);
  EXPECT_GE(at, 0.5);  // as soon as the background load is ready
  EXPECT_LT(at, 0.5 + 3 * kFrame);
  EXPECT_LT(frozen, 0.1f);
}

TEST_F(LoadingScriptTest, OnlyTheSplashLoaderStartsTheAppOpenWaitOncePastHalfWay) {
  for (const bool splash : {false, true}) {
    EventTrace::StartCapture();
    LoadingScript* loader = BuildLoader(0, splash);
    Ref<Image> bar = loader->loadingSlider;
    loader->Scene("Brakvold");
    float fillAtStart = -1;
    // The highest number of sequences seen at once; a wait started again on each frame past half
    // way would push it above two.
    std::size_t most = 0;
    while (bar && ActivatedAt("Brakvold") < 0 && Time::unscaledTime < 10) {
      const float before = bar->fillAmount();
      Step();
      if (!bar) break;
      // The loading sequence is one; the app-open wait would be the second.
      if (Coroutines::Count() == 2 && fillAtStart < 0) {
        fillAtStart = bar->fillAmount();
        // The fill before this step was at most half and the check below wants more than half
        // after it, so the wait began in the very step that crossed the middle.
        EXPECT_LE(before, 0.5f);
      }
      most = std::max(most, Coroutines::Count());
    }
    if (splash) {
      EXPECT_GT(fillAtStart, 0.5f);
      EXPECT_EQ(most, 2u);  // started once
    } else {
      EXPECT_EQ(most, 1u);
    }
    // The splash pass begins as a new launch and not in the scene where the first pass ended.
    Relaunch();
  }
}

TEST_F(LoadingScriptTest, ASceneOutsideTheBuildLeavesThePanelUp) {
  LoadingScript* loader = BuildLoader();
  loader->Scene("Nowhere");
  // Long enough for the bar to fill, so the panel is not up merely because the loader is still
  // busy.
  StepSeconds(6);
  EXPECT_TRUE(loader->loadingScreen->activeSelf());
  EXPECT_FALSE(Trace("log").empty());
}

// Scenes and input scripts reach the front end by class and operation name, with JSON arguments.
TEST_F(LoadingScriptTest, TheFrontEndOperationsAreCallableByName) {
  RegisterFrontendOperations();
  BuildLoader();
  auto* sound = Make("SoundManager")->AddComponent<SoundManager>();
  sound->Sound = Make("Sound")->AddComponent<AudioSource>();
  // The clip is named in lower case and asked for as "Click", so the lookup must ignore case.
  sound->Sfx = {std::make_shared<AudioClip>(AudioClip{"click", 0.1f})};

  // No value back means the call went through; an error would be returned as one.
  EXPECT_EQ(Operations::Call("SoundManager", "PlaySoundsOneShot", Json::array({"Click"})), std::nullopt);
  EXPECT_EQ(Trace("sound", "name", "click").size(), 1u);
  EXPECT_EQ(Operations::Call("LoadingScript", "Scene", Json::array({"MainMenu"})), std::nullopt);
  Step(2);
  EXPECT_EQ(Trace("scene", "name", "MainMenu").size(), 1u);
  const std::pair<const char*, const char*> others[] = {
      {"LoadingScript", "ShowAppOpen"}, {"SoundManager", "PlayMusic"}, {"SoundManager", "StopSFX"}};
  // These are looked up without being run, which is enough to show that their names are
  // registered.
  for (const auto& [cls, op] : others) EXPECT_NE(Operations::Find(cls, op), nullptr) << cls << "." << op;
}

}  // namespace

namespace {
// A primary adapter whose app-open ad becomes ready when the test says so.
class ReadyLaterAdmob final : public AdNetworkAdmob {
 public:
  using AdNetworkAdmob::AdNetworkAdmob;
  bool ready = false;
  int* shown = nullptr;  // outlives the adapter, which goes with the scene
  bool IsAppOpenLoaded() const override { return ready; }
  void ShowAppOpen() override { ++*shown; }
};
}  // namespace

TEST_F(LoadingScriptTest, TheSplashShowsTheAppOpenAdOnceItHasLoadedBeforeTheSwitch) {
  int shown = 0;
  GameObject* ads = Make("AdsManager");
  auto* manager = ads->AddComponent<AdsManager>();
  auto* admob = Make("AdNetworkAdmob", ads->transform())->AddComponent<ReadyLaterAdmob>(*manager);
  manager->Admob = admob;
  // ShowAppOpen writes through this pointer, so it is set before the loader starts waiting for the
  // ad.
  admob->shown = &shown;
  LoadingScript* loader = BuildLoader(0, true);
  Ref<Image> bar = loader->loadingSlider;
  loader->Scene("Brakvold");
  while (bar && bar->fillAmount() < 0.7f) Step();
  EXPECT_EQ(shown, 0);  // waiting past half way, but nothing has loaded yet
  admob->ready = true;
  // The waiting sequence looks at the adapter as frames pass, so the ad appears shortly after it
  // is ready.
  Step(2);
  EXPECT_EQ(shown, 1);
  RunUntilActive("Brakvold", 10);
  // Running on to the switch must not show the ad a second time.
  EXPECT_EQ(shown, 1);
}
