// The policy, no-internet and ad test screens, built as the game builds them.
#include "ads/app_open_adapter.h"
#include "ads/ads_operations.h"
#include "ads/no_internet_popup.h"
#include "ads/splash_popup.h"
#include "ads/test_ads.h"
#include "ads_fixture.h"
#include "content/ad_test_scene.h"
#include "content/scene_paths.h"
#include "content/splash_scene.h"
#include "frontend/frontend_operations.h"
#include "platform/audio/audio_source.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/full_screen_ad.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace {

// Splash and ad test scenes come from the game's own builders, so the object paths used below are
// the real ones. Menu and mode selection are stubs with a single object, enough to be loaded and
// recognised by name.
class ScreensTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    RegisterAdsOperations();
    RegisterFrontendOperations();
    SceneManager::AddToBuild(paths::kSplash, BuildSplash);
    SceneManager::AddToBuild(paths::kMainMenu, [](Scene& scene) { scene.CreateObject("MenuScreen"); });
    SceneManager::AddToBuild(paths::kModeSelection, [](Scene& scene) { scene.CreateObject("ModeScreen"); });
    SceneManager::AddToBuild(paths::kAdTest, BuildAdTest);
  }

  static AdsManager* Ads() { return SceneManager::ActiveService<AdsManager>(); }

  // Two frames are run after the request so that the new scene is in place before a test looks for
  // its objects.
  void Load(const std::string& scene) {
    SceneManager::LoadScene(scene);
    Step(2);
  }

  // Returns false for a missing or hidden button, so ASSERT_TRUE(Press(...)) also proves that the
  // player could see it. The checks run left to right, which keeps the null object from being
  // used.
  bool Press(const std::string& path) {
    GameObject* object = GameObject::Find(path);
    return object != nullptr && object->activeInHierarchy() && object->GetComponent<Button>()->Press();
  }

  // Whether anything has asked either ad service or the remote configuration for anything.
  static bool AdServicesTouched() {
    // Any one sign is enough: a load on either network, a configuration request, analytics
    // started, or the ad service's object in a scene.
    return ads_sdk::AdService::loadsStarted() > 0 || ads_sdk::MediationService::loadsStarted() > 0 ||
           ads_sdk::RemoteConfig::lastStatus() != ads_sdk::ConfigRequestStatus::None || GameAnalytics::IsInitialized() ||
           GameObject::Find("AdService") != nullptr;
  }
};

TEST_F(ScreensTest, FirstRunAsksForThePolicyAndTouchesNoAdServiceBeforeAccept) {
  Load(paths::kSplash);
  EXPECT_TRUE(GameObject::Find("Canvas/PolicyPanel")->activeInHierarchy());
  // A long wait with the panel unanswered: neither the passing of time nor the loading sequence
  // may stand in for the player's consent.
  StepSeconds(20);
  EXPECT_FALSE(AdServicesTouched());
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), paths::kSplash);

  ASSERT_TRUE(Press(paths::kPolicyAcceptButton));
  // This stored 1 is what later starts read; the next test sets it beforehand to skip the panel.
  EXPECT_EQ(PlayerPrefs::GetInt("PrivacyPolicy", 0), 1);
  EXPECT_FALSE(GameObject::Find("Canvas/PolicyPanel")->activeInHierarchy());
  StepSeconds(4);
  EXPECT_TRUE(AdServicesTouched());
  // The app-open ad that greets the start holds the game while it is up; the menu follows it.
  const bool appOpenUp = FullScreenAd::IsShowing();
  // Current() is read just when an ad is up. The wait then covers the ad's whole showing time plus
  // 2 s for the menu to load; without an ad, 2 s are enough.
  StepSeconds(appOpenUp ? 2 + FullScreenAd::Current()->showSeconds : 2);
  EXPECT_FALSE(FullScreenAd::IsShowing());
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), paths::kMainMenu);
}

TEST_F(ScreensTest, AcceptedPolicyStartsTheAdsAtOnceWithoutThePanel) {
  PlayerPrefs::SetInt("PrivacyPolicy", 1);
  Load(paths::kSplash);
  // A single event with the value false means the panel was switched off once and not switched on
  // in between, which a look at its final state could not show.
  EXPECT_TRUE(Trace("active", "object", "Canvas/PolicyPanel").size() == 1u);  // only hidden
  EXPECT_EQ(Trace("active", "object", "Canvas/PolicyPanel")[0]["value"], false);
  EXPECT_TRUE(GameAnalytics::IsInitialized());
  StepSeconds(3);
  EXPECT_TRUE(AdServicesTouched());
}

TEST_F(ScreensTest, ReadingThePolicyOpensItAndHoldsTheAppOpenBack) {
  Load(paths::kSplash);
  ASSERT_TRUE(Press(paths::kPolicyReadButton));
  ASSERT_EQ(Trace("url").size(), 1u);
  EXPECT_EQ(Trace("url")[0]["address"], Ads()->PrivacyPolicy);
  ASSERT_EQ(Trace("toast").size(), 1u) << "the player is told the page opened outside the game";
  EXPECT_EQ(Trace("toast")[0]["text"], "The page opened in your browser.");
  // No frame runs between the press and this line, so both sides use the same clock reading: the
  // timer is set 5 s ahead of the press.
  EXPECT_FLOAT_EQ(Ads()->AppOpenTimer, static_cast<float>(Time::time) + 5);
  EXPECT_FALSE(AdServicesTouched());
}

TEST_F(ScreensTest, AppOpenOnLoadingIsArmedFromTheSecondRunOn) {
  Load(paths::kSplash);
  // The pointer is kept over two more scene loads, so the adapter has to outlive the splash scene.
  // Loading the splash scene again stands for the second run.
  AdNetworkAdmob* admob = Ads()->Admob.get();
  EXPECT_FALSE(admob->showAppOpenOnLoad);  // the very first query
  Load(paths::kSplash);
  EXPECT_TRUE(admob->showAppOpenOnLoad);
  Load(paths::kModeSelection);  // the splash scene's AppOpenAdapter went with it
  EXPECT_FALSE(admob->showAppOpenOnLoad);
}

// ---- no-internet panel ----

class NoInternetTest : public ScreensTest {
 protected:
  // Looked up anew at each call, because the tests load scenes between their checks.
  GameObject* Panel() const { return GameObject::Find(paths::kNoInternetPanel); }
};

TEST_F(NoInternetTest, OfflineSceneChangeInTheFirstThreeSecondsShowsNothing) {
  Device::SetNetwork(false);
  // Two seconds plus the two frames of Load stay below the three second limit; the next test waits
  // ten to be past it.
  StepSeconds(2);
  Load(paths::kAdTest);
  EXPECT_FALSE(Panel()->activeInHierarchy());
}

TEST_F(NoInternetTest, OfflineSceneChangeLaterCoversTheScreenAndStopsTimeAudioAndBanners) {
  Device::SetNetwork(false);
  StepSeconds(10);
  Load(paths::kAdTest);
  EXPECT_TRUE(Panel()->activeInHierarchy());
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(AudioSource::globalPause());
  EXPECT_FALSE(Trace("ad", "op", "hide").empty());  // the banners are hidden

  // The retry is checked without stepping a frame, so it has to act at once even though the time
  // scale is 0. Offline it leaves the panel up; once the network is back, the same button closes
  // it and restores both time and audio.
  ASSERT_TRUE(Press(paths::kNoInternetRetryButton));  // still offline, on an English phone
  ASSERT_EQ(Trace("toast").size(), 1u);
  EXPECT_EQ(Trace("toast")[0]["text"], "No Internet Connection!");
  EXPECT_EQ(Trace("toast")[0]["long"], false);
  EXPECT_TRUE(Panel()->activeInHierarchy());

  Device::SetNetwork(true);
  ASSERT_TRUE(Press(paths::kNoInternetRetryButton));
  EXPECT_FALSE(Panel()->activeInHierarchy());
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(AudioSource::globalPause());
}

TEST_F(NoInternetTest, OtherLanguagesGetTheWifiPickerOrTheToastWhenThereIsNone) {
  Device::SetNetwork(false);
  StepSeconds(10);
  Load(paths::kAdTest);
  Device::SetSystemLanguage("German");
  // The picker replaces the toast here, and the panel's language choice is read at the press,
  // after the scene was loaded. With the picker unavailable, the second press falls back to the
  // toast.
  Press(paths::kNoInternetRetryButton);
  EXPECT_EQ(Trace("wifi").size(), 1u);
  EXPECT_TRUE(Trace("toast").empty());
  WifiPicker::SetAvailable(false);
  Press(paths::kNoInternetRetryButton);
  EXPECT_EQ(Trace("toast").size(), 1u);
  Device::SetSystemLanguage("English");
}

TEST_F(NoInternetTest, NeitherDebugModeNorTheSwitchOffShowThePanel) {
  Device::SetNetwork(false);
  StepSeconds(10);
  PlayerPrefs::SetInt("DevMode", 1);
  Load(paths::kAdTest);
  EXPECT_FALSE(Panel()->activeInHierarchy());
  // Debug mode is switched off again so that the second load tests the setting alone. Loading the
  // same scene once more still counts as a scene change.
  PlayerPrefs::SetInt("DevMode", 0);
  Ads()->Settings().ShowInternetPopup = false;
  Load(paths::kAdTest);
  EXPECT_FALSE(Panel()->activeInHierarchy());
}

// ---- ad test panel ----

TEST_F(ScreensTest, TestPanelCountsEveryGrantedReward) {
  PlayerPrefs::SetInt("PrivacyPolicy", 1);
  Load(paths::kAdTest);
  StepSeconds(4);  // the primary network is up
  ASSERT_TRUE(Press("Canvas/TestAds/TestRewarded"));
  StepSeconds(20);
  // Found after the first ad and kept, since no scene is loaded from here on. The counter goes to
  // 1 with the rewarded ad, to 2 with TestInter2, whose interstitial grants a reward too, and
  // stays at 2 after the plain one.
  auto* test = GameObject::Find("Canvas/TestAds")->GetComponent<TestAds>();
  EXPECT_EQ(test->counter, 1);
  EXPECT_EQ(test->RewardCounter->text(), "1");
  ASSERT_TRUE(Press("Canvas/TestAds/TestInter2"));
  StepSeconds(20);
  EXPECT_EQ(test->counter, 2);
  ASSERT_TRUE(Press("Canvas/TestAds/TestInter"));  // a plain interstitial grants nothing
  StepSeconds(20);
  EXPECT_EQ(test->counter, 2);
  EXPECT_FALSE(Trace("ad", "placement", "Counter Incremented").empty());
}

}  // namespace
