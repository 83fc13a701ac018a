/*
 * Checks where the ad settings come from and what is left in player prefs. Values are layered:
 * built-in defaults, then the shipped JSON asset, then the stored text, each overwriting only the
 * fields it names. ResetInstance drops the record in memory but leaves the prefs, so calling it
 * plays the next launch. Records are compared as serialised JSON, which covers all serialised
 * fields in one check.
 */
#include "ads/ads_remote_settings.h"

#include <fstream>

#include "ads_fixture.h"
#include "platform/engine/assets.h"
#include "platform/json/json_record.h"
#include "platform/prefs/player_prefs.h"

namespace {

constexpr const char* kKey = "AdsSettings_Key";

class AdsRemoteSettingsTest : public AdsTest {
 protected:
  // Restores the asset root before the base removes the temporary directory; otherwise later tests
  // in the process would look for assets in a deleted folder.
  void TearDown() override {
    Assets::SetRoot(Assets::SourceTreeRoot());
    AdsTest::TearDown();
  }

  // The values the game ships with, read the way Instance reads them.
  static AdsRemoteSettings Shipped() {
    AdsRemoteSettings shipped;
    // FromJsonOverwrite returns something truthy on failure, so EXPECT_FALSE means the asset was
    // read.
    EXPECT_FALSE(FromJsonOverwrite(std::string_view(*Assets::LoadText("RemoteSettings.json")), shipped));
    return shipped;
  }

  // A null text writes no file, which leaves the new root without the asset.
  void UseAssetText(const char* text) {
    Assets::SetRoot(TempDir());
    if (text != nullptr) std::ofstream(TempDir() + "/RemoteSettings.json") << text;
  }
};

TEST_F(AdsRemoteSettingsTest, FirstLoadStoresTheShippedValuesAndReadsThemBackUnchanged) {
  const std::string shipped = ToJson(Shipped());

  EXPECT_EQ(ToJson(AdsRemoteSettings::Instance()), shipped);
  EXPECT_EQ(PlayerPrefs::GetString(kKey), shipped);
  EXPECT_TRUE(Logged("Loaded RemoteSettings: \n\n" + shipped));

  AdsRemoteSettings::ResetInstance();  // the next run
  EXPECT_EQ(ToJson(AdsRemoteSettings::Instance()), shipped);
  EXPECT_EQ(PlayerPrefs::GetString(kKey), shipped);
}

TEST_F(AdsRemoteSettingsTest, InstanceLoadsOnceAndKeepsOneRecord) {
  AdsRemoteSettings& first = AdsRemoteSettings::Initialize();
  first.NextInterstitialDelay = 99;
  EXPECT_EQ(&AdsRemoteSettings::Instance(), &first);
  EXPECT_EQ(AdsRemoteSettings::Instance().NextInterstitialDelay, 99);
}

TEST_F(AdsRemoteSettingsTest, StoredJsonWithOneFieldChangesOnlyThatField) {
  PlayerPrefs::SetString(kKey, R"({"NextInterstitialDelay":30})");
  AdsRemoteSettings expected = Shipped();
  expected.NextInterstitialDelay = 30;

  EXPECT_EQ(ToJson(AdsRemoteSettings::Instance()), ToJson(expected));
  // The stored text stays partial, so fields it omits still follow the shipped values on later
  // launches.
  EXPECT_EQ(PlayerPrefs::GetString(kKey), R"({"NextInterstitialDelay":30})");  // kept as stored
}

TEST_F(AdsRemoteSettingsTest, UnreadableStoredJsonIsReplacedByTheCurrentValues) {
  // In the third entry ShowAdIcons is valid, yet it must not be applied, because the bad delay
  // rejects the whole text.
  const char* cases[] = {
      "{not json",
      "[1,2,3]",
      R"({"NextInterstitialDelay":"ten","ShowAdIcons":false})",  // one bad field: nothing of it applies
      "",
  };
  const std::string shipped = ToJson(Shipped());
  for (const char* stored : cases) {
    AdsRemoteSettings::ResetInstance();
    PlayerPrefs::SetString(kKey, stored);
    EXPECT_EQ(ToJson(AdsRemoteSettings::Instance()), shipped) << stored;
    EXPECT_EQ(PlayerPrefs::GetString(kKey), shipped) << stored;
  }
  EXPECT_TRUE(Logged("cannot be read"));
}

TEST_F(AdsRemoteSettingsTest, StoredValueOfAnotherTypeIsReplacedToo) {
  // An integer under the key cannot be read as settings text, so it is overwritten like malformed
  // JSON.
  PlayerPrefs::SetInt(kKey, 7);
  EXPECT_EQ(ToJson(AdsRemoteSettings::Instance()), ToJson(Shipped()));
  EXPECT_EQ(PlayerPrefs::GetString(kKey), ToJson(Shipped()));
}

TEST_F(AdsRemoteSettingsTest, SaveStoresTheTextAndAppliesItAtOnce) {
  AdsRemoteSettings& settings = AdsRemoteSettings::Instance();
  const std::string fetched = R"({"AppOpenAfterXInterstitials":1,"ShowMediationOn2GB":true})";
  settings.Save(fetched);

  EXPECT_EQ(settings.AppOpenAfterXInterstitials, 1);
  EXPECT_TRUE(settings.ShowMediationOn2GB);
  // A field absent from the fetched text keeps its shipped value.
  EXPECT_EQ(settings.NextInterstitialDelay, Shipped().NextInterstitialDelay);
  EXPECT_EQ(PlayerPrefs::GetString(kKey), fetched);
  EXPECT_TRUE(Logged("Saved RemoteSettings: \n\n" + fetched));

  AdsRemoteSettings::ResetInstance();  // the next run starts from the fetched values
  EXPECT_EQ(AdsRemoteSettings::Instance().AppOpenAfterXInterstitials, 1);
}

TEST_F(AdsRemoteSettingsTest, SavingMalformedTextKeepsTheValuesAndStoresThem) {
  AdsRemoteSettings& settings = AdsRemoteSettings::Instance();
  // The text is cut off after the colon. Storing it as it stands would leave the next launch
  // unreadable settings, so the current values are stored instead.
  settings.Save(R"({"NextInterstitialDelay":)");
  EXPECT_EQ(ToJson(settings), ToJson(Shipped()));
  EXPECT_EQ(PlayerPrefs::GetString(kKey), ToJson(Shipped()));
}

TEST_F(AdsRemoteSettingsTest, MissingOrMalformedShippedAssetKeepsTheBuiltInDefaults) {
  // The missing-file row has to come first, since a file written by a later row stays in the
  // shared directory.
  const std::pair<const char*, const char*> cases[] = {
      {nullptr, "could not be read"},
      {"{\"NextInterstitialDelay\": 12", "cannot be used"},
      {"{\"NextInterstitialDelay\": true}", "cannot be used"},
  };
  for (const auto& [asset, warning] : cases) {
    AdsRemoteSettings::ResetInstance();
    // Each load stores its result, so without this a later row would read the previous row's
    // prefs.
    PlayerPrefs::DeleteAll();
    EventTrace::StartCapture();
    UseAssetText(asset);
    EXPECT_EQ(ToJson(AdsRemoteSettings::Instance()), ToJson(AdsRemoteSettings{})) << (asset ? asset : "missing");
    EXPECT_TRUE(Logged(warning)) << (asset ? asset : "missing");
  }
}

}  // namespace
