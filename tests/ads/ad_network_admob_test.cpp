// The primary adapter over the stand-in primary ad service: waterfalls, the reward hand-back, the
// app-open rule across pauses and resumes, revenue and the request settings.
#include "ads/ad_network_admob.h"

#include "networks_fixture.h"
#include "platform/engine/application.h"

namespace {

class AdNetworkAdmobTest : public NetworksTest {
 protected:
  // Waits until the adapter has heard the full-screen ad on screen close (an ad that follows it at
  // once stays up).
  void StepPastFullScreenAd() {
    // Taken before the first step, so that closes from earlier ads in the same test do not end the
    // wait.
    const std::size_t closes = Trace("ad", "op", "close").size();
    // The bound of 30 unscaled seconds ends the wait for an ad that never closes, instead of
    // looping for ever.
    const double end = Time::unscaledTime + 30;
    while (Trace("ad", "op", "close").size() == closes && Time::unscaledTime < end) Step();
    // Gives one more frame to whatever the close set going, such as an app-open ad that follows an
    // interstitial.
    Step();
  }
};

TEST_F(AdNetworkAdmobTest, WaterfallTriesEveryFailingIdInARowThenWaitsForTheNextRequest) {
  for (const char* id : {"inter-0", "inter-1", "inter-2"}) SetUnit(id, Failing());
  Rig rig = StartedPrimary();
  StepSeconds(1.5);  // three loads of 0.5 s each
  EXPECT_EQ(AdEvents("Admob", "fail", "Interstitial").size(), 3u);
  // After the last failure the id still names the unit tried last, but index is already back at 0,
  // so the next request starts from the top.
  EXPECT_EQ(rig.admob->interstitial.adUnitId, "inter-2");
  EXPECT_EQ(rig.admob->interstitial.index, 0);

  StepSeconds(10);
  EXPECT_EQ(AdEvents("Admob", "fail", "Interstitial").size(), 3u);  // nothing more on its own

  // Passing true also asks for a load when nothing is ready: the waterfall restarts within the
  // call, so inter-0 is current before any time passes.
  EXPECT_FALSE(rig.admob->HasInterstitial(true));
  EXPECT_EQ(rig.admob->interstitial.adUnitId, "inter-0");
  // Three more loads of 0.5 s fit into 2 s, which takes the failures from 3 to 6.
  StepSeconds(2);
  EXPECT_EQ(AdEvents("Admob", "fail", "Interstitial").size(), 6u);
}

// The service answers on its own thread after the adapter has gone: before it reported its start,
// or with every format's first load in flight. Each answer reaches the dispatcher and finds nobody.
TEST_F(AdNetworkAdmobTest, AnAdapterGoneWithAnswersPendingIsNotTouchedByThem) {
  AdDemand slow;
  slow.latency = 2;
  for (const char* id : {"banner-0", "mrec-0", "inter-0", "rewarded-0", "appopen-0"}) SetUnit(id, slow);
  // With false the adapter goes before the service has reported its start, so no load has begun.
  // With true it goes just after the start, while the loads of 2 s are still open.
  for (const bool started : {false, true}) {
    Rig rig = MakeNetworks();
    rig.admob->Initialize();
    if (started) {
      StepSeconds(ads_sdk::AdService::initializeSeconds + 0.1);
      ASSERT_TRUE(rig.admob->isInitialized);
      rig.admob->ShowBanner();
      rig.admob->ShowMREC();
    }
    // Counted before the adapter goes; the same count after the wait shows that no late answer led
    // to another load.
    const int loads = ads_sdk::AdService::loadsStarted();
    EXPECT_EQ(loads > 0, started);
    Destroy(rig.admob->gameObject());
    Step();
    StepSeconds(3);  // past the start and every load's latency
    EXPECT_EQ(ads_sdk::AdService::loadsStarted(), loads) << started;
    EXPECT_TRUE(Trace("ad", "network", "Admob").empty()) << started;
    EXPECT_EQ(rig.manager->Admob.get(), nullptr);
    Destroy(rig.manager->gameObject());  // the next case builds its own
    Step();
  }
}

TEST_F(AdNetworkAdmobTest, NoIdAtThePositionLoadsNothing) {
  Rig rig = MakeNetworks();
  // The empty string still fills position 0 of the waterfall, so there is an entry but no usable
  // id. Only this format is skipped; the rewarded ad loads as usual.
  rig.manager->InterstitialIDs = {""};
  rig.admob->Initialize();
  StepSeconds(2);
  EXPECT_TRUE(AdEvents("Admob", "load", "Interstitial").empty());
  EXPECT_TRUE(AdEvents("Admob", "load", "Rewarded").size() == 1u);
  EXPECT_TRUE(Logged("no Interstitial ad unit id at waterfall position 0"));
}

TEST_F(AdNetworkAdmobTest, RewardEarnedRunsTheCallbackOnce) {
  Rig rig = StartedPrimary();
  int rewards = 0;
  rig.manager->ShowRewarded([&] { ++rewards; }, "FreeCoins");
  StepPastFullScreenAd();
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(AdEvents("Admob", "reward", "Rewarded").size(), 1u);
  EXPECT_EQ(AdEvents("Admob", "close", "Rewarded").size(), 1u);
  // Lets time run on after the close to show that nothing later runs the callback a second time.
  StepSeconds(5);
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdNetworkAdmobTest, FallbackInterstitialGrantsTheRewardWhenItCloses) {
  // With this unit failing, ShowRewarded falls through to the interstitial, and the impression is
  // then traced as RewardedInt instead of Interstitial.
  SetUnit("rewarded-0", Failing());
  Rig rig = StartedPrimary();
  int rewards = 0;
  rig.manager->ShowRewarded([&] { ++rewards; }, "RevivePlayer");
  ASSERT_TRUE(FullScreenAd::IsShowing());
  EXPECT_EQ(FullScreenAd::Current()->format, "Interstitial");
  StepSeconds(1);
  EXPECT_EQ(rewards, 0);  // granted on close, not on show
  StepPastFullScreenAd();
  EXPECT_EQ(rewards, 1);
  // The callback is emptied when it is granted, so a later close has nothing left to run.
  EXPECT_FALSE(rig.manager->OnRewardComplete);
  const auto impressions = AdEvents("Admob", "impression", "RewardedInt");
  ASSERT_EQ(impressions.size(), 1u);
  EXPECT_EQ(impressions[0]["placement"], "RevivePlayer");
}

TEST_F(AdNetworkAdmobTest, RewardedClosedBeforeItsWatchTimeGrantsNothingAndLoadsAgainFromTheTop) {
  // The ad is up for 2 s but pays out only after 4 s of watching, so it closes without earning the
  // reward.
  AdDemand impatient;
  impatient.latency = 0.5;
  impatient.showSeconds = 2;
  impatient.watchSeconds = 4;
  SetUnit("rewarded-0", impatient);
  Rig rig = StartedPrimary();
  int rewards = 0;
  rig.manager->ShowRewarded([&] { ++rewards; }, "FreeCoins");
  StepPastFullScreenAd();
  EXPECT_EQ(rewards, 0);
  EXPECT_TRUE(rig.manager->OnRewardComplete);  // still pending for the next grant
  EXPECT_EQ(rig.admob->rewarded.index, 0);
  // The close starts the next load, which takes 0.5 s, so the second load event is there within
  // the second.
  StepSeconds(1);
  EXPECT_EQ(AdEvents("Admob", "load", "Rewarded").size(), 2u);
}

TEST_F(AdNetworkAdmobTest, FourthInterstitialArmsTheAppOpenForTheResumeAfterIt) {
  AdDemand quick;
  quick.latency = 0.5;
  quick.showSeconds = 1;
  for (const char* id : {"inter-0", "appopen-0"}) SetUnit(id, quick);
  Rig rig = StartedPrimary();
  // With no pacing delay the interstitials can follow each other as fast as they load, here 0.6 s
  // after a close.
  rig.manager->Settings().NextInterstitialDelay = 0;
  for (int i = 1; i <= 3; ++i) {
    rig.manager->ShowInterstitial("GamePause");
    ASSERT_TRUE(FullScreenAd::IsShowing()) << i;
    // Each of the first three pushes the app-open timer to 5 s from now, so the resume that
    // follows it offers nothing.
    EXPECT_FLOAT_EQ(rig.manager->AppOpenTimer, static_cast<float>(Time::time) + 5) << i;
    StepPastFullScreenAd();
    StepSeconds(0.6);  // the next one loads
    EXPECT_TRUE(AdEvents("Admob", "show", "AppOpen").empty()) << i;
  }
  rig.manager->ShowInterstitial("GamePause");
  // The fourth show wraps the count to 0, arms the flag and zeroes the timer; a timer of now plus
  // 5 would make the resume after this ad too early.
  EXPECT_EQ(rig.manager->InterstitialCount, 0);
  EXPECT_TRUE(rig.manager->ReadyForAppOpen);
  EXPECT_EQ(rig.manager->AppOpenTimer, 0);
  StepPastFullScreenAd();  // the resume after the interstitial offers the app-open ad
  EXPECT_FALSE(rig.manager->ReadyForAppOpen);
  ASSERT_TRUE(FullScreenAd::IsShowing());
  EXPECT_EQ(FullScreenAd::Current()->format, "AppOpen");
  EXPECT_EQ(AdEvents("Admob", "show", "AppOpen").size(), 1u);
}

TEST_F(AdNetworkAdmobTest, PlayersResumeOffersAnAppOpenOnlyAfterTheQuietTime) {
  Rig rig = StartedPrimary();
  rig.manager->ExtendAppOpenTime();  // as a full-screen ad would
  Application::SetPaused(true);
  Application::SetPaused(false);
  // A resume only queues its app-open request, so a few frames must pass before the absence of an
  // ad proves anything.
  Step(3);
  EXPECT_FALSE(FullScreenAd::IsShowing());

  // Just past the 5 s quiet time, so the same pause and resume now gets an ad.
  StepSeconds(5.1);
  Application::SetPaused(true);
  Application::SetPaused(false);
  Step(3);
  ASSERT_TRUE(FullScreenAd::IsShowing());
  EXPECT_EQ(FullScreenAd::Current()->format, "AppOpen");
  EXPECT_TRUE(rig.admob->showingAppOpen);
  rig.admob->ShowAppOpen();  // while one is on screen: ignored
  EXPECT_EQ(AdEvents("Admob", "show", "AppOpen").size(), 1u);

  StepPastFullScreenAd();
  EXPECT_FALSE(rig.admob->showingAppOpen);
  StepSeconds(1);
  EXPECT_TRUE(rig.admob->IsAppOpenLoaded());  // the next one is loaded at once
}

TEST_F(AdNetworkAdmobTest, AppOpenHidesTheBannersWhileItIsUpAndBringsThemBack) {
  Rig rig = StartedPrimary();
  rig.admob->ShowBanner();
  StepSeconds(1);
  // Called on the adapter itself, so the manager's quiet time plays no part here.
  rig.admob->ShowAppOpen();
  EXPECT_FALSE(rig.admob->banner.status);
  // The view is hidden but kept, and it is the same view that must be visible again after the
  // close.
  EXPECT_FALSE(rig.admob->banner.view->visible());
  StepPastFullScreenAd();
  EXPECT_TRUE(rig.admob->banner.status);
  EXPECT_TRUE(rig.admob->banner.view->visible());
}

TEST_F(AdNetworkAdmobTest, BannerPaidEventReportsItsWaterfallPositionAndCurrency) {
  // The failure at position 0 moves the waterfall on to banner-1, which is why the unit name
  // expected below is Banner(1)_banner-1.
  SetUnit("banner-0", Failing());
  AdDemand euro;
  euro.latency = 0.5;
  euro.revenue = 0.0025;
  euro.currency = "EUR";
  SetUnit("banner-1", euro);
  Rig rig = StartedPrimary();
  rig.admob->ShowBanner();
  StepSeconds(1.5);
  const auto revenue = Trace("analytics", "event", "ad_impression");
  ASSERT_EQ(revenue.size(), 1u);
  // The paid amount comes in millionths, so 0.0025 is 2500. The expected value repeats the
  // division in single precision and only then widens it, as the double 0.0025 would not compare
  // equal.
  const Json expected = {{"ad_platform", "Admob"},
                         {"ad_source", "Simple Admob"},
                         {"ad_unit_name", "Banner(1)_banner-1"},
                         {"ad_format", "Admob_Banner"},
                         {"value", static_cast<double>(2500 / 1000000.0f)},
                         {"currency", "EUR"},
                         {"no_placement", "nothing"}};
  EXPECT_EQ(revenue[0]["params"], expected);
  EXPECT_EQ(AdEvents("Admob", "impression", "Banner").size(), 1u);
}

TEST_F(AdNetworkAdmobTest, RewardedImpressionReportsTheLowerCasePlacementAndThePlacementEvent) {
  Rig rig = StartedPrimary();
  rig.manager->ShowRewarded([] {}, "FreeCoins");
  // The revenue event belongs to the impression, so two frames are enough and the ad need not
  // close.
  Step(2);
  const auto revenue = Trace("analytics", "event", "ad_impression");
  ASSERT_EQ(revenue.size(), 1u);
  // The revenue event lowers the placement's case while the Placements event keeps it as passed
  // in, so both spellings must appear.
  EXPECT_EQ(revenue[0]["params"]["ad_placement"], "freecoins");
  EXPECT_EQ(revenue[0]["params"]["ad_unit_name"], "Rewarded(0)_rewarded-0");
  const auto placements = Trace("analytics", "event", "Placements");
  ASSERT_EQ(placements.size(), 1u);
  EXPECT_EQ(placements[0]["params"], Json({{"Rewarded", "FreeCoins"}}));
}

TEST_F(AdNetworkAdmobTest, MrecHiddenWhileLoadingStaysHidden) {
  Rig rig = StartedPrimary();
  rig.admob->ShowMREC();
  // The hide arrives while the load is still running. The ad is still taken into the view when it
  // comes, but it stays invisible and counts no impression.
  rig.admob->HideMREC();
  StepSeconds(1);
  ASSERT_TRUE(rig.admob->mrec.view);
  EXPECT_TRUE(rig.admob->mrec.view->hasAd());
  EXPECT_FALSE(rig.admob->mrec.view->visible());
  EXPECT_EQ(rig.admob->mrec.view->size().width, 300);
  EXPECT_TRUE(AdEvents("Admob", "impression", "MREC").empty());
}

TEST_F(AdNetworkAdmobTest, RequestsCarryTheConsentAndAgeSettings) {
  Rig rig = MakeNetworks();
  rig.manager->PersonalizedAds = false;
  rig.manager->IsForFamily = true;
  rig.admob->Initialize();
  StepSeconds(2);
  EXPECT_TRUE(ads_sdk::AdService::requestConfiguration().tagForUnderAgeOfConsent);
  // An npa value of 1 is the request extra that asks Google's ad service for non-personalised ads.
  EXPECT_EQ(ads_sdk::AdService::lastRequest().extras.at("npa"), "1");
  EXPECT_TRUE(AdEvents("Admob", "load", "AppOpen").empty());  // no app-open ads for families
}

TEST_F(AdNetworkAdmobTest, TestModeLoadsThePublishedSampleUnitsWhateverTheDemand) {
  AdDemand none;
  // A fill of 0 leaves ordinary units without an ad, so the ads found ready below must come from
  // the sample ids.
  none.fill = 0;
  AdDemandProfile::Set(none);
  Rig rig = MakeNetworks();
  rig.manager->TestAds = true;
  rig.admob->Initialize();
  StepSeconds(3);
  EXPECT_EQ(rig.admob->interstitial.imp.AdUnit, ads_sdk::AdService::kTestInterstitialId);
  EXPECT_TRUE(rig.admob->HasInterstitial(false));
  EXPECT_TRUE(rig.admob->HasRewarded(false));
}

TEST_F(AdNetworkAdmobTest, NothingIsAnsweredBeforeInitialisationAndInitSubscribersRunOnce) {
  Rig rig = MakeNetworks();
  int told = 0;
  rig.manager->OnAdmobInitSuccess.push_back([&] { ++told; });
  // On a started adapter this call would begin a load; before the start neither it nor ShowBanner
  // reaches the service, and loadsStarted stays at 0.
  EXPECT_FALSE(rig.admob->HasInterstitial(true));
  rig.admob->ShowBanner();
  EXPECT_FALSE(rig.admob->banner.status);
  EXPECT_EQ(ads_sdk::AdService::loadsStarted(), 0);
  rig.admob->Initialize();
  StepSeconds(1);
  EXPECT_TRUE(rig.admob->isInitialized);
  EXPECT_EQ(told, 1);
}

}  // namespace
