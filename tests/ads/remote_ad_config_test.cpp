// Remote ad configuration: the fetched ads settings and the primary network's ad unit ids, with
// the bad texts a remote console can send.
#include <fstream>

#include "ads/admob_ad_units.h"
#include "ads/fetch_admob_ad_units.h"
#include "ads_fixture.h"
#include "platform/json/json_record.h"
#include "platform/prefs/player_prefs.h"

namespace {

// Tests write a remote file, run a fetch through stepped frames, then compare the manager's
// settings with what PlayerPrefs holds. The rig is made by the first call to Settings() or
// MakeFetch(), so AdmobAdUnitsTest can make a rig of its own without a second manager beside it.
class RemoteAdConfigTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    ThreadDispatcher::Initialize();
  }

  // The text goes out unchecked, so a test can serve broken JSON. The temporary stream closes at
  // the end of its statement, which completes the file before SetSource names it; a second call
  // overwrites the first text.
  void RemoteFile(const std::string& text) {
    const std::string path = TempDir() + "/remote.json";
    std::ofstream(path) << text;
    ads_sdk::RemoteConfig::SetSource(path);
  }

  // A fetch as the start-up sequence starts it, answered.
  void Fetch(FetchAdsRemoteSettings& fetch) {
    fetch.Initialize();
    // The extra 0.1 s takes the clock past the service's answer time, so callers can check results
    // as soon as this returns.
    StepSeconds(ads_sdk::RemoteConfig::fetchSeconds + 0.1);
  }

  // The fetch of an ads manager made on first use, and that manager's settings.
  FetchAdsRemoteSettings* MakeFetch() { return Ads().fetch; }
  AdsRemoteSettings& Settings() { return Ads().manager->Settings(); }

 private:
  const AdsRig& Ads() {
    // A null manager marks a rig not made yet. Later calls return the same rig, which keeps
    // Settings() and MakeFetch() on one manager.
    if (rig_.manager == nullptr) rig_ = MakeAds();
    return rig_;
  }
  AdsRig rig_;
};

TEST_F(RemoteAdConfigTest, FetchedSettingsOverwriteOnlyTheirFieldsAndAreStoredAsFetched) {
  // Must be a copy: Settings() returns the live record, and a reference would change along with
  // the fetch and make the comparison below prove nothing.
  const AdsRemoteSettings before = Settings();
  RemoteFile(R"({"AdsSettings":{"NextInterstitialDelay":30}})");
  Fetch(*MakeFetch());
  const AdsRemoteSettings& after = Settings();
  EXPECT_EQ(after.NextInterstitialDelay, 30);
  AdsRemoteSettings expected = before;
  expected.NextInterstitialDelay = 30;
  EXPECT_EQ(ToJson(after), ToJson(expected));
  // The preference holds the fetched object alone, one field here, while the record in memory is
  // the merge of that field with the earlier values.
  EXPECT_EQ(PlayerPrefs::GetString("AdsSettings_Key"), R"({"NextInterstitialDelay":30})");
}

// One bad remote file as its full text. The warning is a piece of the expected log line, and the
// log is looked at just for the cases that give one.
struct BadSettingsCase {
  const char* file;
  const char* warning;  // null: ignored without a word
};

// Joins the fixture's helpers with GoogleTest's parameter access, so one test body runs once per
// case listed below.
class RemoteSettingsBadInputTest : public RemoteAdConfigTest, public ::testing::WithParamInterface<BadSettingsCase> {};

TEST_P(RemoteSettingsBadInputTest, ChangesNothing) {
  // Taken before the fetch and compared twice afterwards. The preference must still equal the full
  // settings, so a refused text may not replace the stored record, as an accepted one does in the
  // test above.
  const std::string stored = ToJson(Settings());
  RemoteFile(GetParam().file);
  Fetch(*MakeFetch());
  EXPECT_EQ(ToJson(Settings()), stored);
  EXPECT_EQ(PlayerPrefs::GetString("AdsSettings_Key"), stored);
  if (GetParam().warning != nullptr) {
    EXPECT_TRUE(Logged(GetParam().warning)) << GetParam().file;
  }
}

// "{}" and "ab" are both two characters long and are dropped silently; [1,2,3] is longer, gets
// parsed and is refused for not being an object. The fifth case puts the settings inside a string,
// whose content is cut off JSON. In the last case one field of the wrong type is enough to keep
// both fields from being applied.
INSTANTIATE_TEST_SUITE_P(
    Texts, RemoteSettingsBadInputTest,
    ::testing::Values(BadSettingsCase{R"({"AdsSettings":)", "is not valid JSON"},                 // malformed file
                      BadSettingsCase{R"({"AdsSettings":{}})", nullptr},                           // "{}" is too short
                      BadSettingsCase{R"({"AdsSettings":"ab"})", nullptr},                         // too short
                      BadSettingsCase{R"({"AdmobSettings":{}})", nullptr},                         // no such key
                      BadSettingsCase{R"({"AdsSettings":"{\"NextInterstitialDelay\":"})", "not a JSON object"},
                      BadSettingsCase{R"({"AdsSettings":[1,2,3]})", "not a JSON object"},
                      BadSettingsCase{R"({"AdsSettings":{"NextInterstitialDelay":"soon"}})", "has the wrong type"},
                      BadSettingsCase{R"({"AdsSettings":{"ShowRewardedAd":1,"AppOpenAfterXRewarded":3}})",
                                      "has the wrong type"}));

// The second key lacks an "i". Unlike a wrong type, an unknown name does not reject the record: 25
// is applied, and the 5 goes nowhere but is reported.
TEST_F(RemoteAdConfigTest, UnknownFieldsAreNamedAndTheKnownOnesApplied) {
  RemoteFile(R"({"AdsSettings":{"NextInterstitialDelay":25,"NextInterstitalDelay":5}})");
  Fetch(*MakeFetch());
  EXPECT_EQ(Settings().NextInterstitialDelay, 25);
  EXPECT_TRUE(Logged("unknown field \"NextInterstitalDelay\""));
}

TEST_F(RemoteAdConfigTest, FailedFetchChangesNothing) {
  const std::string stored = ToJson(Settings());
  // The file holds a usable value, so an unchanged record can be put down to the missing network
  // and not to the text.
  RemoteFile(R"({"AdsSettings":{"NextInterstitialDelay":30}})");
  Device::SetNetwork(false);
  Fetch(*MakeFetch());
  EXPECT_EQ(PlayerPrefs::GetString("AdsSettings_Key"), stored);
}

TEST_F(RemoteAdConfigTest, DestroyedFetchNoLongerHearsTheService) {
  RemoteFile(R"({"AdsSettings":{"NextInterstitialDelay":30}})");
  FetchAdsRemoteSettings* fetch = MakeFetch();
  fetch->Initialize();
  // Destroyed between the request and its answer. The delay must stay at 10 instead of the served
  // 30, and the empty FetchCompleted() shows that no handler of the destroyed component is left
  // subscribed.
  Destroy(fetch->gameObject());
  StepSeconds(1);
  EXPECT_EQ(Settings().NextInterstitialDelay, 10);
  EXPECT_TRUE(ads_sdk::RemoteConfig::FetchCompleted().empty());
}

// ---- ad unit ids ----

class AdmobAdUnitsTest : public RemoteAdConfigTest {
 protected:
  // Fills the lists with recognisable scene ids before the component is added, so a test can tell
  // a replaced entry from an untouched one. Tests must go through the returned rig: Settings() and
  // MakeFetch() would make another.
  AdsRig MakeUnits() {
    AdsRig rig = MakeAds();
    rig.manager->BannerIDs = {"scene-banner", "fallback-banner"};
    rig.manager->MrecIDs = {"scene-mrec"};
    rig.manager->InterstitialIDs = {"scene-inter"};
    rig.manager->RewardedIDs = {"scene-rewarded"};
    rig.manager->AppOpenIDs = {"scene-appopen"};
    units_ = Make("FetchAdmobAdUnits", rig.manager->transform())->AddComponent<FetchAdmobAdUnits>();
    return rig;
  }
  FetchAdmobAdUnits* units_ = nullptr;
};

TEST_F(AdmobAdUnitsTest, FirstRunStoresTheDefaultsAndPutsThemFirstInEveryList) {
  AdsRig rig = MakeUnits();
  const AdmobAdUnits defaults = AdmobAdUnits::Defaults();
  ASSERT_FALSE(defaults.BannerID.empty());  // the shipped configuration has them
  // Two stages are told apart: by 1.1 s the defaults are stored but the lists are untouched, and
  // by 1.3 s the first entry of each list is replaced. "fallback-banner" at index 1 stays.
  StepSeconds(1.1);
  EXPECT_EQ(PlayerPrefs::GetString("AdmobSettings"), ToJson(defaults));
  EXPECT_EQ(rig.manager->BannerIDs[0], "scene-banner");  // set 0.2 s after the load
  StepSeconds(0.2);
  EXPECT_EQ(rig.manager->BannerIDs, std::vector<std::string>({defaults.BannerID, "fallback-banner"}));
  EXPECT_EQ(rig.manager->MrecIDs[0], defaults.MrecID);
  EXPECT_EQ(rig.manager->InterstitialIDs[0], defaults.InterstitialID);
  EXPECT_EQ(rig.manager->RewardedIDs[0], defaults.RewardedID);
  EXPECT_EQ(rig.manager->AppOpenIDs[0], defaults.AppOpenID);
}

TEST_F(AdmobAdUnitsTest, FetchedRecordReplacesTheWholeRecordFieldsItLacksBecomeEmpty) {
  AdsRig rig = MakeUnits();
  RemoteFile(R"({"AdmobSettings":{"BannerID":"x"}})");
  // Lets the defaults be stored and applied first, so the empty fields below show a replacement. A
  // merge like the one for AdsSettings would have kept the default ids.
  StepSeconds(1.3);
  // The same fetch that brings the ads settings also delivers the AdmobSettings record, and the
  // new ids are in the lists when it returns.
  Fetch(*rig.fetch);
  EXPECT_EQ(PlayerPrefs::GetString("AdmobSettings"),
            R"({"BannerID":"x","MrecID":"","InterstitialID":"","RewardedID":"","AppOpenID":""})");
  EXPECT_EQ(rig.manager->BannerIDs, std::vector<std::string>({"x", "fallback-banner"}));
  EXPECT_EQ(rig.manager->RewardedIDs[0], "");
}

TEST_F(AdmobAdUnitsTest, StoredRecordThatDoesNotParseIsReplacedByTheDefaults) {
  // Stored before MakeUnits, so the component meets the cut off record at its first load.
  PlayerPrefs::SetString("AdmobSettings", R"({"BannerID":)");
  AdsRig rig = MakeUnits();
  StepSeconds(1.3);
  EXPECT_TRUE(Logged("The stored AdmobSettings record cannot be read"));
  EXPECT_EQ(PlayerPrefs::GetString("AdmobSettings"), ToJson(AdmobAdUnits::Defaults()));
  EXPECT_EQ(rig.manager->BannerIDs[0], AdmobAdUnits::Defaults().BannerID);
}

TEST_F(AdmobAdUnitsTest, EmptyOrBadRemoteRecordsAreIgnored) {
  PlayerPrefs::SetString("AdmobSettings", R"({"BannerID":"stored","MrecID":"m","InterstitialID":"i","RewardedID":"r","AppOpenID":"a"})");
  AdsRig rig = MakeUnits();
  StepSeconds(1.3);
  // An empty object and a number where a string belongs must both leave "stored" in place. Taking
  // the empty object as a record would have blanked the ids, as missing fields do above.
  for (const char* text : {R"({"AdmobSettings":{}})", R"({"AdmobSettings":{"BannerID":7}})"}) {
    RemoteFile(text);
    Fetch(*rig.fetch);
    EXPECT_EQ(rig.manager->BannerIDs[0], "stored") << text;
  }
  EXPECT_TRUE(Logged("Remote AdmobSettings cannot be used"));
}

}  // namespace
