// The preference store: typed reads with defaults, persistence across reopening, recovery from a
// file that is not a store, and durability of every acknowledged write against a killed process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine_fixture.h"
#include "platform/prefs/player_prefs.h"

namespace fs = std::filesystem;

namespace {

class PlayerPrefsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() / ("prefs-" + std::to_string(getpid()) + "-" + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "prefs.db").string();
  }
  void TearDown() override {
    PlayerPrefs::Close();
    fs::remove_all(dir);
    EngineTest::TearDown();
  }

  static std::string ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::string Logs() const {
    std::string all;
    for (const Json& line : Trace("log")) all += line["text"].get<std::string>() + "\n";
    return all;
  }

  fs::path dir;
  std::string path;
};

TEST_F(PlayerPrefsTest, MissingKeysAndKeysOfAnotherTypeReadAsTheDefaults) {
  PlayerPrefs::SetInt("Coins", 5);
  PlayerPrefs::SetFloat("Volume", 0.5f);
  PlayerPrefs::SetString("Owned", "Unlock");

  EXPECT_EQ(PlayerPrefs::GetInt("Missing"), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("Missing"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetString("Missing"), "");
  EXPECT_EQ(PlayerPrefs::GetInt("Missing", 9), 9);
  EXPECT_EQ(PlayerPrefs::GetString("Missing", "none"), "none");

  EXPECT_EQ(PlayerPrefs::GetInt("Volume"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Owned"), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("Coins"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetFloat("Owned"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetString("Coins"), "");
  EXPECT_EQ(PlayerPrefs::GetString("Volume"), "");
  EXPECT_FALSE(PlayerPrefs::HasKey("Missing"));
  EXPECT_TRUE(PlayerPrefs::HasKey("Owned"));
}

TEST_F(PlayerPrefsTest, ValuesRoundTripAndSurviveReopeningTheFile) {
  ASSERT_TRUE(PlayerPrefs::Open(path));
  const int ints[] = {0, -1, 30, INT_MAX, INT_MIN};
  const float floats[] = {0.0f, -0.5f, 3.25f, 1e-7f, 123456.789f};
  const std::string strings[] = {"", "Unlock", "ok", "with 'quotes' and \"doubles\"", "\xC3\xA9t\xC3\xA9 \xE2\x9C\x93",
                                 std::string(10000, 'x')};
  for (int i = 0; i < 5; ++i) {
    PlayerPrefs::SetInt("int" + std::to_string(i), ints[i]);
    PlayerPrefs::SetFloat("float" + std::to_string(i), floats[i]);
  }
  for (int i = 0; i < 6; ++i) PlayerPrefs::SetString("string" + std::to_string(i), strings[i]);

  for (bool reopened : {false, true}) {
    if (reopened) {
      PlayerPrefs::Close();
      ASSERT_TRUE(PlayerPrefs::Open(path));
    }
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(PlayerPrefs::GetInt("int" + std::to_string(i)), ints[i]) << "reopened " << reopened;
      EXPECT_EQ(PlayerPrefs::GetFloat("float" + std::to_string(i)), floats[i]) << "reopened " << reopened;
    }
    for (int i = 0; i < 6; ++i) EXPECT_EQ(PlayerPrefs::GetString("string" + std::to_string(i)), strings[i]);
    EXPECT_TRUE(PlayerPrefs::HasKey("string0")) << "an empty string is still a value";
  }
}

TEST_F(PlayerPrefsTest, AWriteReplacesTheKeysValueAndItsType) {
  PlayerPrefs::SetInt("Key", 3);
  PlayerPrefs::SetString("Key", "three");
  EXPECT_EQ(PlayerPrefs::GetInt("Key"), 0);
  EXPECT_EQ(PlayerPrefs::GetString("Key"), "three");
  PlayerPrefs::DeleteKey("Key");
  EXPECT_FALSE(PlayerPrefs::HasKey("Key"));
  PlayerPrefs::SetInt("A", 1);
  PlayerPrefs::SetInt("B", 2);
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("A"));
  EXPECT_FALSE(PlayerPrefs::HasKey("B"));
}

TEST_F(PlayerPrefsTest, EveryWriteIsTraced) {
  PlayerPrefs::SetInt("Coins", 30);
  PlayerPrefs::SetInt("Coins", 30);
  PlayerPrefs::SetFloat("Volume", 0.25f);
  PlayerPrefs::SetString("PrivacyPolicy", "ok");
  const auto writes = Trace("prefs");
  ASSERT_EQ(writes.size(), 4u);
  EXPECT_EQ(writes[0]["key"], "Coins");
  EXPECT_EQ(writes[1]["value"], 30);
  EXPECT_EQ(writes[2]["value"], 0.25);
  EXPECT_EQ(writes[3]["key"], "PrivacyPolicy");
  EXPECT_EQ(writes[3]["value"], "ok");
  PlayerPrefs::GetInt("Coins");
  EXPECT_EQ(Trace("prefs").size(), 4u) << "a read was traced as a write";
}

TEST_F(PlayerPrefsTest, AFileThatIsNotAStoreIsSetAsideAndAFreshStoreStarts) {
  const std::string garbage = "this is not a database, just some bytes \x01\x02\x03 and more";
  for (int attempt = 1; attempt <= 2; ++attempt) {
    PlayerPrefs::Close();
    { std::ofstream(path, std::ios::binary) << garbage << attempt; }
    ASSERT_TRUE(PlayerPrefs::Open(path));
    const std::string aside = path + ".corrupt-" + std::to_string(attempt);
    ASSERT_TRUE(fs::exists(aside)) << "attempt " << attempt;
    EXPECT_EQ(ReadFile(aside), garbage + std::to_string(attempt)) << "the set-aside file was changed";
    EXPECT_NE(Logs().find(aside), std::string::npos) << Logs();

    EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
    PlayerPrefs::SetInt("Coins", 40);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 40) << "the fresh store does not keep its writes";
  }
  const auto warnings = Trace("log");
  EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(PlayerPrefsTest, AStoreThatCannotBeOpenedIsReportedAndNotSetAside) {
  const std::string nowhere = (dir / "missing-folder" / "prefs.db").string();
  EXPECT_FALSE(PlayerPrefs::Open(nowhere));
  EXPECT_NE(Logs().find(nowhere), std::string::npos) << Logs();
  EXPECT_EQ(Logs().find("set it aside"), std::string::npos) << "claimed to set aside a file that is not there";
}

TEST_F(PlayerPrefsTest, AStoreLockedByAnotherProgramIsNotMistakenForACorruptOne) {
  ASSERT_TRUE(PlayerPrefs::Open(path));
  PlayerPrefs::SetInt("Coins", 120);
  PlayerPrefs::Close();

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_FALSE(PlayerPrefs::Open(path));
  EXPECT_FALSE(fs::exists(path + ".corrupt-1")) << "a healthy store was set aside";
  EXPECT_FALSE(Logs().empty()) << "the failure was not reported";
  sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  ASSERT_TRUE(PlayerPrefs::Open(path));
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 120);
}

// A child process writes keys and reports each write once it returned; it is killed in the middle.
// Every reported key must be in the file afterwards.
TEST_F(PlayerPrefsTest, EveryAcknowledgedWriteSurvivesAKilledProcess) {
  PlayerPrefs::Close();
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(report[0]);
    EventTrace::StopCapture();
    if (!PlayerPrefs::Open(path)) _exit(3);
    for (int i = 0;; ++i) {
      PlayerPrefs::SetInt("key" + std::to_string(i), i * 7);
      PlayerPrefs::SetString("name" + std::to_string(i), "value" + std::to_string(i));
      const std::string line = std::to_string(i) + "\n";
      if (write(report[1], line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(4);
    }
  }
  close(report[1]);
  int last = -1;
  FILE* in = fdopen(report[0], "r");
  char buffer[32];
  while (in != nullptr && last < 300 && std::fgets(buffer, sizeof buffer, in) != nullptr) last = std::atoi(buffer);
  kill(child, SIGKILL);  // mid-write; and whatever happened above, the writer must not outlive the test
  int status = 0;
  waitpid(child, &status, 0);
  if (in != nullptr) std::fclose(in);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended on its own, status " << status;
  ASSERT_EQ(last, 300);

  ASSERT_TRUE(PlayerPrefs::Open(path));
  EXPECT_TRUE(Trace("log").empty()) << Logs();
  int lost = 0;
  for (int i = 0; i <= last; ++i) {
    lost += PlayerPrefs::GetInt("key" + std::to_string(i)) != i * 7;
    lost += PlayerPrefs::GetString("name" + std::to_string(i)) != "value" + std::to_string(i);
  }
  EXPECT_EQ(lost, 0);
}

}  // namespace
