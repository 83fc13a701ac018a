// Bad input from outside the game (options, input scripts) ends the run with an error naming it
// and status 2, before anything stored changes; a store that stops taking writes ends the run
// with its own status and a last line that says so.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "acceptance/game_run.h"

namespace fs = std::filesystem;

namespace {
std::string LastLine(const std::string& text) {
  const std::size_t end = text.find_last_not_of('\n');
  if (end == std::string::npos) return "";
  const std::size_t start = text.rfind('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

long long StoredInt(const std::string& store, const std::string& key) {
  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  long long value = -1;
  if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &get, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(get, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(get) == SQLITE_ROW && sqlite3_column_type(get, 0) == SQLITE_INTEGER) value = sqlite3_column_int64(get, 0);
  }
  sqlite3_finalize(get);
  sqlite3_close(db);
  return value;
}
}  // namespace

TEST(BadInput, OptionsTheRunCannotUseEndItWithAnErrorNamingThemAndStatusTwo) {
  GameProcess game;
  ASSERT_EQ(game.Run({"--fresh", "--seconds", "1", "--pref", "Coins=500"}).status, 0);
  const std::string store = game.dataDir() + "/prefs.db";
  fs::create_directories(game.dir() + "/a-folder");
  struct Case {
    std::vector<std::string> args;
    std::string named;  // what the error must name
  };
  const Case cases[] = {
      {{"--seconds", "nan"}, "--seconds"},
      {{"--seconds", "inf"}, "--seconds"},
      {{"--frame-step", "nan", "--seconds", "5"}, "--frame-step"},
      {{"--script", game.dir() + "/a-folder", "--seconds", "5"}, game.dir() + "/a-folder"},
      // Stored as a float it would read as 0 coins, and the next kill would replace the 500.
      {{"--pref", "Coins=99999999999", "--seconds", "5"}, "Coins=99999999999"},
      {{"--pref", "Rank=1", "--pref", "Coins=-2147483649", "--seconds", "5"}, "Coins=-2147483649"},
  };
  for (const Case& c : cases) {
    const GameRun run = game.Run(c.args);
    EXPECT_EQ(run.status, 2) << c.args[0] << "\n" << Dump(run);
    EXPECT_NE(run.stderrText.find(c.named), std::string::npos) << run.stderrText;
    EXPECT_EQ(StoredInt(store, "Coins"), 500) << c.args[0] << " changed the store";
    EXPECT_EQ(StoredInt(store, "Rank"), -1) << "a setting before the bad one was written";
  }
  // Without the harness's own trace and data directory:
  const Case bare[] = {
      {{"--headless", "--data-dir", "", "--seconds", "1"}, "--data-dir"},
      {{"--headless", "--data-dir", game.dataDir(), "--trace", "/dev/full", "--seconds", "30"}, "/dev/full"},
      {{"--headless", "--data-dir", game.dir() + "/" + std::string(5000, 'x'), "--seconds", "1"}, "data directory"},
      {{"--headless", "--data-dir", store, "--seconds", "1"}, "data directory"},
  };
  for (const Case& c : bare) {
    const GameRun run = game.RunBare(c.args);
    EXPECT_EQ(run.status, 2) << c.args[2] << "\n" << run.stderrText;
    EXPECT_NE(run.stderrText.find(c.named), std::string::npos) << run.stderrText;
  }
  EXPECT_EQ(StoredInt(store, "Coins"), 500);
}

TEST(BadInput, AScriptArgumentAnOperationCannotTakeStopsTheRunNamingTheFileAndLine) {
  GameProcess game;
  const GameRun run = game.Run({"--fresh", "--scene", "ModeSelection", "--seconds", "3"},
                               "\n{\"t\":0.5,\"call\":\"ModeManager.ModeNum\",\"args\":[1e10]}\n");
  EXPECT_EQ(run.status, 2) << Dump(run);
  EXPECT_NE(run.stderrText.find("script.jsonl:2: ModeManager.ModeNum argument 1"), std::string::npos) << run.stderrText;
  const GameRun good = game.Run({"--fresh", "--scene", "ModeSelection", "--seconds", "3"},
                                "{\"t\":0.5,\"call\":\"ModeManager.ModeNum\",\"args\":[3.0]}\n");
  EXPECT_EQ(good.status, 0) << "a whole number written as 3.0 is still 3\n" << good.stderrText;
}

// The data directory belongs to root and the game runs as another user: it reads the progress,
// plays on, tells the player once, and ends saying the run's progress is not saved.
TEST(BadInput, AReadOnlyStoreIsPlayedFromAndTheRunEndsSayingItsProgressIsNotSaved) {
  GameProcess game;
  ASSERT_EQ(game.Run({"--fresh", "--seconds", "1", "--pref", "Coins=500", "--pref", "GameLaunch=1", "--pref-string",
                      "First_Time=played"})
                .status,
            0);
  const std::string store = game.dataDir() + "/prefs.db";
  fs::permissions(game.dir(), fs::perms::all);  // the trace is written beside the data directory
  for (const auto& entry : fs::recursive_directory_iterator(game.dataDir()))
    fs::permissions(entry.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  fs::permissions(game.dataDir(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  if (geteuid() == 0) game.launcher = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};

  const GameRun run = game.Run({"--seconds", "60"});
  EXPECT_EQ(run.status, 3) << Dump(run);
  EXPECT_NE(LastLine(run.stderrText).find("could not be written to " + store), std::string::npos) << run.stderrText;
  // The player is told once (the bot's purchase in the garage has a toast of its own).
  std::vector<Json> storageToasts;
  for (const Json& toast : run.Events("toast"))
    if (toast["text"].get<std::string>().find("Progress") != std::string::npos) storageToasts.push_back(toast);
  ASSERT_EQ(storageToasts.size(), 1u) << Dump(run);
  EXPECT_NE(storageToasts[0]["text"].get<std::string>().find("Progress cannot be saved"), std::string::npos);
  ASSERT_FALSE(run.trace.empty());
  EXPECT_EQ(run.trace.back()["ev"], "summary");
  EXPECT_GT(run.trace.back()["unsaved"].get<int>(), 0);
  EXPECT_TRUE(run.Has("prefs", {{"key", "Coins"}})) << "the run did not play on its stored progress";
  game.launcher.clear();
  fs::permissions(game.dataDir(), fs::perms::owner_all, fs::perm_options::add);
  EXPECT_EQ(StoredInt(store, "Coins"), 500) << "the read-only store changed";
}

// Every option is checked before the data directory is emptied or a setting written: a run that
// is refused, with --fresh and --pref or not, leaves the store as it was.
TEST(BadInput, ARefusedRunChangesNothingStoredAndFreshErasesNothing) {
  GameProcess game;
  ASSERT_EQ(game.Run({"--fresh", "--seconds", "1", "--pref", "Coins=500"}).status, 0);
  const std::string store = game.dataDir() + "/prefs.db";
  const std::string badScript = game.dir() + "/bad.jsonl";
  std::ofstream(badScript) << R"({"t":1,"press":)" << "\n";
  const std::string badAds = game.dir() + "/ads.json";
  std::ofstream(badAds) << R"({"defaults":{}})";
  const std::string record = game.dir() + "/no-such-folder/play.jsonl";
  struct Case {
    std::vector<std::string> args;
    std::string named;
  };
  const Case cases[] = {
      {{"--script", badScript}, "bad.jsonl:1"},
      {{"--scene", "Nowhere"}, "unknown scene 'Nowhere'"},
      {{"--record", record}, record},
      {{"--record", game.dir()}, game.dir()},
      {{"--ads", badAds}, "neither \"default\" nor \"units\""},
  };
  for (const Case& c : cases) {
    for (const bool fresh : {false, true}) {
      std::vector<std::string> args = {"--pref", "Coins=999999", "--seconds", "5"};
      if (fresh) args.push_back("--fresh");
      args.insert(args.end(), c.args.begin(), c.args.end());
      const GameRun run = game.Run(args);
      EXPECT_EQ(run.status, 2) << c.args[1] << (fresh ? " --fresh" : "") << "\n" << Dump(run);
      EXPECT_NE(run.stderrText.find(c.named), std::string::npos) << run.stderrText;
      EXPECT_EQ(StoredInt(store, "Coins"), 500) << c.args[1] << (fresh ? " --fresh" : "") << " changed the store";
    }
  }
  EXPECT_FALSE(fs::exists(record));
}

// Mounting a small disk needs root; elsewhere the store's own tests cover the same with limits.
class DiskTest : public ::testing::Test {
 protected:
  void Mount(const std::string& size) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs root";
    fs::create_directories(game.dataDir());
    if (std::system(("mount -t tmpfs -o size=" + size + " tmpfs " + game.dataDir() + " 2>/dev/null").c_str()) != 0)
      GTEST_SKIP() << "this machine does not let the test mount a disk";
    mounted = true;
  }
  void TearDown() override {
    if (mounted) std::system(("umount " + game.dataDir()).c_str());
  }
  GameProcess game;
  bool mounted = false;
};

// A data directory on a read-only disk is played from, as a read-only store is.
TEST_F(DiskTest, ADataDirectoryOnAReadOnlyDiskIsPlayedFromAndTheRunEndsWithStatusThree) {
  Mount("4m");
  ASSERT_EQ(game.Run({"--seconds", "1", "--pref", "Coins=500", "--pref", "GameLaunch=1", "--pref-string", "First_Time=played"})
                .status,
            0);
  ASSERT_EQ(std::system(("mount -o remount,ro " + game.dataDir()).c_str()), 0);
  const GameRun run = game.Run({"--seconds", "30"});
  EXPECT_EQ(run.status, 3) << Dump(run);
  EXPECT_NE(LastLine(run.stderrText).find("could not be written"), std::string::npos) << run.stderrText;
  ASSERT_FALSE(run.trace.empty());
  EXPECT_EQ(run.trace.back()["ev"], "summary");
  EXPECT_GT(run.trace.back()["unsaved"].get<int>(), 0);
  EXPECT_TRUE(run.Has("text", {{"value", "500"}})) << "the run did not play on its stored progress";
  ASSERT_EQ(std::system(("mount -o remount,rw " + game.dataDir()).c_str()), 0);
  EXPECT_EQ(StoredInt(game.dataDir() + "/prefs.db", "Coins"), 500) << "the read-only store changed";
}

// The disk fills during play: a file beside the game's leaves it a little room, which its logs
// and the store's write-ahead log take. Nothing else frees room, so the store recovers only by
// checking its log back into the database and truncating it before the retry; then the kept
// progress is saved and the run ends as any other. Every analytics line on the disk is whole.
TEST_F(DiskTest, ADiskThatFillsDuringPlayLosesNothing) {
  Mount("3m");
  ASSERT_EQ(game.Run({"--seconds", "1", "--pref-string", "First_Time=played", "--pref", "GameLaunch=1"}).status, 0);
  struct statvfs disk {};
  ASSERT_EQ(statvfs(game.dataDir().c_str(), &disk), 0);
  const unsigned long long room = 80 * 1024;
  const unsigned long long filler = disk.f_bavail * disk.f_frsize - room;
  ASSERT_EQ(std::system(("fallocate -l " + std::to_string(filler) + " " + game.dataDir() + "/filler").c_str()), 0);

  const GameRun run = game.Run({"--seconds", "90"});
  EXPECT_EQ(run.status, 0) << Dump(run);
  const std::size_t full = run.IndexOf("toast", {{"text", "Progress cannot be saved right now; it is kept until storage works again."}});
  ASSERT_NE(full, std::string::npos) << "the disk never filled\n" << Dump(run);
  EXPECT_NE(run.IndexOf("toast", {{"text", "Progress saved."}}, full), std::string::npos) << Dump(run);
  ASSERT_FALSE(run.trace.empty());
  const Json& summary = run.trace.back();
  EXPECT_EQ(summary["unsaved"], 0);
  EXPECT_EQ(StoredInt(game.dataDir() + "/prefs.db", "Coins"), summary["coins"].get<int>());
  EXPECT_EQ(StoredInt(game.dataDir() + "/prefs.db", "EnemykillData"), summary["kills"].get<int>());
  for (const auto& entry : fs::directory_iterator(game.dataDir() + "/analytics")) {
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);)
      EXPECT_FALSE(Json::parse(line, nullptr, false).is_discarded()) << entry.path() << ": " << line;
  }
}

// With no display, a window would be one nobody can see, running on the real clock.
TEST(BadInput, AWindowWithNoDisplayRunsHeadlessWithAWarning) {
  GameProcess game;
  game.launcher = {"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER"};
  const std::string trace = game.dir() + "/trace.jsonl";
  const GameRun run = game.RunBare({"--window", "--fresh", "--data-dir", game.dataDir(), "--seconds", "20", "--trace", trace});
  EXPECT_EQ(run.status, 0) << run.stderrText;
  std::ifstream lines(trace);
  std::string warning, last;
  for (std::string line; std::getline(lines, line); last = line) {
    if (line.find("Cannot open a window") != std::string::npos) warning = line;
  }
  EXPECT_NE(warning.find("no display"), std::string::npos) << warning;
  EXPECT_NE(warning.find("running headless"), std::string::npos) << warning;
  EXPECT_NE(last.find("\"summary\""), std::string::npos) << "the run did not end as a headless one";
}

