/*
 * Follows the ads manager from its creation through its timed start-up, and checks the debug
 * gesture that runs beside it. Started builds the fake rig, lets it wake and begins the start-up;
 * the tests then move time forward and read call counts on the fake adapters, the trace and
 * PlayerPrefs. The steps run in a fixed order about a second apart: Admob, event analytics, then
 * mediation and the memory report. Preferences that steer a start, such as DevMode or the stored
 * settings, must be written before the manager is made.
 */
#include "ads/ad_constants.h"
#include "ads/ads_manager.h"

#include "ads_fixture.h"
#include "platform/engine/engine.h"
#include "platform/input/touch_input.h"
#include "platform/log/debug.h"
#include "platform/prefs/player_prefs.h"

namespace {

class AdsStartupTest : public AdsTest {
 protected:
  // Starts the ads layer as the policy screen does, from a running scene.
  AdsRig Started() {
    AdsRig rig = MakeAds();
    Step();
    rig.manager->Initialize_AdNetworks();
    return rig;
  }

  // One memory report leaves two events, an "Extras" event and a design event whose id starts with
  // "Extras:", so a single start-up gives a size of 2. The event name is tested first because only
  // then is eventId read.
  std::vector<Json> MemoryReports() const {
    std::vector<Json> out;
    for (const Json& e : Trace("analytics")) {
      if (e["event"] == "Extras" || (e["event"] == "design" && e["params"]["eventId"].get<std::string>().starts_with("Extras:")))
        out.push_back(e);
    }
    return out;
  }
};

TEST_F(AdsStartupTest, StartUpRunsItsStepsOneRealSecondApart) {
  AdsRig rig = Started();
  EXPECT_EQ(Device::sleepTimeout(), Device::kNeverSleep);
  EXPECT_TRUE(ThreadDispatcher::isInitialized);
  EXPECT_TRUE(GameAnalytics::IsInitialized());
  Time::SetTimeScale(0);  // a paused game does not hold the ads back: the waits are real time

  // The checks fall between the steps, at about 0.5, 1.5, 2.5 and 3.5 seconds, so a step that runs
  // early or late by a whole second is caught.
  StepSeconds(0.5);
  EXPECT_TRUE(rig.fetch->hasInitialized);
  EXPECT_EQ(ads_sdk::RemoteConfig::lastStatus(), ads_sdk::ConfigRequestStatus::Pending);
  EXPECT_EQ(rig.admob->script.initializeCalls, 0);

  StepSeconds(1);
  EXPECT_EQ(rig.admob->script.initializeCalls, 1);
  // Waiting for the worker and then stepping would bring out an early start of event analytics;
  // without both, the check below could pass just because the answer was still on its way.
  EventAnalytics::JoinWorker();
  Step();
  EXPECT_FALSE(EventAnalyticsManager::hasInitialized);

  StepSeconds(1);
  EventAnalytics::JoinWorker();
  Step();
  EXPECT_TRUE(EventAnalyticsManager::hasInitialized);
  EXPECT_EQ(rig.applovin->script.initializeCalls, 0);
  EXPECT_TRUE(MemoryReports().empty());

  StepSeconds(1);
  EXPECT_EQ(rig.applovin->script.initializeCalls, 1);  // 4096 MB
  EXPECT_EQ(MemoryReports().size(), 2u);
  EXPECT_TRUE(static_cast<bool>(rig.manager->OnMaxBannerLoaded));
  EXPECT_EQ(rig.admob->script.initializeCalls, 1);
}

TEST_F(AdsStartupTest, OfflineStartWaitsInFifteenSecondStepsUntilTheNetworkIsBack) {
  Device::SetNetwork(false);
  AdsRig rig = Started();
  StepSeconds(40);
  EXPECT_EQ(rig.admob->script.initializeCalls, 0);
  Device::SetNetwork(true);

  // The checks come at 15, 30 and 45 seconds, and the first two find no network. At 45.5 seconds
  // the connection is seen but Admob still waits out its one-second step, so its call shows only
  // at 46.5.
  StepSeconds(5.5);  // the check at 45 s finds the network
  EXPECT_EQ(rig.admob->script.initializeCalls, 0);
  StepSeconds(1);
  EXPECT_EQ(rig.admob->script.initializeCalls, 1);
}

TEST_F(AdsStartupTest, SecondStartIsIgnored) {
  AdsRig rig = Started();
  rig.manager->Initialize_AdNetworks();
  StepSeconds(4);
  EXPECT_EQ(rig.admob->script.initializeCalls, 1);
  EXPECT_EQ(rig.applovin->script.initializeCalls, 1);
  EXPECT_EQ(MemoryReports().size(), 2u);
  EXPECT_TRUE(Logged("called again"));
}

TEST_F(AdsStartupTest, BannerSwapCallbacksKeepOneNetworkOnScreen) {
  AdsRig rig = Started();
  StepSeconds(4);
  AdsManager& ads = *rig.manager;
  // Set by hand, since the swap is under test here and not the mediation network's own
  // initialisation.
  rig.applovin->isInitialized = true;

  ads.OnMaxBannerLoaded();  // the primary banner is not showing: nothing to hand over
  EXPECT_FALSE(rig.applovin->bannerStatus);

  rig.admob->banner.status = true;
  ads.OnMaxBannerLoaded();
  EXPECT_FALSE(rig.admob->banner.status);
  EXPECT_TRUE(rig.applovin->bannerStatus);

  ads.OnMaxBannerFailed();
  EXPECT_EQ(rig.admob->bannerShows, 1);
  EXPECT_TRUE(rig.admob->banner.status);
  EXPECT_FALSE(rig.applovin->bannerStatus);

  ads.OnMaxBannerFailed();  // the mediation banner is not showing any more
  EXPECT_EQ(rig.admob->bannerShows, 1);
}

// ---- memory ----

struct MemoryCase {
  int megabytes;
  // Lets a device of 2 GB or less use mediation. It does not help the 900 MB case, so there is a
  // lower bound as well.
  bool mediationOn2GB;
  // Megabytes divided by 1024 and rounded up to one decimal: 2049 gives 2.0009 and so 2.1, and
  // 3800 gives 3.71 and so 3.8.
  float ram;
  bool mediation;
  // The memory rounded up to a whole class and capped at 8GB: 2.1 is reported as 3GB, and 12.0 as
  // 8GB.
  const char* reported;
};

class AdsMemoryTest : public AdsStartupTest, public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(AdsMemoryTest, MemoryGatesMediationAndIsReportedAsAClass) {
  const MemoryCase& c = GetParam();
  Device::SetSystemMemorySize(c.megabytes);
  // Stored settings, as an earlier run's fetch leaves them.
  PlayerPrefs::SetString(AdsRemoteSettings::prefsKey, std::string(R"({"ShowMediationOn2GB":)") + (c.mediationOn2GB ? "true}" : "false}"));
  AdsRig rig = Started();
  StepSeconds(4);

  EXPECT_FLOAT_EQ(rig.manager->Ram(), c.ram);
  EXPECT_EQ(rig.applovin->script.initializeCalls, c.mediation ? 1 : 0);
  const auto metrics = Trace("analytics", "sdk", "appmetrics");
  // Stops the test when the count is wrong, because the next lines index the first element.
  ASSERT_EQ(metrics.size(), 1u);
  EXPECT_EQ(metrics[0]["event"], "Extras");
  EXPECT_EQ(metrics[0]["params"], Json({{"Ram", c.reported}}));
  const auto design = Trace("analytics", "sdk", "gameanalytics");
  ASSERT_EQ(design.size(), 1u);
  EXPECT_EQ(design[0]["params"]["eventId"], std::string("Extras:Ram:") + c.reported);
}

INSTANTIATE_TEST_SUITE_P(Devices, AdsMemoryTest,
                         ::testing::Values(MemoryCase{1536, false, 1.5f, false, "2GB"},
                                           MemoryCase{1536, true, 1.5f, true, "2GB"},
                                           MemoryCase{2048, false, 2.0f, false, "2GB"},
                                           MemoryCase{2049, false, 2.1f, true, "3GB"},
                                           MemoryCase{3800, false, 3.8f, true, "4GB"},
                                           MemoryCase{12288, false, 12.0f, true, "8GB"},
                                           MemoryCase{900, true, 0.9f, false, "1GB"},
                                           MemoryCase{0, true, 0.0f, false, "0GB"}));

TEST_F(AdsStartupTest, MemoryIsMeasuredOnce) {
  AdsRig rig = MakeAds();
  Device::SetSystemMemorySize(3072);
  EXPECT_FLOAT_EQ(rig.manager->Ram(), 3.0f);
  // The second size must have no effect: Ram keeps its first result, so a test has to set the
  // device's memory before anything asks for it.
  Device::SetSystemMemorySize(1024);
  EXPECT_FLOAT_EQ(rig.manager->Ram(), 3.0f);
}

// ---- creation ----

TEST_F(AdsStartupTest, ALaterScenesCopyRemovesItselfAndTheFirstStays) {
  AdsRig first = MakeAds();
  Step();
  SceneManager::AddToBuild("Later", [](Scene& scene) {
    GameObject* object = scene.CreateObject("AdsManager");
    auto* copy = object->AddComponent<AdsManager>();
    // The copy gets an adapter of its own, so the check on Admob below can tell the kept manager's
    // adapter from the newcomer's.
    copy->Admob = scene.CreateObject("AdNetworkAdmob", object->transform())->AddComponent<FakeAdmob>(*copy);
  });
  SceneManager::LoadScene("Later");
  Step(3);

  AdsManager* kept = SceneManager::ActiveService<AdsManager>();
  EXPECT_EQ(kept, first.manager);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->Admob.get(), first.admob) << "the loading screens reach the kept manager's adapter";
  int managers = 0;
  for (Scene* scene : SceneManager::LoadedScenes()) {
    // The comparison adds 1 for each object that carries a manager, across all loaded scenes, so a
    // copy left in either scene would make the total 2.
    for (const auto& object : scene->objects()) managers += object->GetComponent<AdsManager>() != nullptr;
  }
  EXPECT_EQ(managers, 1);
  EXPECT_EQ(first.manager->gameObject()->scene(), SceneManager::persistentScene());
}

// A scene component that asks for the ads manager when it wakes.
class Asker : public Component {
  COMPONENT(Asker)
 public:
  AdsManager* atWake = nullptr;
  void Awake() override { atWake = Service<AdsManager>(); }
};

// What wakes after the manager in its scene, and every later scene, finds it; once it has gone
// nobody does, and a call through AdsOrWarn is skipped with a line naming the caller.
TEST_F(AdsStartupTest, TheManagerIsAServiceFromItsWakeUntilItGoes) {
  Asker* asker = nullptr;
  // The builder runs when the scene is loaded and fills in asker through the captured reference.
  // The manager is created before the Asker so that it wakes first; in the other order atWake
  // could be null.
  SceneManager::AddToBuild("Menu", [&asker](Scene& scene) {
    scene.CreateObject("AdsManager")->AddComponent<AdsManager>();
    asker = scene.CreateObject("Asker")->AddComponent<Asker>();
  });
  SceneManager::LoadScene("Menu");
  Step(2);
  AdsManager* manager = SceneManager::ActiveService<AdsManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(asker->atWake, manager);
  EXPECT_EQ(manager->gameObject()->scene(), SceneManager::persistentScene());

  Destroy(manager->gameObject());
  Step();
  EXPECT_EQ(SceneManager::ActiveService<AdsManager>(), nullptr);
  EXPECT_EQ(AdsOrWarn(*asker, "Asker.Ask"), nullptr);
  EXPECT_TRUE(Logged("Asker.Ask: no AdsManager in the loaded scenes; the ad call is skipped"));
}

TEST_F(AdsStartupTest, LoggerIsOnOnlyInDebugMode) {
  const std::pair<bool, bool> cases[] = {{false, false}, {true, true}};
  for (const auto& [debug, logging] : cases) {
    PlayerPrefs::SetInt("DevMode", debug ? 1 : 0);
    AdsRig rig = MakeAds();
    EXPECT_EQ(Debug::LogEnabled(), logging) << debug;
    // A manager left alive would make the next pass's one a surplus copy that removes itself, and
    // the second DevMode value would go untested.
    Destroy(rig.manager->gameObject());  // the next start of the app makes its own
    Step();
  }
}

// ---- the debug gesture ----

struct GestureCase {
  const char* name;
  bool debug;
  // True leaves FirstTimeHack unset before the start. The start sets it to 1 whether or not the
  // gesture is armed.
  bool firstRun;
  bool multiTouch;
  // Follows from the other fields: debug mode arms the watch by itself, otherwise it takes a first
  // run on a multi-touch device. DebugWithoutMultiTouch is therefore armed and
  // FirstRunWithoutMultiTouch is not.
  bool armed;
};

class AdsGestureTest : public AdsStartupTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(AdsGestureTest, ThreeFingersForThreeSecondsSwitchesDebugMode) {
  const GestureCase& c = GetParam();
  if (c.debug) PlayerPrefs::SetInt("DevMode", 1);
  if (!c.firstRun) PlayerPrefs::SetInt("FirstTimeHack", 1);
  Device::SetSupportsMultiTouch(c.multiTouch);
  MakeAds();
  Input::SetTouchCount(3);
  StepSeconds(3.1);

  EXPECT_EQ(PlayerPrefs::GetInt("FirstTimeHack"), 1);
  // The gesture has two effects. Outside debug mode it stores DevMode and asks the app to quit; in
  // debug mode, where DevMode is already 1, it removes the ads and the app keeps running.
  const bool switched = c.debug ? AdConstants::AdsRemoved() : PlayerPrefs::GetInt("DevMode") == 1;
  EXPECT_EQ(switched, c.armed);
  EXPECT_EQ(Application::quitRequested(), c.armed && !c.debug);
}

INSTANTIATE_TEST_SUITE_P(Starts, AdsGestureTest,
                         ::testing::Values(GestureCase{"FirstRun", false, true, true, true},
                                           GestureCase{"FirstRunWithoutMultiTouch", false, true, false, false},
                                           GestureCase{"LaterRun", false, false, true, false},
                                           GestureCase{"LaterRunInDebugMode", true, false, true, true},
                                           GestureCase{"DebugWithoutMultiTouch", true, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsStartupTest, GestureWatchEndsAfterTenSecondsOfGameTime) {
  MakeAds();
  StepSeconds(7.5);
  Input::SetTouchCount(3);
  // Only 2.5 of these 5 seconds fall inside the ten-second watch, which is short of the 3 seconds
  // needed.
  StepSeconds(5);
  EXPECT_FALSE(PlayerPrefs::HasKey("DevMode"));
}

TEST_F(AdsStartupTest, GestureTouchTimeAddsUpAcrossLiftedFingers) {
  MakeAds();
  Input::SetTouchCount(3);
  StepSeconds(2);
  Input::SetTouchCount(2);  // two fingers do not count
  StepSeconds(2);
  EXPECT_FALSE(PlayerPrefs::HasKey("DevMode"));
  Input::SetTouchCount(4);
  // The 2 seconds from before count on, so 1.1 more make 3.1 and pass the limit. Four fingers
  // count as well as three.
  StepSeconds(1.1);
  EXPECT_EQ(PlayerPrefs::GetInt("DevMode"), 1);
}

TEST_F(AdsStartupTest, AfterTheGestureTheNextStartLogsAndArmsItAgain) {
  MakeAds();
  Input::SetTouchCount(3);
  StepSeconds(3.1);
  ASSERT_TRUE(Application::quitRequested());

  // The next run: the same store, a fresh engine.
  Relaunch();
  ResetAdsStatics();
  Input::SetTouchCount(0);
  // Turned off first, so that finding it on after MakeAds proves the new start did it from the
  // stored DevMode.
  Debug::SetLogEnabled(false);
  MakeAds();
  EXPECT_TRUE(Debug::LogEnabled());
  Input::SetTouchCount(3);
  // FirstTimeHack is already set, so it is the stored debug mode that arms the watch; this time
  // the gesture removes the ads instead of quitting.
  StepSeconds(3.1);
  EXPECT_TRUE(AdConstants::AdsRemoved());
  EXPECT_FALSE(Application::quitRequested());
}

}  // namespace
