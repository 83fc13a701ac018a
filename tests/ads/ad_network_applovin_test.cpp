// The mediation adapter over the stand-in mediation service: back-off, banner retry, the reward
// hand-back, revenue and the start settings.
#include "ads/ad_network_applovin.h"

#include "networks_fixture.h"
#include "platform/prefs/player_prefs.h"

namespace {

class AdNetworkAppLovinTest : public NetworksTest {
 protected:
  // Demand that answers without latency, so the times between failures show the back-off alone. A
  // fill of 0 fails the load and 1 delivers an ad.
  static AdDemand Instant(double fill) {
    AdDemand demand;
    demand.fill = fill;
    demand.latency = 0;
    return demand;
  }

  // Trace times of the format's failed loads, oldest first; the gap between two neighbours is the
  // wait before a retry.
  std::vector<double> FailTimes(const char* format) const {
    std::vector<double> times;
    for (const Json& e : AdEvents("Applovin", "fail", format)) times.push_back(e["t"].get<double>());
    return times;
  }
};

TEST_F(AdNetworkAppLovinTest, FailedLoadsBackOffTwoFourEightUpToSixtyFourSecondsOfGameTime) {
  SetUnit("max-inter", Instant(0));
  Rig rig = StartedMediation();
  // The waits add up to 190 s and the last second is slack. One failure at the start and one after
  // each of the seven waits make 8; the next would need another 64 s.
  StepSeconds(2 + 4 + 8 + 16 + 32 + 64 + 64 + 1);
  const std::vector<double> fails = FailTimes("Interstitial");
  ASSERT_EQ(fails.size(), 8u);
  // The wait after failure n is 2 to the power of n, with n capped at 6: 2 s after the first, 64 s
  // after the sixth and again after the seventh.
  const double expected[] = {2, 4, 8, 16, 32, 64, 64};
  for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_NEAR(fails[i + 1] - fails[i], expected[i], 0.05) << i;
  EXPECT_EQ(rig.applovin->interstitial.attempt, 8);
  // The count is already 1 when the first wait is chosen, so the waits above begin at
  // RetryDelay(1), which is 2; RetryDelay(0) is 1.
  for (int attempts = 0; attempts <= 9; ++attempts)
    EXPECT_FLOAT_EQ(AdNetworkAppLovin::RetryDelay(attempts), static_cast<float>(1 << std::min(attempts, 6)));
}

// The service answers on its own thread after the adapter has gone: before its start was reported,
// or with its first loads and a delayed retry in flight. Nothing of the adapter is touched.
TEST_F(AdNetworkAppLovinTest, AnAdapterGoneWithAnswersPendingIsNotTouchedByThem) {
  AdDemand slow;
  slow.latency = 2;
  for (const char* id : {"max-banner", "max-inter", "max-rewarded"}) SetUnit(id, slow);
  for (const bool started : {false, true}) {
    Rig rig = MakeNetworks();
    rig.applovin->Initialize();
    if (started) {
      StepSeconds(ads_sdk::MediationService::initializeSeconds + 0.1);
      ASSERT_TRUE(rig.applovin->isInitialized);
    }
    const int loads = ads_sdk::MediationService::loadsStarted();
    // Loads must have begun in the started case and in no other, which proves that the two cases
    // really differ.
    EXPECT_EQ(loads > 0, started);
    Destroy(rig.applovin->gameObject());
    Step();
    StepSeconds(70);  // past the start, every load and the longest retry
    EXPECT_EQ(ads_sdk::MediationService::loadsStarted(), loads) << started;
    EXPECT_TRUE(Trace("ad", "network", "Applovin").empty()) << started;
    EXPECT_EQ(rig.manager->Applovin.get(), nullptr);
    Destroy(rig.manager->gameObject());  // the next case builds its own
    Step();
  }
}

TEST_F(AdNetworkAppLovinTest, BackOffWaitsOnGameTimeAndAReadyAdResetsTheCount) {
  SetUnit("max-rewarded", Instant(0));
  Rig rig = StartedMediation();
  // The first load has already failed, so a retry is due in 2 s of game time.
  EXPECT_EQ(rig.applovin->rewarded.attempt, 1);
  // At scale 0 game time stands still while frames go on, so the pending retry does not fall due
  // in these 10 s.
  Time::SetTimeScale(0);
  StepSeconds(10);
  EXPECT_EQ(FailTimes("Rewarded").size(), 1u);  // a paused game does not retry
  Time::SetTimeScale(1);
  // Changed while the retry is still waiting, so that same retry finds an ad; 2.1 s is just past
  // its wait of 2 s.
  SetUnit("max-rewarded", Instant(1));
  StepSeconds(2.1);
  EXPECT_TRUE(rig.applovin->HasRewarded(false));
  EXPECT_EQ(rig.applovin->rewarded.attempt, 0);
}

TEST_F(AdNetworkAppLovinTest, FailedBannerIsLoadedAgainOnlyAfterMoreThanTheRetryTime) {
  SetUnit("max-banner", Instant(0));
  Rig rig = StartedMediation();
  EXPECT_FLOAT_EQ(rig.applovin->bannerRetryTime, 30);
  // A failed load leaves the banner marked as created; whether it has an ad to show is kept apart,
  // in bannerLoaded.
  EXPECT_TRUE(rig.applovin->bannerCreated);
  const double firstFail = FailTimes("Banner").at(0);
  // Steps to 29.9 s after the traced failure, whatever time the start-up has used. The next 0.3 s
  // crosses the limit at 30 s.
  StepSeconds(firstFail + 29.9 - Time::unscaledTime);
  EXPECT_EQ(FailTimes("Banner").size(), 1u);
  StepSeconds(0.3);
  ASSERT_EQ(FailTimes("Banner").size(), 2u);
  EXPECT_GT(FailTimes("Banner")[1] - firstFail, 30);

  SetUnit("max-banner", Instant(1));
  // The next retry comes a little over 30 s after the second failure, so 31 s takes it in.
  StepSeconds(31);
  EXPECT_TRUE(rig.applovin->bannerLoaded);
  EXPECT_EQ(AdEvents("Applovin", "load", "Banner").size(), 1u);
  StepSeconds(40);
  EXPECT_EQ(FailTimes("Banner").size(), 2u);  // loaded: no more retries
}

TEST_F(AdNetworkAppLovinTest, NoRetryTimeMeansNoBannerRetry) {
  SetUnit("max-banner", Instant(0));
  Rig rig = MakeNetworks();
  // A retry time of 0 turns the retry off; it does not mean an immediate one, and 100 s later
  // there is still a single failure.
  rig.manager->Settings().MaxBannerRetryTime = 0;
  rig.applovin->Initialize();
  StepSeconds(ads_sdk::MediationService::initializeSeconds + 0.6);
  StepSeconds(100);
  EXPECT_EQ(FailTimes("Banner").size(), 1u);
}

TEST_F(AdNetworkAppLovinTest, LoadedBannerTakesOverFromThePrimaryOne) {
  AdDemand slow;
  // Slow enough that the mediation banner is still loading when the start-up ends, so ShowBanner
  // has to use the primary one first.
  slow.latency = 3;
  SetUnit("max-banner", slow);
  Rig rig = MakeNetworks();
  rig.manager->Initialize_AdNetworks();
  StepSeconds(4.5);  // the whole start-up, mediation last
  ASSERT_TRUE(rig.admob->isInitialized);
  ASSERT_TRUE(rig.applovin->isInitialized);
  rig.manager->ShowBanner();
  EXPECT_TRUE(rig.admob->banner.status);  // the mediation banner has not loaded yet
  StepSeconds(3);
  // The banner that arrives late takes the place of the primary one, so the two are not up
  // together.
  EXPECT_FALSE(rig.admob->banner.status);
  EXPECT_TRUE(rig.applovin->bannerStatus);
  EXPECT_TRUE(ads_sdk::MediationService::FindBanner("max-banner")->visible);
  EXPECT_EQ(ads_sdk::MediationService::FindBanner("max-banner")->extras.at("adaptive_banner"), "true");
  EXPECT_EQ(ads_sdk::MediationService::FindBanner("max-banner")->position, 7);
}

TEST_F(AdNetworkAppLovinTest, RewardReceivedIsHandedBackOnceAndThePlacementReportedOnClose) {
  Rig rig = StartedMediation();
  int rewards = 0;
  rig.manager->ShowRewarded([&] { ++rewards; }, "FreeCoins");
  ASSERT_TRUE(FullScreenAd::IsShowing());
  // Long enough for the ad to run and close, so both the reward and the placement report are in
  // the trace.
  StepSeconds(6);
  EXPECT_EQ(rewards, 1);
  const auto placements = Trace("analytics", "event", "Placements");
  ASSERT_EQ(placements.size(), 1u);
  EXPECT_EQ(placements[0]["params"], Json({{"Rewarded", "FreeCoins"}}));
  StepSeconds(1);
  EXPECT_TRUE(rig.applovin->HasRewarded(false));  // the next one was loaded on close
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdNetworkAppLovinTest, InterstitialCloseGrantsAPendingRewardAndReportsItsRevenue) {
  AdDemand native;
  native.latency = 0.5;
  native.network = "Google AdMob Native";
  native.revenue = 0.0125;
  SetUnit("max-inter", native);
  Rig rig = StartedMediation();
  int rewards = 0;
  // The overload with a callback makes this a RewardedInt for the Placements event, while the
  // revenue event still reports it as Applovin_Interstitial.
  rig.manager->ShowInterstitial([&] { ++rewards; }, "RevivePlayer");
  Step(2);
  const auto revenue = Trace("analytics", "event", "ad_impression");
  ASSERT_EQ(revenue.size(), 1u);
  // Revenue is passed on here as a plain double, so 0.0125 is expected unchanged, without the
  // single precision division of the primary adapter.
  const Json expected = {{"ad_platform", "AppLovin"},
                         {"ad_source", "Google AdMob Native"},
                         {"ad_unit_name", "Interstitial_Waterfall_control_max-inter"},
                         {"ad_format", "Applovin_Interstitial"},
                         {"value", 0.0125},
                         {"currency", "USD"},
                         {"ad_placement", "reviveplayer"}};
  EXPECT_EQ(revenue[0]["params"], expected);
  StepSeconds(6);
  EXPECT_EQ(rewards, 1);
  const auto placements = Trace("analytics", "event", "Placements");
  ASSERT_EQ(placements.size(), 1u);
  EXPECT_EQ(placements[0]["params"], Json({{"RewardedInt", "RevivePlayer"}}));
}

TEST_F(AdNetworkAppLovinTest, StartPassesTheFlagsTheKeyAndInTestModeTheDevice) {
  Rig rig = MakeNetworks();
  rig.manager->IsForFamily = true;
  rig.manager->PersonalizedAds = false;
  rig.manager->TestAds = true;
  // Set before Initialize, because in test mode that call already registers this device's
  // advertising id.
  AdvertisingId::SetDataDirectory(TempDir());
  rig.applovin->Initialize();
  EXPECT_TRUE(ads_sdk::MediationService::ageRestricted());
  EXPECT_FALSE(ads_sdk::MediationService::userConsent());
  EXPECT_EQ(ads_sdk::MediationService::testDevices(), std::vector<std::string>{AdsManager::GetAdvertisingID()});
  // The settings checked above were passed within the call itself; the service has not answered
  // yet.
  EXPECT_FALSE(rig.applovin->isInitialized);
  StepSeconds(1);
  EXPECT_TRUE(rig.applovin->isInitialized);
  EXPECT_EQ(rig.applovin->interstitial.id, "max-inter");
}

TEST_F(AdNetworkAppLovinTest, RemovedAdsLoadOnlyRewardedAds) {
  // Stored before the start, because the first loads begin as soon as the service is ready.
  PlayerPrefs::SetInt("RemoveAds", 1);
  Rig rig = StartedMediation();
  EXPECT_FALSE(rig.applovin->bannerCreated);
  EXPECT_TRUE(AdEvents("Applovin", "load", "Interstitial").empty());
  EXPECT_EQ(AdEvents("Applovin", "load", "Rewarded").size(), 1u);
}

}  // namespace
