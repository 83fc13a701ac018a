/*
 * Checks the reporting path from the ads layer's helpers down to the analytics SDKs, their log
 * files and the trace, and then the advertising id. Custom events and the answer about event
 * analytics' dependencies go through ThreadDispatcher, so they take effect only at the next Step,
 * while direct SDK calls and placement events are traced at once. Several tests rely on that gap
 * and look both before and after a step. File tests must first point the log or the id at a
 * temporary directory.
 */
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "ads/analytics_manager.h"
#include "ads/event_analytics_manager.h"
#include "ads/send_analytics.h"
#include "ads_fixture.h"
#include "platform/services/app_metrics.h"
#include "platform/services/mobile_toast.h"

namespace {

class AnalyticsTest : public AdsTest {
 protected:
  // The dispatcher has to exist before a test reports anything, since custom events are queued on
  // it.
  void SetUp() override {
    AdsTest::SetUp();
    ThreadDispatcher::Initialize();
  }

  // Parses strictly, so a line that is not whole JSON throws and fails the test. A file that does
  // not exist gives an empty list.
  static std::vector<Json> Lines(const std::string& file) {
    std::vector<Json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
  }
};

TEST_F(AnalyticsTest, JsonFromParamsNestsEveryNameAroundTheRest) {
  // The last string is the innermost value and each earlier one becomes a key around it, so a, b,
  // c gives {"a":{"b":"c"}}. A lone string stays a bare JSON string, and no strings give an empty
  // object.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"Ram", "4GB"}, R"({"Ram":"4GB"})"},
      {{"a", "b", "c"}, R"({"a":{"b":"c"}})"},
      {{"only"}, R"("only")"},
      {{}, "{}"},
      // Names and values with quotes or backslashes still give valid JSON (the text used to break).
      {{R"(say "hi")", R"(C:\ads)"}, R"({"say \"hi\"":"C:\\ads"})"},
  };
  for (const auto& [data, json] : cases) {
    const std::string text = AnalyticsManager::GetJsonFromParams(data);
    EXPECT_EQ(text, json);
    // With exceptions switched off, parse returns a discarded value for bad text, so the failure
    // is reported together with the text.
    EXPECT_FALSE(Json::parse(text, nullptr, false).is_discarded()) << text;
  }
}

TEST_F(AnalyticsTest, PlacementEventNamesTheFormatAndEscapesThePlacement) {
  const std::pair<std::string, std::string> cases[] = {
      {"GamePause", R"({"Interstitial":"GamePause"})"},
      {"", R"({"Interstitial":""})"},
      {R"(Say "hi")", R"({"Interstitial":"Say \"hi\""})"},
  };
  for (const auto& [placement, text] : cases) {
    // The placement is not an argument: ReportPlacementEvent reads this static, so it must be set
    // before each report.
    AnalyticsManager::PlacementName = placement;
    AnalyticsManager::ReportPlacementEvent(AdNetwork::Admob, AdFormat::Interstitial);
    const Json event = Trace("analytics").back();
    EXPECT_EQ(event["event"], "Placements");
    EXPECT_EQ(event["params"], Json::parse(text)) << placement;
    EXPECT_EQ(AnalyticsManager::GetJsonFromParams({"Interstitial", placement}), text);
  }
}

TEST_F(AnalyticsTest, MediationNetworksAreSortedByHowTheySell) {
  // The whole name decides, not its beginning: "Google AdMob" is Bidding while "Google AdMob
  // Native" is Waterfall. "Vungle" matches neither group and comes back in lower case.
  const std::pair<const char*, const char*> cases[] = {
      {"Google AdMob", "Bidding"},   {"Google AdMob Native", "Waterfall"}, {"APPLOVIN", "Bidding"},
      {"ironSource", "Waterfall"},   {"Liftoff Monetize", "Bidding"},      {"Vungle", "vungle"},
      {"", ""},
  };
  for (const auto& [name, type] : cases) EXPECT_EQ(AnalyticsManager::GetMaxNetworkType(name), type) << name;
}

TEST_F(AnalyticsTest, WithoutTheAppMetricsInstanceAbilityEventsAreSkippedAndOtherReportsFailIntoTheErrorLog) {
  // GameAnalytics drops events until it is initialised, and the error expected below would be lost
  // with them.
  GameAnalytics::Initialize();
  AppMetrics::SetInstance(false);
  SendAnalytics::SendProgressionEvent("SprintAbility");
  AnalyticsManager::ReportCustomEvent(AnalyticsType::Extras, {"Ram", "4GB"});
  int after = 0;
  // Queued behind the failing report, so it runs only if the dispatcher catches that failure and
  // carries on with its queue.
  ThreadDispatcher::Enqueue([&] { ++after; });
  Step();
  const auto events = Trace("analytics");
  // A single event also shows that the ability event left no trace of its own, not even an error.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], "error");
  EXPECT_TRUE(events[0]["params"]["message"].get<std::string>().starts_with("Dispatcher : AppMetrics has no instance"));
  EXPECT_EQ(after, 1);  // the rest of the queue still ran
}

TEST_F(AnalyticsTest, CustomEventIsReportedFromTheDispatcher) {
  AnalyticsManager::ReportCustomEvent(AnalyticsType::Extras, {"Ram", "2GB"});
  EXPECT_TRUE(Trace("analytics").empty());

  Step();
  const auto events = Trace("analytics", "sdk", "appmetrics");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], "Extras");
  EXPECT_EQ(events[0]["params"], Json({{"Ram", "2GB"}}));
}

TEST_F(AnalyticsTest, CustomEventWithoutDataSendsNothing) {
  // An empty list is stopped before it is sent, although GetJsonFromParams would turn it into a
  // valid empty object.
  AnalyticsManager::ReportCustomEvent(AnalyticsType::GameData, {});
  Step();
  EXPECT_TRUE(Trace("analytics").empty());
}

TEST_F(AnalyticsTest, EventAnalyticsStartsCollectionOnTheMainThreadWhenDependenciesAreAvailable) {
  std::thread::id checkedOn;
  EventAnalytics::CheckAndFixDependencies([&](DependencyStatus) { checkedOn = std::this_thread::get_id(); });
  // The callback writes checkedOn from the worker thread, so the test must join that thread before
  // reading it.
  EventAnalytics::JoinWorker();
  EXPECT_NE(checkedOn, std::this_thread::get_id());  // the SDK answers on its own thread

  EventAnalyticsManager::Initialize();
  // After the join the worker has queued its answer, which makes the next check certain: the flag
  // is still false because no step has run, not because the worker is slow.
  EventAnalytics::JoinWorker();
  EXPECT_FALSE(EventAnalyticsManager::hasInitialized);  // queued, not yet applied
  Step();
  EXPECT_TRUE(EventAnalyticsManager::hasInitialized);
  EXPECT_TRUE(EventAnalytics::collectionEnabled());
}

TEST_F(AnalyticsTest, EventAnalyticsStaysOffWhenDependenciesAreMissing) {
  EventAnalytics::SetDependencyStatus(DependencyStatus::UnavailableMissing);
  EventAnalyticsManager::Initialize();
  EventAnalytics::JoinWorker();
  // Gives a wrongly queued start the chance to run, so the flags below are not false merely for
  // lack of a step.
  Step();
  EXPECT_FALSE(EventAnalyticsManager::hasInitialized);
  EXPECT_FALSE(EventAnalytics::collectionEnabled());
  EXPECT_TRUE(Logged("collection stays off"));

  EventAnalytics::LogEvent("ad_impression", {{"value", 0.5}});
  EXPECT_TRUE(Trace("analytics").empty());  // dropped while collection is off
}

TEST_F(AnalyticsTest, EachSdkWritesItsEventsAsJsonLinesAndToTheTrace) {
  AnalyticsLog::SetDataDirectory(TempDir());
  GameAnalytics::Initialize();
  EventAnalytics::SetAnalyticsCollectionEnabled(true);

  GameAnalytics::NewDesignEvent("Extras:Ram:4GB");
  AppMetrics::ReportEvent("GameData", {{"Abilitys", "laser"}});
  // ReportEvent takes either a map or ready JSON text; both must end up as an object under params,
  // not as a quoted string.
  AppMetrics::ReportEvent("Placements", R"({"Interstitial":"GamePause"})");
  EventAnalytics::LogEvent("ad_impression", {{"ad_platform", std::string("Admob")}, {"value", 0.0025}});

  const auto game = Lines(AnalyticsLog::FileOf("gameanalytics"));
  ASSERT_EQ(game.size(), 1u);
  EXPECT_EQ(game[0], Json({{"sdk", "gameanalytics"}, {"event", "design"}, {"params", {{"eventId", "Extras:Ram:4GB"}}}}));
  const auto metrics = Lines(AnalyticsLog::FileOf("appmetrics"));
  ASSERT_EQ(metrics.size(), 2u);
  EXPECT_EQ(metrics[0]["params"], Json({{"Abilitys", "laser"}}));
  EXPECT_EQ(metrics[1]["params"], Json({{"Interstitial", "GamePause"}}));
  const auto events = Lines(AnalyticsLog::FileOf("eventanalytics"));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["params"]["ad_platform"], "Admob");
  EXPECT_DOUBLE_EQ(events[0]["params"]["value"].get<double>(), 0.0025);

  const auto traced = Trace("analytics");
  // One design event, two from AppMetrics and one from event analytics, in the order of the calls,
  // so the last has index 3.
  ASSERT_EQ(traced.size(), 4u);
  EXPECT_EQ(traced[3]["sdk"], "eventanalytics");
  EXPECT_EQ(traced[3]["event"], "ad_impression");
}

TEST_F(AnalyticsTest, ALogThatReachesItsLimitRotatesKeepingTheNewestEvents) {
  AnalyticsLog::SetDataDirectory(TempDir());
  AnalyticsLog::SetRotateBytes(400);  // a few lines
  for (int n = 0; n < 100; ++n) AnalyticsLog::Write("gameanalytics", "design", {{"n", n}});

  const auto newer = Lines(AnalyticsLog::FileOf("gameanalytics"));
  const auto older = Lines(AnalyticsLog::OlderFileOf("gameanalytics"));
  ASSERT_FALSE(newer.empty());
  ASSERT_FALSE(older.empty());
  // The extra 100 bytes leave room for the line that carries a file past its limit.
  EXPECT_LE(std::filesystem::file_size(AnalyticsLog::FileOf("gameanalytics")), 400u + 100u);
  EXPECT_LE(std::filesystem::file_size(AnalyticsLog::OlderFileOf("gameanalytics")), 400u + 100u);
  // The two halves hold one unbroken run of the latest events; the oldest are gone.
  std::vector<int> kept;
  // The older file is read first so that the numbers come out in the order they were written. Each
  // must then be one more than the last, which shows that no event was lost at the rotation.
  for (const auto* half : {&older, &newer})
    for (const Json& line : *half) kept.push_back(line["params"]["n"].get<int>());
  EXPECT_EQ(kept.back(), 99);
  EXPECT_GT(kept.front(), 0);
  for (std::size_t i = 1; i < kept.size(); ++i) EXPECT_EQ(kept[i], kept[i - 1] + 1);
  EXPECT_EQ(Trace("analytics").size(), 100u) << "the trace keeps every event";
}

// A file-size limit stops a write part-way, as a disk that fills does: the log keeps whole lines
// only, says so once, and takes events again when there is room.
TEST_F(AnalyticsTest, OnAFullDiskTheLogKeepsWholeLinesOnlyWarnsOnceAndGoesOnWhenThereIsRoom) {
  AnalyticsLog::SetDataDirectory(TempDir());
  // By default this signal ends the process when a write passes the file-size limit; once it is
  // ignored, the write fails with an error the log can handle.
  signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit full = saved;
  // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
  // soft one again afterwards.
  full.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
  for (int n = 0; n < 100; ++n) AnalyticsLog::Write("gameanalytics", "design", {{"eventId", "Extras:Ram:" + std::to_string(n)}});
  // Restored before the last write, which has to find room again, and before any check can leave
  // the test, because the limit holds for the whole process.
  setrlimit(RLIMIT_FSIZE, &saved);
  AnalyticsLog::Write("gameanalytics", "design", {{"eventId", "after"}});

  std::ifstream in(AnalyticsLog::FileOf("gameanalytics"));
  std::vector<Json> lines;
  for (std::string line; std::getline(in, line);) {
    lines.push_back(Json::parse(line, nullptr, false));
    EXPECT_FALSE(lines.back().is_discarded()) << "a line cut short: " << line;
  }
  ASSERT_GT(lines.size(), 2u);
  EXPECT_LT(lines.size(), 100u);
  EXPECT_EQ(lines.back()["params"]["eventId"], "after");
  int warnings = 0;
  // Counts matching log lines by adding 1 for each. Many of the 100 writes fail, yet only one
  // warning is allowed.
  for (const Json& line : Trace("log")) warnings += line["text"].get<std::string>().find("could not be written") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(Trace("analytics").size(), 101u) << "the trace keeps every event";
}

TEST_F(AnalyticsTest, RejectedEventsAreDroppedWithAWarning) {
  GameAnalytics::NewDesignEvent("early");  // before Initialize, as the SDK drops it
  AppMetrics::ReportEvent("Broken", "{\"a\":");
  // Valid JSON, but params must be an object, so it is refused like the truncated text above; the
  // warning names the event.
  AppMetrics::ReportEvent("NotAnObject", "\"just text\"");
  EXPECT_TRUE(Trace("analytics").empty());
  EXPECT_TRUE(Logged("before Initialize"));
  EXPECT_TRUE(Logged("NotAnObject"));
}

TEST_F(AnalyticsTest, ToastIsTraced) {
  MobileToast::Show("Sorry, No Internet Connection!", true);
  ASSERT_EQ(Trace("toast").size(), 1u);
  EXPECT_EQ(Trace("toast")[0]["text"], "Sorry, No Internet Connection!");
  EXPECT_EQ(Trace("toast")[0]["long"], true);
}

class AdvertisingIdTest : public AdsTest {};

TEST_F(AdvertisingIdTest, IdIsMadeOnceAndKeptInTheDataDirectory) {
  AdvertisingId::SetDataDirectory(TempDir());
  const std::string id = AdsManager::GetAdvertisingID();
  EXPECT_TRUE(AdvertisingId::LooksValid(id)) << id;
  EXPECT_TRUE(AdsManager::VerifyAdvertID(id));
  EXPECT_EQ(AdsManager::GetAdvertisingID(), id);

  AdvertisingId::SetDataDirectory(TempDir());  // the next run
  EXPECT_EQ(AdsManager::GetAdvertisingID(), id);
  // The first line of the file must equal the returned id exactly, which shows that the id was
  // stored and not just remembered in memory.
  std::ifstream stored(TempDir() + "/advertising-id");
  std::string line;
  std::getline(stored, line);
  EXPECT_EQ(line, id);
}

TEST_F(AdvertisingIdTest, WithoutADataDirectoryTheIdLivesForTheRun) {
  const std::string id = AdsManager::GetAdvertisingID();
  EXPECT_TRUE(AdvertisingId::LooksValid(id));
  EXPECT_EQ(AdsManager::GetAdvertisingID(), id);
}

TEST_F(AdvertisingIdTest, CorruptStoredIdIsReplaced) {
  AdvertisingId::SetDataDirectory(TempDir());
  std::ofstream(TempDir() + "/advertising-id") << "not-an-id\n";
  const std::string id = AdsManager::GetAdvertisingID();
  EXPECT_TRUE(AdvertisingId::LooksValid(id));
  EXPECT_TRUE(Logged("not a valid id"));
}

TEST_F(AdvertisingIdTest, UnavailableIdIsLoggedAndEmpty) {
  // A plain file stands where the directory should be, so nothing can be created beneath it and
  // the id can be neither read nor stored. The caller then gets an empty string and a log line.
  std::ofstream(TempDir() + "/file") << "x";
  AdvertisingId::SetDataDirectory(TempDir() + "/file");  // a data directory that cannot exist
  EXPECT_EQ(AdsManager::GetAdvertisingID(), "");
  EXPECT_TRUE(Logged("Error retrieving Advertising ID: "));
}

TEST_F(AdvertisingIdTest, VerifyRejectsEmptyAndTheZeroId) {
  EXPECT_FALSE(AdsManager::VerifyAdvertID(""));
  EXPECT_FALSE(AdsManager::VerifyAdvertID("00000000-0000-0000-0000-000000000000"));
  EXPECT_TRUE(AdsManager::VerifyAdvertID("38400000-8cf0-11bd-b23e-10b96e40000d"));
}

}  // namespace
