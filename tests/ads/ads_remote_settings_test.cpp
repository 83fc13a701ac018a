/*
 * Checks how the ads settings are put together and kept in PlayerPrefs. A load starts from the
 * built-in defaults, lays the shipped RemoteSettings.json over them and then the stored JSON, so
 * later layers win field by field. Text that cannot be applied is ignored as a whole and the
 * stored copy is rewritten from the values in force. The tests compare whole records through
 * ToJson, with Shipped as the yardstick.
 */
#include "ads/ads_remote_settings.h"

#include <fstream>

#include "ads_fixture.h"
#include "platform/engine/assets.h"
#include "platform/json/json_record.h"
#include "platform/prefs/player_prefs.h"

namespace {

// Written out as a literal, so a change of the key the settings use fails here; values stored
// under the old key would no longer be found.
constexpr const char* kKey = "AdsSettings_Key";

class AdsRemoteSettingsTest : public AdsTest {
 protected:
  // The asset root is shared by the whole process, so a test that moved it would leave later tests
  // reading its temporary directory.
  void TearDown() override {
    Assets::SetRoot(Assets::SourceTreeRoot());
    AdsTest::TearDown();
  }

  // The values the game ships with, read the way Loaded reads them.
  static AdsRemoteSettings Shipped() {
    AdsRemoteSettings shipped;
    // FromJsonOverwrite gives a false result on success. It reads through the current asset root,
    // so Shipped has to be called before UseAssetText moves that root.
    EXPECT_FALSE(FromJsonOverwrite(std::string_view(*Assets::LoadText("RemoteSettings.json")), shipped));
    return shipped;
  }

  // Null writes no file, which gives the missing-asset case. The stream is a temporary that closes
  // at the end of its statement, so the text is on disk before a load reads it.
  void UseAssetText(const char* text) {
    Assets::SetRoot(TempDir());
    if (text != nullptr) std::ofstream(TempDir() + "/RemoteSettings.json") << text;
  }
};

TEST_F(AdsRemoteSettingsTest, FirstLoadStoresTheShippedValuesAndReadsThemBackUnchanged) {
  const std::string shipped = ToJson(Shipped());

  EXPECT_EQ(ToJson(AdsRemoteSettings::Loaded()), shipped);
  EXPECT_EQ(PlayerPrefs::GetString(kKey), shipped);
  EXPECT_TRUE(Logged("Loaded RemoteSettings: \n\n" + shipped));

  EXPECT_EQ(ToJson(AdsRemoteSettings::Loaded()), shipped);  // the next run
  EXPECT_EQ(PlayerPrefs::GetString(kKey), shipped);
}

// The store is written when the settings are first asked for (the start-up, or a reader before it),
// not when the manager wakes; from then on every reader shares one record.
TEST_F(AdsRemoteSettingsTest, TheManagerLoadsItsSettingsWhenFirstAskedAndKeepsOneRecord) {
  AdsRig rig = MakeAds();
  Step();
  EXPECT_FALSE(PlayerPrefs::HasKey(kKey));

  AdsRemoteSettings& first = rig.manager->Settings();
  EXPECT_EQ(PlayerPrefs::GetString(kKey), ToJson(Shipped()));
  // Changed through the reference on purpose: the 99 must show up through the fetch component too,
  // which proves both use one record and not copies.
  first.NextInterstitialDelay = 99;
  EXPECT_EQ(&rig.manager->Settings(), &first);
  EXPECT_EQ(AdsSettingsOrWarn(*rig.fetch, "test").NextInterstitialDelay, 99);
}

TEST_F(AdsRemoteSettingsTest, WithoutAManagerReadersGetTheDefaultsAndAWarning) {
  GameObject* reader = Make("Reader");
  auto* asker = reader->AddComponent<FetchAdsRemoteSettings>();
  const AdsRemoteSettings& settings = AdsSettingsOrWarn(*asker, "Reader.Check");
  EXPECT_EQ(ToJson(settings), ToJson(AdsRemoteSettings{}));
  EXPECT_FALSE(settings.ShowRewardedAd) << "nothing offers a rewarded video without the ads manager";
  EXPECT_TRUE(Logged("Reader.Check: no AdsManager in the loaded scenes"));
  EXPECT_FALSE(PlayerPrefs::HasKey(kKey));
}

TEST_F(AdsRemoteSettingsTest, StoredJsonWithOneFieldChangesOnlyThatField) {
  PlayerPrefs::SetString(kKey, R"({"NextInterstitialDelay":30})");
  AdsRemoteSettings expected = Shipped();
  expected.NextInterstitialDelay = 30;

  // The delay comes from the stored 30 and the other fields from the shipped file.
  EXPECT_EQ(ToJson(AdsRemoteSettings::Loaded()), ToJson(expected));
  EXPECT_EQ(PlayerPrefs::GetString(kKey), R"({"NextInterstitialDelay":30})");  // kept as stored
}

TEST_F(AdsRemoteSettingsTest, UnreadableStoredJsonIsReplacedByTheCurrentValues) {
  const char* cases[] = {
      "{not json",
      "[1,2,3]",
      R"({"NextInterstitialDelay":"ten","ShowAdIcons":false})",  // one bad field: nothing of it applies
      "",
  };
  const std::string shipped = ToJson(Shipped());
  for (const char* stored : cases) {
    PlayerPrefs::SetString(kKey, stored);
    EXPECT_EQ(ToJson(AdsRemoteSettings::Loaded()), shipped) << stored;
    EXPECT_EQ(PlayerPrefs::GetString(kKey), shipped) << stored;
  }
  EXPECT_TRUE(Logged("cannot be read"));
}

TEST_F(AdsRemoteSettingsTest, StoredValueOfAnotherTypeIsReplacedToo) {
  PlayerPrefs::SetInt(kKey, 7);
  EXPECT_EQ(ToJson(AdsRemoteSettings::Loaded()), ToJson(Shipped()));
  EXPECT_EQ(PlayerPrefs::GetString(kKey), ToJson(Shipped()));
}

TEST_F(AdsRemoteSettingsTest, SaveStoresTheTextAndAppliesItAtOnce) {
  AdsRemoteSettings settings = AdsRemoteSettings::Loaded();
  const std::string fetched = R"({"AppOpenAfterXInterstitials":1,"ShowMediationOn2GB":true})";
  // Save lays the text over the current values but stores the text itself, so the store then holds
  // just these two fields.
  settings.Save(fetched);

  EXPECT_EQ(settings.AppOpenAfterXInterstitials, 1);
  EXPECT_TRUE(settings.ShowMediationOn2GB);
  EXPECT_EQ(settings.NextInterstitialDelay, Shipped().NextInterstitialDelay);
  EXPECT_EQ(PlayerPrefs::GetString(kKey), fetched);
  EXPECT_TRUE(Logged("Saved RemoteSettings: \n\n" + fetched));

  EXPECT_EQ(AdsRemoteSettings::Loaded().AppOpenAfterXInterstitials, 1);  // the next run starts from them
}

TEST_F(AdsRemoteSettingsTest, SavingMalformedTextKeepsTheValuesAndStoresThem) {
  AdsRemoteSettings settings = AdsRemoteSettings::Loaded();
  settings.Save(R"({"NextInterstitialDelay":)");
  EXPECT_EQ(ToJson(settings), ToJson(Shipped()));
  EXPECT_EQ(PlayerPrefs::GetString(kKey), ToJson(Shipped()));
}

TEST_F(AdsRemoteSettingsTest, MissingOrMalformedShippedAssetKeepsTheBuiltInDefaults) {
  const std::pair<const char*, const char*> cases[] = {
      {nullptr, "could not be read"},
      {"{\"NextInterstitialDelay\": 12", "cannot be used"},
      {"{\"NextInterstitialDelay\": true}", "cannot be used"},
  };
  for (const auto& [asset, warning] : cases) {
    // Loaded stores a record, and the last two cases expect the same warning, so preferences and
    // trace are restarted to keep one case from passing on another's leftovers. The missing file
    // comes first because nothing here deletes a written one.
    PlayerPrefs::DeleteAll();
    EventTrace::StartCapture();
    UseAssetText(asset);
    EXPECT_EQ(ToJson(AdsRemoteSettings::Loaded()), ToJson(AdsRemoteSettings{})) << (asset ? asset : "missing");
    EXPECT_TRUE(Logged(warning)) << (asset ? asset : "missing");
  }
}

}  // namespace
