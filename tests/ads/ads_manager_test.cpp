/*
 * Drives the rules of AdsManager with adapter doubles in place of the networks: which network is
 * asked first, how ads are paced, who receives a pending reward and how banners change over. A
 * test scripts what the doubles have ready, calls the manager as the game would, and reads the
 * doubles' counters, the manager's fields or the trace. No ad opens or closes here, so a test
 * calls InvokeReward where a close would, and Resume where the app would come back to the front.
 * Waits are stepped just past the limits they test, 5 s of app-open quiet time and 10 s between
 * interstitials.
 */
#include "ads/ad_constants.h"
#include "ads/ads_manager.h"

#include <thread>

#include "ads_fixture.h"
#include "platform/prefs/player_prefs.h"

namespace {

// A manager whose sequences and start have run, with the dispatcher draining.
class AdsManagerTest : public AdsTest {
 protected:
  void SetUp() override {
    // Has to come first: it resets the dispatcher, which would undo the Initialize on the next
    // line.
    AdsTest::SetUp();
    ThreadDispatcher::Initialize();
    rig = MakeAds();
    ads = rig.manager;
    admob = rig.admob;
    applovin = rig.applovin;
    Step();
  }

  // Pauses and resumes with no frame in between. What the resume queues on the dispatcher runs at
  // the next Step, so a test can look at the state before and after it.
  void Resume() {
    Application::SetPaused(true);
    Application::SetPaused(false);
  }

  // Shows on both networks together, for tests where it does not matter which one was chosen.
  int Interstitials() const { return admob->script.interstitialShows + applovin->script.interstitialShows; }

  AdsRig rig;
  AdsManager* ads = nullptr;
  FakeAdmob* admob = nullptr;
  FakeAppLovin* applovin = nullptr;
};

// ---- interstitial and app-open counting ----

TEST_F(AdsManagerTest, EveryFourthInterstitialArmsAnAppOpenForTheNextResume) {
  admob->script.interstitialReady = true;
  for (int shown = 1; shown <= 3; ++shown) {
    ads->ShowInterstitial("GamePause");
    EXPECT_EQ(Interstitials(), shown);
    EXPECT_EQ(ads->InterstitialCount, shown);
    EXPECT_FALSE(ads->ReadyForAppOpen);
    // Each of the first three shows starts the quiet time anew, so the resume after it does not
    // bring an app-open ad.
    EXPECT_FLOAT_EQ(ads->AppOpenTimer, static_cast<float>(Time::time) + 5);
    // Past the 10 s delay, so that the pacing does not swallow the next show.
    StepSeconds(11);
  }
  ads->ShowInterstitial("GamePause");
  EXPECT_EQ(Interstitials(), 4);
  // The fourth show takes the count from 3 back to 0. It also zeroes the timer where the others
  // set it 5 s ahead, since a running quiet time would block the very ad it has just armed.
  EXPECT_EQ(ads->InterstitialCount, 0);
  EXPECT_TRUE(ads->ReadyForAppOpen);
  EXPECT_EQ(ads->AppOpenTimer, 0);

  Resume();  // the full-screen ad paused the app and hands it back
  // The resume itself spends the flag, before the queued show has run, so a second resume cannot
  // queue another ad.
  EXPECT_FALSE(ads->ReadyForAppOpen);
  EXPECT_EQ(admob->appOpenShows, 0);  // queued on the dispatcher
  Step();
  EXPECT_EQ(admob->appOpenShows, 1);

  Resume();  // not armed any more: this resume asks for nothing
  Step();
  EXPECT_EQ(admob->appOpenShows, 1);
}

TEST_F(AdsManagerTest, SecondInterstitialWithinTheDelayShowsNothing) {
  admob->script.interstitialReady = true;
  ads->ShowInterstitial("GamePause");
  StepSeconds(5);
  ads->ShowInterstitial("_PlayerDied");
  EXPECT_EQ(Interstitials(), 1);
  // A refused call is not counted, so repeated requests inside the delay do not bring the app-open
  // ad nearer.
  EXPECT_EQ(ads->InterstitialCount, 1);

  // 5 s and 5.1 s make 10.1 s since the first show. That is enough only because the refused call
  // did not restart the delay.
  StepSeconds(5.1);
  ads->ShowInterstitial("_PlayerDied");
  EXPECT_EQ(Interstitials(), 2);
}

TEST_F(AdsManagerTest, InterstitialPrefersMediationAndLetsTheOtherStartALoad) {
  // What each network has ready, and the shows expected of each; when both have an ad, mediation
  // alone shows it.
  const struct {
    bool mediation, primary;
    int mediationShows, primaryShows;
  } cases[] = {{true, true, 1, 0}, {false, true, 0, 1}, {true, false, 1, 0}, {false, false, 0, 0}};
  for (const auto& c : cases) {
    applovin->script = {};
    admob->script = {};
    applovin->script.interstitialReady = c.mediation;
    admob->script.interstitialReady = c.primary;
    // The show of the row before started the pacing delay, which would refuse this one.
    ads->ResetInterstitialTime();
    ads->ShowInterstitial("CloseAbilityPopUp");
    EXPECT_EQ(applovin->script.interstitialShows, c.mediationShows) << c.mediation << c.primary;
    EXPECT_EQ(admob->script.interstitialShows, c.primaryShows) << c.mediation << c.primary;
  }
}

TEST_F(AdsManagerTest, NoInterstitialAvailableChangesNothing) {
  ads->ShowInterstitial("GamePause");
  // Timers and count move only when an ad is shown, so a miss does not delay the next attempt.
  EXPECT_EQ(ads->InterstitialTimer, 0);
  EXPECT_EQ(ads->InterstitialCount, 0);
  EXPECT_EQ(ads->AppOpenTimer, 0);
}

TEST_F(AdsManagerTest, PlainInterstitialDropsAPendingRewardAndTheRewardedOverloadGrantsOnClose) {
  admob->script.interstitialReady = true;
  int rewards = 0;
  // A reward left over from an earlier request. The plain interstitial must drop it, or closing
  // that ad would grant a reward it was not shown for.
  ads->OnRewardComplete = [&] { ++rewards; };
  ads->ShowInterstitial("GamePause");
  EXPECT_EQ(ads->InterstitialType(), AdFormat::Interstitial);
  ads->InvokeReward();  // the interstitial closes
  EXPECT_EQ(rewards, 0);

  StepSeconds(2);  // inside the pacing delay: the rewarded overload clears it
  ads->ShowInterstitial([&] { ++rewards; }, "FreeCoins");
  EXPECT_EQ(Interstitials(), 2);
  EXPECT_EQ(ads->InterstitialType(), AdFormat::RewardedInt);
  EXPECT_EQ(AnalyticsManager::PlacementName(), "FreeCoins");
  ads->InvokeReward();
  EXPECT_EQ(rewards, 1);
}

// ---- rewarded ----

TEST_F(AdsManagerTest, RewardedWithoutRewardedAdFallsBackToAnInterstitialDespitePacing) {
  admob->script.interstitialReady = true;
  ads->ShowInterstitial("GamePause");
  // Still inside the 10 s delay, where a plain interstitial would be refused; the one that stands
  // in for a rewarded ad is not.
  StepSeconds(3);

  int rewards = 0;
  ads->ShowRewarded([&] { ++rewards; }, "RevivePlayer");
  EXPECT_EQ(Interstitials(), 2);
  EXPECT_EQ(ads->InterstitialCount, 2);
  EXPECT_EQ(ads->RewardedCount, 0);
  EXPECT_EQ(rewards, 0);  // granted when it closes

  ads->InvokeReward();
  // The first call has used up the callback, so this one finds nothing to run and the reward stays
  // at 1.
  ads->InvokeReward();
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdsManagerTest, RewardedPrefersMediationThenPrimary) {
  const struct {
    bool mediation, primary;
    int mediationShows, primaryShows;
  } cases[] = {{true, true, 1, 0}, {false, true, 0, 1}, {true, false, 1, 0}};
  for (const auto& c : cases) {
    applovin->script = {};
    admob->script = {};
    // Put back for each row, so that every row expects 1 and no running total comes near the
    // fourth ad.
    ads->RewardedCount = 0;
    applovin->script.rewardedReady = c.mediation;
    admob->script.rewardedReady = c.primary;
    ads->ShowRewarded([] {}, "FreeCoins");
    EXPECT_EQ(applovin->script.rewardedShows, c.mediationShows);
    EXPECT_EQ(admob->script.rewardedShows, c.primaryShows);
    EXPECT_EQ(ads->RewardedCount, 1);
    // A rewarded ad starts the interstitial delay as well, so no plain interstitial follows it for
    // 10 s.
    EXPECT_FLOAT_EQ(ads->InterstitialTimer, static_cast<float>(Time::time) + 10);
    EXPECT_EQ(Interstitials(), 0);
  }
}

TEST_F(AdsManagerTest, RewardedWithNothingAvailableKeepsTheCallbackPending) {
  int rewards = 0;
  ads->ShowRewarded([&] { ++rewards; }, "FreeCoins");
  // Online but with no ad ready, the request still leaves its callback in place, unlike a request
  // made offline.
  EXPECT_TRUE(static_cast<bool>(ads->OnRewardComplete));
  EXPECT_EQ(applovin->script.loadRequests, 1);  // each network starts a rewarded load
  EXPECT_EQ(admob->script.loadRequests, 1);
  ads->InvokeReward();  // a late close of an earlier ad hands it over
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdsManagerTest, RewardedOfflineShowsTheToastAndNothingElse) {
  // Being offline outweighs the ads that are ready: the request ends at the toast, its callback is
  // not kept, and placement, count and timer stay as they were.
  Device::SetNetwork(false);
  admob->script.rewardedReady = true;
  admob->script.interstitialReady = true;
  int rewards = 0;
  ads->ShowRewarded([&] { ++rewards; }, "FreeCoins");
  ads->InvokeReward();

  ASSERT_EQ(Trace("toast").size(), 1u);
  EXPECT_EQ(Trace("toast")[0]["text"], "Sorry, No Internet Connection!");
  EXPECT_EQ(Trace("toast")[0]["long"], true);
  EXPECT_EQ(rewards, 0);
  EXPECT_FALSE(static_cast<bool>(ads->OnRewardComplete));
  EXPECT_EQ(admob->script.rewardedShows + Interstitials(), 0);
  EXPECT_EQ(ads->InterstitialTimer, 0);
  EXPECT_EQ(ads->RewardedCount, 0);
  EXPECT_EQ(AnalyticsManager::PlacementName(), "");
}

TEST_F(AdsManagerTest, RewardThatAsksForTheNextRewardedAdKeepsItsNewCallback) {
  admob->script.rewardedReady = true;
  int first = 0;
  int second = 0;
  ads->ShowRewarded(
      [&] {
        // The reward asks for the next ad while InvokeReward is still running it. The stored
        // callback must therefore be taken out before the call; clearing it afterwards would wipe
        // the new one.
        ++first;
        ads->ShowRewarded([&] { ++second; }, "FreeCoins");
      },
      "FreeCoins");
  ads->InvokeReward();
  EXPECT_EQ(first, 1);
  ASSERT_TRUE(static_cast<bool>(ads->OnRewardComplete));
  ads->InvokeReward();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(AdsManagerTest, EveryFourthRewardedAdArmsAnAppOpen) {
  admob->script.rewardedReady = true;
  // No steps are needed between these calls, because the interstitial delay does not hold rewarded
  // ads back.
  for (int i = 0; i < 3; ++i) ads->ShowRewarded([] {}, "FreeCoins");
  EXPECT_FALSE(ads->ReadyForAppOpen);
  ads->ShowRewarded([] {}, "FreeCoins");
  EXPECT_TRUE(ads->ReadyForAppOpen);
  EXPECT_EQ(ads->RewardedCount, 0);
}

// ---- removed ads (the debug gesture in debug mode) ----

TEST_F(AdsManagerTest, RemovedAdsStopEverythingButRewardedAds) {
  PlayerPrefs::SetInt("RemoveAds", 1);
  admob->script.interstitialReady = true;
  admob->script.rewardedReady = false;
  int rewards = 0;

  ads->ShowBanner();
  ads->ShowMREC();
  ads->ShowInterstitial("GamePause");
  ads->ShowRewarded([&] { ++rewards; }, "FreeCoins");  // falls back to an interstitial: blocked too
  // Gets past the 5 s quiet time, so that only the stored switch can be what stops the app-open
  // ad.
  StepSeconds(6);
  ads->ShowAppOpen();
  EXPECT_EQ(admob->bannerShows + admob->mrecShows + admob->appOpenShows + Interstitials(), 0);

  admob->script.rewardedReady = true;
  ads->ShowRewarded([&] { ++rewards; }, "FreeCoins");
  EXPECT_EQ(admob->script.rewardedShows, 1);
}

// ---- app-open ----

TEST_F(AdsManagerTest, AppOpenWaitsOutTheQuietTimeAndIsNeverShownToFamilies) {
  ads->ExtendAppOpenTime();
  ads->ShowAppOpen();
  EXPECT_EQ(admob->appOpenShows, 0);
  StepSeconds(5.1);
  ads->ShowAppOpen();
  EXPECT_EQ(admob->appOpenShows, 1);
  // Showing an app-open ad starts a quiet time of its own, so two resumes close together do not
  // bring two ads.
  EXPECT_FLOAT_EQ(ads->AppOpenTimer, static_cast<float>(Time::time) + 5);

  // The quiet time has run out again, so the family flag alone keeps the count at 1.
  StepSeconds(6);
  ads->IsForFamily = true;
  ads->ShowAppOpen();
  EXPECT_EQ(admob->appOpenShows, 1);
}

TEST_F(AdsManagerTest, ForegroundNotificationFromAnotherThreadShowsTheAppOpenAtTheEndOfTheNextFrame) {
  // The notification arrives off the game thread, so the manager may only queue the show. The join
  // comes before the first check, which proves that the call has returned with nothing shown; the
  // next Step drains the queue on the game thread.
  std::thread sdk([this] {
    ads->OnAppStateChanged(0);  // background: nothing
    ads->OnAppStateChanged(1);
  });
  sdk.join();
  EXPECT_EQ(admob->appOpenShows, 0);
  Step();
  EXPECT_EQ(admob->appOpenShows, 1);
  Step();
  EXPECT_EQ(admob->appOpenShows, 1);
}

TEST_F(AdsManagerTest, AutoShowSetsThePrimaryFlag) {
  ads->SetAppOpenAutoShow(true);
  EXPECT_TRUE(admob->showAppOpenOnLoad);
}

// ---- banners and MREC ----

TEST_F(AdsManagerTest, BannerGoesToTheLoadedMediationBannerElseToThePrimary) {
  // The mediation banner takes the request only once it is loaded; in the other three rows the
  // primary fills in. A banner not yet created is ordered at the same time, giving one creation,
  // while one that is still loading is not ordered twice.
  const struct {
    const char* name;
    bool initialized, created, loaded;
    int primaryShows, creations;
    bool mediationShowing;
  } cases[] = {
      {"loaded mediation banner", true, true, true, 0, 0, true},
      {"created, still loading", true, true, false, 1, 0, false},
      {"initialised, not created", true, false, false, 1, 1, false},
      {"mediation not initialised", false, false, false, 1, 0, false},
  };
  for (const auto& c : cases) {
    admob->bannerShows = 0;
    applovin->bannerCreations = 0;
    applovin->isInitialized = c.initialized;
    applovin->bannerCreated = c.created;
    applovin->bannerLoaded = c.loaded;
    applovin->bannerStatus = false;
    ads->ShowBanner();
    EXPECT_EQ(admob->bannerShows, c.primaryShows) << c.name;
    EXPECT_EQ(applovin->bannerCreations, c.creations) << c.name;
    EXPECT_EQ(applovin->bannerStatus, c.mediationShowing) << c.name;
  }
}

TEST_F(AdsManagerTest, RepositionBannerRebuildsBothBannersOnlyWhenSomethingChanges) {
  applovin->isInitialized = true;
  // Brings up both sides: the primary shows, and the mediation double marks its banner as created.
  ads->ShowBanner();
  ASSERT_TRUE(applovin->bannerCreated);
  ASSERT_TRUE(admob->banner.status);

  // The same place and width change nothing, so running banners are not torn down.
  ads->RepositionBanner(ads->BannerPos, ads->BannerSize);
  EXPECT_TRUE(applovin->bannerCreated);
  EXPECT_TRUE(admob->banner.status);

  // A banner is not moved: the new place is stored and both banners are dropped, to be built again
  // by the next ShowBanner.
  ads->RepositionBanner(AdPosition::Top, ads->BannerSize);
  EXPECT_EQ(ads->BannerPos, AdPosition::Top);
  EXPECT_EQ(ads->MaxBannerPos(), 1);
  EXPECT_FALSE(applovin->bannerCreated);
  EXPECT_FALSE(admob->banner.status);

  ads->ShowBanner();  // made anew at the new place
  EXPECT_EQ(applovin->bannerCreations, 2);
  EXPECT_EQ(admob->bannerShows, 2);

  // A new width is enough to drop the banner, even at the same place.
  ads->RepositionBanner(AdPosition::Top, BannerWidth::Half);
  EXPECT_EQ(ads->BannerSize, BannerWidth::Half);
  EXPECT_FALSE(applovin->bannerCreated);
}

TEST_F(AdsManagerTest, RepositionMrecDestroysItOnlyForANewPlace) {
  ads->ShowMREC();
  ads->RepositionMREC(ads->MrecPos);
  EXPECT_TRUE(admob->mrec.status);
  ads->RepositionMREC(AdPosition::Center);
  EXPECT_EQ(ads->MrecPos, AdPosition::Center);
  EXPECT_FALSE(admob->mrec.status);
}

TEST_F(AdsManagerTest, HideAllBannersRemembersWhatWasShowingAndResumeShowsOnlyThat) {
  applovin->isInitialized = true;
  // The mediation side is started but shows nothing, so a resume that simply showed everything
  // would be caught.
  applovin->bannerStatus = false;
  admob->banner.status = true;
  admob->mrec.status = true;

  ads->HideAllBanners();
  // Each banner's state is saved before it is hidden; read afterwards, every one would be false
  // and the resume would bring nothing back.
  EXPECT_FALSE(applovin->bannerWasActive);
  EXPECT_TRUE(admob->banner.wasActive);
  EXPECT_TRUE(admob->mrec.wasActive);
  EXPECT_FALSE(admob->banner.status || admob->mrec.status || applovin->bannerStatus);

  ads->ResumeAllBanners();
  EXPECT_EQ(admob->bannerShows, 1);
  EXPECT_EQ(admob->mrecShows, 1);
  EXPECT_FALSE(applovin->bannerStatus);
}

TEST_F(AdsManagerTest, DestroyBannerKeepsTheMediationBannerForLater) {
  applovin->isInitialized = true;
  applovin->bannerCreated = true;
  applovin->bannerLoaded = true;
  applovin->bannerStatus = true;
  ads->DestroyBanner();
  EXPECT_FALSE(applovin->bannerStatus);
  // Only hidden, so it can be shown again without a new creation; RepositionBanner is the call
  // that drops it.
  EXPECT_TRUE(applovin->bannerCreated);
}

// ---- queries ----

TEST_F(AdsManagerTest, QueriesAskBothNetworksWithoutStartingLoads) {
  EXPECT_FALSE(ads->HasInterstitial());
  EXPECT_FALSE(ads->HasRewarded());
  EXPECT_FALSE(ads->HasAnyRewarded());
  admob->script.interstitialReady = true;
  EXPECT_TRUE(ads->HasInterstitial());
  // One ready interstitial is enough here, because a rewarded request can fall back to it;
  // HasRewarded counts rewarded ads alone.
  EXPECT_TRUE(ads->HasAnyRewarded());
  EXPECT_FALSE(ads->HasRewarded());
  ads->ExtendInterstitialTime();
  // The interstitial is still loaded, but the query also minds the pacing and answers no until the
  // delay is over.
  EXPECT_FALSE(ads->HasInterstitial());
  EXPECT_FALSE(ads->ReadyForNextInterstitial());
  applovin->script.rewardedReady = true;
  EXPECT_TRUE(ads->HasRewarded());
  // The doubles count a query only if it asked for a load and found nothing, so 0 after all these
  // misses means that none of them asked.
  EXPECT_EQ(admob->script.loadRequests + applovin->script.loadRequests, 0);
}

TEST_F(AdsManagerTest, MediationBannerPositionFollowsTheTable) {
  // Position value to mediation code. The value 9, beyond the others listed, gets 7, the same code
  // as position 1.
  const std::pair<int, int> cases[] = {{0, 1}, {1, 7}, {2, 0}, {3, 2}, {4, 6}, {5, 8}, {6, 3}, {9, 7}};
  for (const auto& [position, code] : cases) {
    ads->BannerPos = static_cast<AdPosition>(position);
    EXPECT_EQ(ads->MaxBannerPos(), code) << position;
  }
}

TEST_F(AdsManagerTest, OutsideLinks) {
  StepSeconds(1);
  ads->VisitWebsite();
  // Leaving for the browser starts the quiet time, so an early return does not meet an app-open
  // ad.
  EXPECT_FLOAT_EQ(ads->AppOpenTimer, static_cast<float>(Time::time) + 5);
  ASSERT_EQ(Trace("url").size(), 1u);
  EXPECT_EQ(Trace("url")[0]["address"], "https://orvane.example/brakvold/privacy");
  EXPECT_EQ(ads->RateUsLink(), "https://store.example/apps/details?id=" + Application::identifier);

  ads->PrivacyPolicy.clear();
  ads->VisitWebsite();
  // Still the one address from before: an empty policy link opens nothing and leaves a log line.
  EXPECT_EQ(Trace("url").size(), 1u);
  EXPECT_TRUE(Logged("no PrivacyPolicy"));
}

TEST_F(AdsManagerTest, MissingAdaptersAreSkippedWithAWarning) {
  ads->Admob = nullptr;
  ads->Applovin = nullptr;
  ads->ShowBanner();
  ads->ShowInterstitial("GamePause");
  ads->ShowRewarded([] {}, "FreeCoins");
  ads->HideAllBanners();
  ads->ResumeAllBanners();
  // Makes sure that no quiet time stops ShowAppOpen before it gets to the missing adapter.
  StepSeconds(6);
  ads->ShowAppOpen();
  EXPECT_FALSE(ads->HasAnyRewarded());
  EXPECT_TRUE(Logged("has no Admob adapter"));
}

// ---- trace of the game's calls ----

TEST_F(AdsManagerTest, EveryGameCallWritesOneAdEvent) {
  struct Case {
    const char* name;
    std::function<void(AdsManager&)> call;
    std::vector<Json> expected;  // {op, format, placement}
  };
  const Json none = nullptr;
  // HideAllBanners is the one call that writes two events. The row that falls back expects only
  // the Rewarded request, as the interstitial shown in its place is not traced as a request of its
  // own.
  const Case cases[] = {
      {"ShowBanner", [](AdsManager& a) { a.ShowBanner(); }, {{"request", "Banner", none}}},
      {"HideBanner", [](AdsManager& a) { a.HideBanner(); }, {{"hide", "Banner", none}}},
      {"ShowMREC", [](AdsManager& a) { a.ShowMREC(); }, {{"request", "MREC", none}}},
      {"HideMREC", [](AdsManager& a) { a.HideMREC(); }, {{"hide", "MREC", none}}},
      {"HideAllBanners", [](AdsManager& a) { a.HideAllBanners(); }, {{"hide", "Banner", none}, {"hide", "MREC", none}}},
      {"ShowInterstitial(placement)", [](AdsManager& a) { a.ShowInterstitial("GamePause"); },
       {{"request", "Interstitial", "GamePause"}}},
      {"ShowInterstitial(reward, placement)", [](AdsManager& a) { a.ShowInterstitial([] {}, "FreeCoins"); },
       {{"request", "RewardedInt", "FreeCoins"}}},
      {"ShowInterstitial()", [](AdsManager& a) { a.ShowInterstitial(); }, {{"request", "Interstitial", none}}},
      {"ShowRewarded falling back", [](AdsManager& a) { a.ShowRewarded([] {}, "RevivePlayer"); },
       {{"request", "Rewarded", "RevivePlayer"}}},
      {"ShowAppOpen", [](AdsManager& a) { a.ShowAppOpen(); }, {{"request", "AppOpen", none}}},
  };
  admob->script.interstitialReady = true;
  for (const auto& c : cases) {
    // Starts an empty capture, so that each row is compared with its own events only.
    EventTrace::StartCapture();
    // Earlier rows leave the interstitial delay running and a reward pending; both are cleared so
    // that the rows do not depend on their order.
    ads->ResetInterstitialTime();
    ads->OnRewardComplete = nullptr;
    c.call(*ads);
    const auto events = Trace("ad");
    ASSERT_EQ(events.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < events.size(); ++i) {
      EXPECT_EQ(events[i]["op"], c.expected[i][0]) << c.name;
      EXPECT_EQ(events[i]["format"], c.expected[i][1]) << c.name;
      EXPECT_EQ(events[i]["placement"], c.expected[i][2]) << c.name;
      // A null network marks a call made by the game; events from an adapter carry the network's
      // name, such as Admob.
      EXPECT_TRUE(events[i]["network"].is_null()) << c.name;
    }
  }
}

}  // namespace
