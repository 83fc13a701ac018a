/*
 * Checks the stored switches and device queries of AdConstants against fresh preferences and
 * platform state. A test writes a PlayerPrefs key or a platform static, calls the query, and reads
 * the effect back through the query, the store or a trace event. The first-query test opens a
 * store on disk, so that its answer can be followed across a close and a reopen. The debug switch
 * is run in both states, since the stored flag decides whether it asks to quit or removes ads.
 */
#include "ads/ad_constants.h"
#include "platform/services/ad_service.h"

#include "ads_fixture.h"
#include "platform/prefs/player_prefs.h"

namespace {

class AdConstantsTest : public AdsTest {};

// One row of the switch table: with the key wiped, query must be false, and once stored is written
// it must equal expected.
struct StoredSwitchCase {
  const char* key;
  int stored;
  bool (*query)();
  bool expected;
};

TEST_F(AdConstantsTest, StoredSwitchesAreOnOnlyForTheValueOne) {
  const StoredSwitchCase cases[] = {
      {"RemoveAds", 1, &AdConstants::AdsRemoved, true},      {"RemoveAds", 2, &AdConstants::AdsRemoved, false},
      {"RemoveAds", 0, &AdConstants::AdsRemoved, false},     {"PrivacyPolicy", 1, &AdConstants::PolicyAccepted, true},
      {"PrivacyPolicy", -1, &AdConstants::PolicyAccepted, false}, {"DevMode", 1, &AdConstants::IsDebugBuild, true},
      {"DevMode", 3, &AdConstants::IsDebugBuild, false},
  };
  for (const auto& c : cases) {
    // Without the wipe, a value left by the row before could answer for this one, and the absent
    // case would be tested only once per key.
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(c.query()) << c.key << " absent";
    PlayerPrefs::SetInt(c.key, c.stored);
    EXPECT_EQ(c.query(), c.expected) << c.key << " = " << c.stored;
  }
  // A flag stored as text (an old or hand-edited store) is not the integer 1.
  PlayerPrefs::SetString("RemoveAds", "1");
  EXPECT_FALSE(AdConstants::AdsRemoved());
}

TEST_F(AdConstantsTest, AcceptPolicyIsSeenByTheNextRead) {
  EXPECT_FALSE(AdConstants::PolicyAccepted());
  AdConstants::AcceptPolicy();
  EXPECT_TRUE(AdConstants::PolicyAccepted());
  // The last write traced for this key must carry the integer 1, the one value that the query
  // accepts.
  EXPECT_EQ(Trace("prefs", "key", "PrivacyPolicy").back()["value"], 1);
}

TEST_F(AdConstantsTest, DevelopmentBuildIsDebugWithoutTheStoredFlag) {
  Application::isDebugBuild = true;
  EXPECT_TRUE(AdConstants::IsDebugBuild());
  // The true answer came from the engine's build flag alone, and asking did not store anything.
  EXPECT_FALSE(PlayerPrefs::HasKey("DevMode"));
}

TEST_F(AdConstantsTest, InternetAvailableOnAnyReachability) {
  const std::pair<NetworkReachability, bool> cases[] = {
      {NetworkReachability::NotReachable, false},
      {NetworkReachability::ReachableViaCarrierDataNetwork, true},
      {NetworkReachability::ReachableViaLocalAreaNetwork, true},
  };
  for (const auto& [reachability, expected] : cases) {
    Device::SetInternetReachability(reachability);
    EXPECT_EQ(AdConstants::InternetAvailable(), expected) << static_cast<int>(reachability);
  }
}

TEST_F(AdConstantsTest, ShowAppOpenAfterwardsIsFalseOnlyOnTheFirstQueryOfAnInstall) {
  // The answer has to outlive Close and Open, so this test needs a file; TempDir is emptied at its
  // first use, which makes the first Open a new install.
  const std::string store = TempDir() + "/prefs.db";
  ASSERT_TRUE(PlayerPrefs::Open(store));
  EXPECT_FALSE(AdConstants::ShowAppOpenAfterwards());
  EXPECT_TRUE(AdConstants::ShowAppOpenAfterwards());
  EXPECT_TRUE(AdConstants::ShowAppOpenAfterwards());
  PlayerPrefs::Close();

  ASSERT_TRUE(PlayerPrefs::Open(store));  // the next run of the app
  EXPECT_TRUE(AdConstants::ShowAppOpenAfterwards());
  PlayerPrefs::Close();
}

TEST_F(AdConstantsTest, DebugSwitchOutsideDebugModeTurnsItOnAndQuits) {
  AdConstants::SwitchToDebugMode();

  EXPECT_EQ(PlayerPrefs::GetInt("DevMode"), 1);
  // Outside debug mode the switch leaves RemoveAds alone; it takes a second use, with the flag
  // stored, to remove ads.
  EXPECT_FALSE(AdConstants::AdsRemoved());
  ASSERT_EQ(Trace("toast").size(), 1u);
  EXPECT_EQ(Trace("toast")[0]["text"], "Debug Mode Enabled");
  EXPECT_EQ(Trace("toast")[0]["long"], false);
  EXPECT_TRUE(Application::quitRequested());
  EXPECT_TRUE(AdConstants::IsDebugBuild());  // what the next start reads
}

TEST_F(AdConstantsTest, DebugSwitchInDebugModeRemovesAdsAndKeepsRunning) {
  // The stored flag sends the same call down its other branch.
  PlayerPrefs::SetInt("DevMode", 1);
  AdConstants::SwitchToDebugMode();

  EXPECT_TRUE(AdConstants::AdsRemoved());
  ASSERT_EQ(Trace("toast").size(), 1u);
  EXPECT_EQ(Trace("toast")[0]["text"], "Ads Removed");
  EXPECT_FALSE(Application::quitRequested());
}

TEST_F(AdConstantsTest, TestIdsPerFormat) {
  using ads_sdk::AdService;
  // Banner and MREC share one id, while RewardedInt and a value outside the enum, here 42, give an
  // empty string.
  const std::pair<AdFormat, std::string> cases[] = {
      {AdFormat::Banner, AdService::kTestBannerId},       {AdFormat::MREC, AdService::kTestBannerId},
      {AdFormat::Interstitial, AdService::kTestInterstitialId}, {AdFormat::Rewarded, AdService::kTestRewardedId},
      {AdFormat::AppOpen, AdService::kTestAppOpenId},     {AdFormat::NativeAd, AdService::kTestNativeId},
      {AdFormat::RewardedInt, ""},                        {static_cast<AdFormat>(42), ""},
  };
  for (const auto& [format, id] : cases) EXPECT_EQ(AdConstants::GetAdmobTestID(format), id) << static_cast<int>(format);
}

}  // namespace
