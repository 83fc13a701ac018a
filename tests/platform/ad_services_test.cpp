// The stand-in ad and remote-configuration services: callbacks from their own threads after the
// demand's latency, the test units' fill, the full-screen ad's pause and close, the demand profile
// and the remote configuration's file.
#include <atomic>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "ads/ads_fixture.h"
#include "platform/engine/assets.h"
#include "platform/engine/application.h"
#include "platform/services/service_worker.h"

namespace {
using namespace ads_sdk;

// Counts the app's pause callbacks.
class PauseProbe final : public Component {
  COMPONENT(PauseProbe)
 public:
  int pauses = 0;
  int resumes = 0;
  // The conditional yields one of the two counters itself, not a copy, so a call increments
  // exactly one of them.
  void OnApplicationPause(bool paused) override { ++(paused ? pauses : resumes); }
};

// Load answers arrive on a service thread while the test steps the clock from the main one. That
// is why tests count in atomics or hand results over through ThreadDispatcher::Enqueue, and step
// once the answer is due before checking.
class AdServicesTest : public AdsTest {
 protected:
  // The frame as the game runs it, the dispatcher advancing the services' clock.
  void SetUp() override {
    AdsTest::SetUp();
    ThreadDispatcher::Initialize();
  }

  // The stream is a temporary that closes at the end of its statement, so the text is on disk
  // before the path is returned. Writing the same name again replaces the old content.
  std::string WriteFile(const std::string& name, const std::string& text) {
    const std::string path = TempDir() + "/" + name;
    std::ofstream(path) << text;
    return path;
  }
};

TEST_F(AdServicesTest, LoadAnswersFromTheServiceThreadAfterTheUnitsLatency) {
  AdDemand slow;
  slow.latency = 2;
  AdDemandProfile::Set(AdDemand{}, {{"unit", slow}});
  const std::thread::id mainThread = std::this_thread::get_id();
  std::thread::id answeredOn;
  double answeredAt = -1;
  // The callback captures locals by reference, so the steps that let it run must happen before the
  // test returns.
  InterstitialAd::Load("unit", AdRequest{}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> error) {
    answeredOn = std::this_thread::get_id();
    EXPECT_TRUE(ad != nullptr);
    EXPECT_FALSE(error.has_value());
    // The time is read on the main thread in the dispatcher's turn, not on the service thread.
    ThreadDispatcher::Enqueue([&] { answeredAt = Time::unscaledTime; });
  });
  StepSeconds(1.9);
  EXPECT_EQ(answeredAt, -1);
  StepSeconds(0.2);
  EXPECT_NE(answeredOn, mainThread);
  // The answer may land up to one frame of 1/60 s away from the exact latency.
  EXPECT_NEAR(answeredAt, 2.0, 1.0 / 60);
}

TEST_F(AdServicesTest, FailingDemandFailsButTheTestUnitsAlwaysFill) {
  AdDemand none;
  // With a default fill of 0 an ordinary load fails, so the one that succeeds owes it to its test
  // unit ID.
  none.fill = 0;
  AdDemandProfile::Set(none);
  std::atomic<int> filled{0}, failed{0};
  // A null ad is how a failed load is told from a filled one.
  auto count = [&](std::shared_ptr<RewardedAd> ad, std::optional<LoadAdError>) { ++(ad ? filled : failed); };
  RewardedAd::Load("ordinary-unit", AdRequest{}, count);
  RewardedAd::Load(AdService::kTestRewardedId, AdRequest{}, count);
  StepSeconds(1.1);
  EXPECT_EQ(filled, 1);
  EXPECT_EQ(failed, 1);
}

// The count of failing loads runs down per unit: two refusals, then a fill, while a unit without
// its own entry follows the default.
TEST_F(AdServicesTest, FirstLoadsFailAsTheProfileSays) {
  AdDemand flaky;
  flaky.failLoads = 2;
  AdDemandProfile::Set(AdDemand{}, {{"unit", flaky}});
  EXPECT_FALSE(AdDemandProfile::NextLoadFills("unit", false));
  EXPECT_FALSE(AdDemandProfile::NextLoadFills("unit", false));
  EXPECT_TRUE(AdDemandProfile::NextLoadFills("unit", false));
  EXPECT_TRUE(AdDemandProfile::NextLoadFills("other", false));
}

TEST_F(AdServicesTest, ShownFullScreenAdPausesTheAppEarnsAfterItsWatchTimeAndResumesOnClose) {
  auto* probe = Make("Probe")->AddComponent<PauseProbe>();
  AdDemand rewarded;
  rewarded.latency = 0.5;
  rewarded.showSeconds = 6;
  rewarded.watchSeconds = 4;
  AdDemandProfile::Set(AdDemand{}, {{"unit", rewarded}});
  std::shared_ptr<RewardedAd> loaded;
  RewardedAd::Load("unit", AdRequest{}, [&](std::shared_ptr<RewardedAd> ad, std::optional<LoadAdError>) {
    // The queued lambda holds its own copy of the shared pointer, which keeps the ad alive after
    // the service's callback has returned.
    ThreadDispatcher::Enqueue([&loaded, ad] { loaded = ad; });
  });
  StepSeconds(0.6);
  ASSERT_TRUE(loaded);
  std::atomic<int> rewards{0}, closes{0};
  loaded->OnAdFullScreenContentClosed = [&] { ++closes; };
  loaded->Show([&](Reward) { ++rewards; });
  // The pause takes effect inside Show, before another step runs, and an ad that is up cannot be
  // shown a second time.
  EXPECT_TRUE(Application::isPaused());
  EXPECT_EQ(probe->pauses, 1);
  EXPECT_FALSE(loaded->CanShowAd());

  // The ad's clock keeps running while the app is paused. At 3.9 s there is no reward yet, at 4.1
  // s the watch time of 4 has passed, and at 6.1 s the ad has closed by itself after its 6.
  StepSeconds(3.9);
  EXPECT_EQ(rewards, 0);
  StepSeconds(0.2);
  EXPECT_EQ(rewards, 1);
  StepSeconds(2);
  EXPECT_FALSE(FullScreenAd::IsShowing());
  EXPECT_FALSE(Application::isPaused());
  EXPECT_EQ(probe->resumes, 1);
  EXPECT_EQ(closes, 1);
  // Closing must not pay the reward a second time.
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdServicesTest, WindowKeepsTheAdUpUntilItsCloseButtonAndEarlyCloseEarnsNothing) {
  FullScreenAd::SetClosesByItself(false);
  bool earned = false, closed = false;
  ASSERT_TRUE(FullScreenAd::Open({"Admob", "Rewarded", "unit", 5, 4}, {[&] { earned = true; }, [&] { closed = true; }}));
  EXPECT_FALSE(FullScreenAd::Open({"Applovin", "Interstitial", "other", 5, -1}, {}));  // one at a time
  StepSeconds(3);
  ASSERT_NE(FullScreenAd::Current(), nullptr);
  // The refused second Open has left the first ad in place.
  EXPECT_EQ(FullScreenAd::Current()->format, "Rewarded");
  // Closing at 3 s comes before the 4 s at which the reward falls due. The close callback has run
  // by the time Close returns, with no step in between.
  FullScreenAd::Close();
  EXPECT_TRUE(closed);
  EXPECT_FALSE(earned);
  EXPECT_FALSE(Application::isPaused());
  FullScreenAd::Close();  // nothing is up: nothing happens
}

TEST_F(AdServicesTest, ThePlayersOwnPauseAndResumeAreNotifiedButTheServicesAdsAreNot) {
  AdService::Initialize(nullptr);
  Step();
  std::vector<AppState> states;
  AdService::AppStateChanged().Add([&](AppState state) { ThreadDispatcher::Enqueue([&states, state] { states.push_back(state); }); });
  // Both changes happen within one frame, and both must still be reported, in order.
  Application::SetPaused(true);
  Application::SetPaused(false);
  Step();
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0], AppState::Background);
  EXPECT_EQ(states[1], AppState::Foreground);

  // This ad lasts 1 s, so within the 1.5 s stepped below it pauses and resumes the app, yet the
  // listener's count stays at two.
  FullScreenAd::Open({"Admob", "Interstitial", "unit", 1, -1}, {});
  StepSeconds(1.5);
  EXPECT_EQ(states.size(), 2u);
}

TEST_F(AdServicesTest, MediationReadyOnlyOnceTheLoadHasAnsweredAndWithATestDeviceEverythingFills) {
  AdDemand none;
  none.fill = 0;
  none.latency = 1;
  AdDemandProfile::Set(none);
  std::atomic<int> loaded{0}, failed{0};
  MediationService::OnInterstitialLoadedEvent.Add([&](std::string, MediationAdInfo) { ++loaded; });
  MediationService::OnInterstitialLoadFailedEvent.Add([&](std::string, MediationErrorInfo) { ++failed; });
  MediationService::LoadInterstitial("max");
  StepSeconds(1.1);
  EXPECT_EQ(failed, 1);
  // From here on loads fill although the profile's fill is still 0.
  MediationService::SetTestDeviceAdvertisingIdentifiers({"38400000-8cf0-11bd-b23e-10b96e40000d"});
  MediationService::LoadInterstitial("max");
  // Half of the 1 s latency has passed: a load that is under way does not count as ready.
  StepSeconds(0.5);
  EXPECT_FALSE(MediationService::IsInterstitialReady("max"));
  StepSeconds(0.6);
  EXPECT_TRUE(MediationService::IsInterstitialReady("max"));
  EXPECT_EQ(loaded, 1);
}

TEST_F(AdServicesTest, MediationWithoutAnSdkKeyNeverStarts) {
  std::atomic<int> started{0};
  MediationService::OnSdkInitializedEvent.Add([&] { ++started; });
  MediationService::InitializeSdk();
  StepSeconds(2);
  EXPECT_EQ(started, 0);
  MediationService::SetSdkKey("key");
  // The earlier call without a key was dropped, not held back: setting the key is followed by a
  // new call, and the count ends at one, not two.
  MediationService::InitializeSdk();
  StepSeconds(1);
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(MediationService::IsInitialized());
}

// ---- the ad-demand profile ----

TEST_F(AdServicesTest, ProfileUnitsOverwriteTheDefault) {
  // The unit states fill and network itself and takes latency and revenue from the default entry.
  // Parse returns an error text, or nothing on success.
  const auto error = AdDemandProfile::Parse(
      R"({"default":{"latency":3,"revenue":0.5},"units":{"u":{"fill":0.25,"network":"Pangle"}}})", "test.json");
  ASSERT_FALSE(error) << *error;
  const AdDemand unit = AdDemandProfile::For("u");
  EXPECT_DOUBLE_EQ(unit.fill, 0.25);
  EXPECT_DOUBLE_EQ(unit.latency, 3);
  EXPECT_DOUBLE_EQ(unit.revenue, 0.5);
  EXPECT_EQ(unit.network, "Pangle");
  EXPECT_DOUBLE_EQ(AdDemandProfile::For("other").latency, 3);
}

TEST_F(AdServicesTest, BadProfilesAreRefusedNamingTheFileAndKeepTheCurrentOne) {
  AdDemand current;
  // The value 7 marks the current profile, so the check after each refused file can tell that
  // nothing was replaced.
  current.latency = 7;
  AdDemandProfile::Set(current);
  // Nesting this deep must come back as an ordinary parse error and not exhaust the stack. The
  // string has to outlive the table below, which keeps a bare pointer to its text.
  const std::string deep = R"({"units":{"u":)" + std::string(50000, '[') + std::string(50000, ']') + "}}";
  const std::pair<const char*, const char*> cases[] = {
      {"{\"default\":", "is not valid JSON"},
      {"[1,2]", "must be a JSON object"},
      {R"({"units":[1]})", "\"units\" must be an object"},
      {R"({"default":{"latency":"soon"}})", "field latency has the wrong type"},
      {R"({"units":{"u":{"fill":2}}})", "fill must be between 0 and 1"},
      {deep.c_str(), "is not valid JSON"},
      {R"({"defaults":{"fill":1},"unit":{}})", "has neither \"default\" nor \"units\""},
  };
  for (const auto& [text, message] : cases) {
    const auto error = AdDemandProfile::Load(WriteFile("demand.json", text));
    ASSERT_TRUE(error) << text;
    // A message has to name both the file and the reason, so someone editing a profile can find
    // the mistake.
    EXPECT_NE(error->find(TempDir() + "/demand.json"), std::string::npos) << *error;
    EXPECT_NE(error->find(message), std::string::npos) << *error;
    EXPECT_DOUBLE_EQ(AdDemandProfile::For("u").latency, 7);
  }
  const auto missing = AdDemandProfile::Load(TempDir() + "/none.json");
  ASSERT_TRUE(missing);
  EXPECT_NE(missing->find("none.json"), std::string::npos);
}

// Loads the ad-demand.json of the source tree, so an edit that breaks the format fails here.
TEST_F(AdServicesTest, ShippedProfileLoads) { EXPECT_FALSE(AdDemandProfile::Load(std::string(Assets::SourceTreeRoot()) + "/ad-demand.json")); }

// ---- remote configuration ----

TEST_F(AdServicesTest, FetchCompletesOnTheMainThreadWithTheFilesValues) {
  RemoteConfig::SetSource(WriteFile("remote.json", R"({"AdsSettings":{"NextInterstitialDelay":30},"Name":"text"})"));
  std::vector<ConfigRequestStatus> statuses;
  const std::thread::id mainThread = std::this_thread::get_id();
  RemoteConfig::FetchCompleted().Add([&](ConfigResponse response) {
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
    statuses.push_back(response.requestStatus);
  });
  RemoteConfig::FetchConfigs({}, {});
  // The status turns to pending inside the call, before any step runs.
  EXPECT_EQ(RemoteConfig::lastStatus(), ConfigRequestStatus::Pending);
  StepSeconds(1);
  ASSERT_EQ(statuses.size(), 1u);
  EXPECT_EQ(statuses[0], ConfigRequestStatus::Success);
  // An object comes back as compact JSON text and a string as its bare characters without quotes;
  // a missing key gives the fallback passed in.
  EXPECT_EQ(RemoteConfig::GetJson("AdsSettings", "{}"), R"({"NextInterstitialDelay":30})");
  EXPECT_EQ(RemoteConfig::GetJson("Name", "{}"), "text");
  EXPECT_EQ(RemoteConfig::GetJson("Missing", "{}"), "{}");
}

TEST_F(AdServicesTest, FetchFailsOfflineAndOnAMissingOrMalformedFileKeepingTheLastGoodValues) {
  RemoteConfig::SetSource(WriteFile("remote.json", R"({"AdsSettings":{"NextInterstitialDelay":30}})"));
  RemoteConfig::FetchConfigs({}, {});
  StepSeconds(1);
  std::vector<ConfigRequestStatus> statuses;
  // The listener is added after the good fetch, so the list holds just the failures that follow.
  RemoteConfig::FetchCompleted().Add([&](ConfigResponse response) { statuses.push_back(response.requestStatus); });

  Device::SetNetwork(false);
  RemoteConfig::FetchConfigs({}, {});
  StepSeconds(1);
  // The network is restored first, so the remaining failures come from the files and not from
  // being offline.
  Device::SetNetwork(true);
  RemoteConfig::SetSource(TempDir() + "/missing.json");
  RemoteConfig::FetchConfigs({}, {});
  StepSeconds(1);
  // 50,000 deep once overflowed the service worker's stack.
  const std::string deep = R"({"AdsSettings":)" + std::string(50000, '[') + std::string(50000, ']') + "}";
  // The three texts are cut off, an array where an object is needed, and nested too deep.
  for (const std::string& text : {std::string("{\"AdsSettings\":"), std::string("[\"AdsSettings\"]"), deep}) {
    RemoteConfig::SetSource(WriteFile("bad.json", text));
    RemoteConfig::FetchConfigs({}, {});
    StepSeconds(1);
  }
  // One offline fetch, one missing file and three bad texts make five, and the value from the
  // first fetch is still served.
  EXPECT_EQ(statuses, std::vector<ConfigRequestStatus>(5, ConfigRequestStatus::Failed));
  EXPECT_EQ(RemoteConfig::GetJson("AdsSettings", "{}"), R"({"NextInterstitialDelay":30})");
  EXPECT_TRUE(Logged("no network"));
  EXPECT_TRUE(Logged("missing.json"));
  EXPECT_TRUE(Logged("is not valid JSON"));
}

// ---- the worker ----

TEST_F(AdServicesTest, WorkDueAtTheSameTimeRunsInTheOrderItWasScheduled) {
  ServiceWorker worker;
  std::vector<int> order;  // written on the worker, read after RunDue has returned
  for (int i = 0; i < 5; ++i) worker.Schedule(1.0, [&order, i] { order.push_back(i); });
  // Scheduled last but due first, so the due time outranks the scheduling order, which decides
  // only between equal times.
  worker.Schedule(0.5, [&order] { order.push_back(-1); });
  worker.RunDue(0.9);
  EXPECT_EQ(order, std::vector<int>({-1}));
  // The bound is inclusive: work due at exactly 1.0 runs now.
  worker.RunDue(1.0);
  EXPECT_EQ(order, std::vector<int>({-1, 0, 1, 2, 3, 4}));
  EXPECT_TRUE(worker.empty());
}

}  // namespace
