// The stored progress: exact keys, per-mode first-use keys, and setters that add rather than replace.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <functional>

#include "engine_fixture.h"
#include "core/pref_data.h"
#include "platform/prefs/player_prefs.h"

namespace {

// Checks stored progress from two sides: through the PrefData functions and through the raw
// PlayerPrefs keys, so a change of key text shows up as well as a wrong value. The mode number is
// shared static state that ends up in the first-use keys, so the fixture puts it back to 0 around
// each test. WrittenKeys turns the captured "prefs" events into a list of keys in write order.
// Tests that compare that list exactly restart the capture just before the call they look at,
// which keeps their own seeding out of it.
class PrefDataTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    PrefData::ModeNumber(0);
  }
  void TearDown() override {
    PrefData::ModeNumber(0);
    EngineTest::TearDown();
  }
  std::vector<std::string> WrittenKeys() const {
    std::vector<std::string> keys;
    for (const Json& line : Trace("prefs")) keys.push_back(line["key"]);
    return keys;
  }
};

// One first-use counter: its getter and setter as plain function pointers, and its key without the
// mode number the tests append. The power text appears only in failure messages.
struct Counter {
  const char* power;
  int (*get)();
  int (*set)(int);
  const char* baseKey;
};
// The keys are written out here rather than taken from PrefData, because progress already saved
// under a key is found only while its text stays the same.
const Counter kCounters[] = {
    {"rocket", &PrefData::GetFirstUseRocket, &PrefData::SetFirstUseRocket, "FirstUseRocket"},
    {"high jump", &PrefData::GetFirstHighJump, &PrefData::SetFirstHighJump, "FirstUseHighJump"},
    {"speed boost", &PrefData::GetFirstFlashRun, &PrefData::SetFirstFlashRun, "FirstUseGrappling"},
    {"hulk", &PrefData::GetFirstHulkPower, &PrefData::SetFirstHulkPower, "FirstUseHulkPower"},
    {"tears", &PrefData::GetFirstTearPower, &PrefData::SetFirstTearPower, "FirstUseTearPower"},
};

TEST_F(PrefDataTest, AFreshInstallReadsZeroEverywhere) {
  for (int (*get)() : {&PrefData::GetCoins, &PrefData::GetPlayerRank, &PrefData::GetUserScore, &PrefData::GetEnemykillData,
                       &PrefData::GetGameLaunch, &PrefData::GetUseParachuteOneTime}) {
    EXPECT_EQ(get(), 0);
  }
  for (const Counter& c : kCounters) EXPECT_EQ(c.get(), 0) << c.power;
}

TEST_F(PrefDataTest, FirstUseCountersHaveOneKeyPerMode) {
  for (const Counter& c : kCounters) {
    // Set anew for each counter, since the end of the previous pass went back to mode 0.
    PrefData::ModeNumber(3);
    // Drops the writes of earlier counters, so the comparison below proves that one set writes
    // exactly one key, such as "FirstUseRocket3".
    EventTrace::StartCapture();
    EXPECT_EQ(c.set(1), 1) << c.power;
    EXPECT_EQ(WrittenKeys(), std::vector<std::string>{std::string(c.baseKey) + "3"}) << c.power;
    EXPECT_EQ(c.set(1), 2) << c.power;  // added, not replaced

    // Reading now goes to the key ending in 0, which nothing has written, while the 2 stored under
    // the key ending in 3 must stay untouched.
    PrefData::ModeNumber(0);
    EXPECT_EQ(c.get(), 0) << c.power << ": mode 0 has its own counter";
    EXPECT_EQ(PlayerPrefs::GetInt(std::string(c.baseKey) + "3"), 2) << c.power;
  }
}

TEST_F(PrefDataTest, TheSpeedBoostCounterIsStoredUnderTheGrapplingKeyText) {
  PrefData::SetFirstFlashRun(1);
  // The 0 at the end of the key is the mode number from SetUp.
  EXPECT_EQ(PlayerPrefs::GetInt("FirstUseGrappling0"), 1);
  for (const std::string& key : WrittenKeys()) EXPECT_EQ(key.find("FirstUseFlashRun"), std::string::npos) << key;
}

TEST_F(PrefDataTest, ProgressSettersAddWhileCoinsAndKillsCanBeReplaced) {
  // Seeded past PrefData so the sums start from a known balance: 30 + 2000 = 2030, then replaced
  // by 1000, then 1000 - 1500 = -500, which is stored as 0.
  PlayerPrefs::SetInt("Coins", 30);
  EXPECT_EQ(PrefData::AddCoins(2000), 2030);
  EXPECT_EQ(PrefData::SetCoins(1000), 1000);
  EXPECT_EQ(PrefData::AddCoins(-1500), 0);  // a negative balance is none the game can use
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 0);

  // From an empty store the first call gives 0 + 1 = 1 and the second 1 + 1 = 2; a replacing
  // setter would stay at 1.
  PrefData::SetPlayerRank(1);
  EXPECT_EQ(PrefData::SetPlayerRank(1), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerRank"), 2);

  PrefData::SetUserScore(50);
  EXPECT_EQ(PrefData::SetUserScore(50), 100);
  EXPECT_EQ(PlayerPrefs::GetInt("UserScore"), 100);

  // With 12 already stored, adding would give 17, so reading 5 proves the value was replaced.
  PlayerPrefs::SetInt("EnemykillData", 12);
  EXPECT_EQ(PrefData::SetEnemykillData(5), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("EnemykillData"), 5);

  EXPECT_EQ(PrefData::SetUseParachuteOneTime(), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("OpenParachute"), 1);
}

TEST_F(PrefDataTest, TheLaunchCountOnlyGrowsWhenAsked) {
  PlayerPrefs::SetInt("GameLaunch", 4);
  // Started after the seed, whose own write would otherwise make the key list below non-empty.
  EventTrace::StartCapture();
  EXPECT_EQ(PrefData::SetGameLaunch(false), 4);
  EXPECT_TRUE(WrittenKeys().empty());
  EXPECT_EQ(PrefData::SetGameLaunch(true), 5);
  EXPECT_EQ(PrefData::GetGameLaunch(), 5);
}

TEST_F(PrefDataTest, SetPlayerPosWritesThreeFloatsInOrder) {
  GameObject* player = Make("Player");
  player->transform()->SetPosition(Vector3(1.5f, -2, 30.25f));
  for (int round = 0; round < 2; ++round) {  // unchanged the second time, written all the same
    EventTrace::StartCapture();
    PrefData::SetPlayerPos(player->transform());
    EXPECT_EQ(WrittenKeys(), (std::vector<std::string>{"PlayerPosX", "PlayerPosY", "PlayerPosZ"}));
  }
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("PlayerPosX"), 1.5f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("PlayerPosY"), -2);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("PlayerPosZ"), 30.25f);
  // The static copy in PrefData has to follow the stored floats.
  EXPECT_FLOAT_EQ(PrefData::PlayerPosition.z, 30.25f);
}

TEST_F(PrefDataTest, NoTransformLeavesTheSavedPositionAlone) {
  PrefData::SetPlayerPos(nullptr);
  EXPECT_TRUE(WrittenKeys().empty());
  EXPECT_FALSE(Trace("log").empty());
}

TEST_F(PrefDataTest, ACounterStopsAtTheIntegerLimitInsteadOfWrapping) {
  // Adding 30 would pass the limit by 20, and signed overflow is undefined in C++, so the sum has
  // to be bounded before it is formed in an int.
  PlayerPrefs::SetInt("Coins", INT_MAX - 10);
  EXPECT_EQ(PrefData::AddCoins(30), INT_MAX);
  EXPECT_EQ(PrefData::GetCoins(), INT_MAX);
  PlayerPrefs::SetInt("Coins", 20);
  EXPECT_EQ(PrefData::AddCoins(-30), 0) << "a balance never goes below nothing";
  EXPECT_FALSE(Trace("log").empty());
}

// Values the game cannot use, as a hand, a tool or an old build may have stored them: each reads
// as 0, with one warning naming its key however often it is read.
TEST_F(PrefDataTest, StoredValuesTheGameCannotUseReadAsTheDefaultWithOneWarningNamingTheKey) {
  // One bad stored value: how it gets into the store, and the getter that must turn it into 0.
  struct Case {
    const char* key;
    std::function<void()> store;
    std::function<int()> read;
  };
  // Covers numbers out of range on either side as well as text and a fraction under a key that is
  // read as an int.
  const Case cases[] = {
      {"PlayerRank", [] { PlayerPrefs::SetInt("PlayerRank", 999); }, PrefData::GetPlayerRank},
      {"PlayerRank", [] { PlayerPrefs::SetInt("PlayerRank", -3); }, PrefData::GetPlayerRank},
      {"Coins", [] { PlayerPrefs::SetInt("Coins", -50); }, PrefData::GetCoins},
      {"Coins", [] { PlayerPrefs::SetString("Coins", "lots"); }, PrefData::GetCoins},
      {"EnemykillData", [] { PlayerPrefs::SetFloat("EnemykillData", 2.5f); }, PrefData::GetEnemykillData},
      {"UserScore", [] { PlayerPrefs::SetInt("UserScore", INT_MIN); }, PrefData::GetUserScore},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    PlayerPrefs::Close();  // warnings are once per opened store
    EventTrace::StartCapture();
    c.store();
    EXPECT_EQ(c.read(), 0);
    EXPECT_EQ(c.read(), 0);
    const auto warnings = Trace("log");
    // An assertion that stops the test, because the next line reads warnings[0]. Two reads came
    // before it, so a size of 1 also shows the second read stayed quiet.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0]["text"].get<std::string>().find(std::string("Preference ") + c.key), std::string::npos)
        << warnings[0]["text"];
  }
  PlayerPrefs::SetInt("PlayerRank", 7);  // every power earned: the highest rank there is
  EXPECT_EQ(PrefData::GetPlayerRank(), 7);
}

}  // namespace
