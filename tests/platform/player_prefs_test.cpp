// The preference store: typed reads with defaults, persistence across reopening, recovery from a
// file that is not a store, durability of every acknowledged write against a killed process, and
// progress kept in memory while the file does not take writes (held lock, full disk, read-only).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>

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

// Each test works on a directory of its own and drives PlayerPrefs through static calls, then
// judges the outcome by what reads return, by the captured "log" and "prefs" traces, and by the
// files on disk. The fixture only prepares a path: a test that never calls Open runs on the
// in-memory store. WriteFaultTest extends the fixture with a fault that is put in place around an
// open store and taken away again, so the same reads can be checked while writes are refused and
// after they are saved. Reopening the path is what proves that a value reached the file.
class PlayerPrefsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test's name keep tests that run at the same time out of each other's
    // files. The directory is emptied first because an earlier process with the same id may have
    // left one behind.
    dir = fs::temp_directory_path() / ("prefs-" + std::to_string(getpid()) + "-" + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "prefs.db").string();
  }
  void TearDown() override {
    // The store closes before its directory is removed, so its last writes still have a file to go
    // to.
    PlayerPrefs::Close();
    fs::remove_all(dir);
    EngineTest::TearDown();
  }

  static std::string ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Joins the text of every captured log entry, one per line, so a search finds a message wherever
  // it stands in the sequence.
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

  // Numbers are not converted between types: Coins was stored as the integer 5, yet GetFloat gives
  // 0.0f and not 5.0f.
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
  // These are compared for exact equality below, so a store that rounded 1e-7f or 123456.789f
  // through a short decimal text would fail.
  const float floats[] = {0.0f, -0.5f, 3.25f, 1e-7f, 123456.789f};
  // Quotes would break a statement that had the value pasted into it, the non-ASCII bytes must
  // come back unchanged, and the long string checks that nothing is cut off.
  const std::string strings[] = {"", "Unlock", "ok", "with 'quotes' and \"doubles\"", "\xC3\xA9t\xC3\xA9 \xE2\x9C\x93",
                                 std::string(10000, 'x')};
  for (int i = 0; i < 5; ++i) {
    PlayerPrefs::SetInt("int" + std::to_string(i), ints[i]);
    PlayerPrefs::SetFloat("float" + std::to_string(i), floats[i]);
  }
  for (int i = 0; i < 6; ++i) PlayerPrefs::SetString("string" + std::to_string(i), strings[i]);

  // The first pass reads through the store that took the writes, the second after a close and
  // reopen, so a value that never reached the file fails only in the second.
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
  // The integer 3 must be gone and not merely hidden by the string: a key holds one value of one
  // type, so the integer read falls back to 0.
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
  // The second write repeats the first with the same value and still gets its own entry, which is
  // why four calls give four entries.
  EXPECT_EQ(writes[1]["value"], 30);
  EXPECT_EQ(writes[2]["value"], 0.25);
  EXPECT_EQ(writes[3]["key"], "PrivacyPolicy");
  EXPECT_EQ(writes[3]["value"], "ok");
  PlayerPrefs::GetInt("Coins");
  EXPECT_EQ(Trace("prefs").size(), 4u) << "a read was traced as a write";
}

TEST_F(PlayerPrefsTest, AFileThatIsNotAStoreIsSetAsideAndAFreshStoreStarts) {
  const std::string garbage = "this is not a database, just some bytes \x01\x02\x03 and more";
  // The second round finds the first round's set-aside file still there, so the suffix has to move
  // on from 1 to 2 instead of overwriting it. The attempt number appended to the garbage tells the
  // two files apart.
  for (int attempt = 1; attempt <= 2; ++attempt) {
    // Closing first lets go of the file that the second round overwrites. The stream lives in a
    // block of its own so that its bytes are written out before Open reads them.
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
  // One warning for each damaged file; reopening the fresh store in between adds none.
  EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(PlayerPrefsTest, AStoreThatCannotBeOpenedIsReportedAndNotSetAside) {
  // SQLite creates a missing database file but not a missing folder, so this open fails with
  // nothing on disk to set aside.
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
  // With a write-ahead log, BEGIN EXCLUSIVE alone still lets other connections read. The exclusive
  // locking mode shuts them out as well, so Open itself meets the lock.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_FALSE(PlayerPrefs::Open(path));
  EXPECT_FALSE(fs::exists(path + ".corrupt-1")) << "a healthy store was set aside";
  EXPECT_FALSE(Logs().empty()) << "the failure was not reported";
  // In exclusive locking mode the lock outlasts the COMMIT, so the connection must also be closed
  // before the store can be opened again.
  sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  ASSERT_TRUE(PlayerPrefs::Open(path));
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 120);
}

// Raw rows the game itself never writes: what another tool or an older build may have left.
void StoreRaw(const std::string& path, const std::string& sql) {
  // A failed ASSERT leaves only this helper, not the test that called it. The prefs table must
  // already exist, since the statements passed in only insert rows.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

TEST_F(PlayerPrefsTest, AnIntegerOutsideThirtyTwoBitsReadsAsTheDefaultWithOneWarning) {
  // Opening and closing once creates the prefs table that the raw INSERT needs.
  ASSERT_TRUE(PlayerPrefs::Open(path));
  PlayerPrefs::Close();
  // Edge is one above INT_MAX, the smallest value that no longer fits, while Max and Min are the
  // last ones that do. A plain narrowing would turn Edge into INT_MIN instead of the default.
  StoreRaw(path, "INSERT INTO prefs VALUES ('Coins', 3000000000), ('Low', -3000000000), ('Edge', 2147483648),"
                 " ('Max', 2147483647), ('Min', -2147483648);");
  ASSERT_TRUE(PlayerPrefs::Open(path));
  for (const char* key : {"Coins", "Low", "Edge"}) {
    EXPECT_EQ(PlayerPrefs::GetInt(key), 0) << key;
    EXPECT_EQ(PlayerPrefs::GetInt(key, 7), 7) << key;
    EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key << ": the row is there, only unreadable";
  }
  EXPECT_EQ(PlayerPrefs::GetInt("Max"), INT_MAX);
  EXPECT_EQ(PlayerPrefs::GetInt("Min"), INT_MIN);
  const auto warnings = Trace("log");
  // Three unreadable keys are read twice each and give three warnings, so the warning comes once
  // per key and not once per read. Max and Min add none.
  ASSERT_EQ(warnings.size(), 3u) << Logs();
  EXPECT_NE(Logs().find("Coins holds 3000000000"), std::string::npos) << Logs();
}

// What a store meets after it opened: another program keeping the write lock, a disk that fills.
struct Fault {
  const char* name;
  // Left null by tests that put the fault in place themselves and need only the lifting.
  std::function<void(const std::string& path)> apply;
  // TearDown calls this if it is set, so a test that has already lifted its fault clears it.
  std::function<void()> lift;
};

// The fault is kept in the fixture and not in the test body, so it is lifted even when a failed
// ASSERT ends the test early. That has to come first: closing the store and removing its directory
// can both fail while the fault holds.
class WriteFaultTest : public PlayerPrefsTest {
 protected:
  void TearDown() override {
    if (fault.lift) fault.lift();
    // The listeners capture counters local to the test, which no longer exist here. They must go
    // before the base class closes the store, because saving kept values at that point could call
    // them.
    PlayerPrefs::SetWriteListeners(nullptr, nullptr);
    PlayerPrefsTest::TearDown();
  }
  Fault fault;
};

// The lock holder and the saved limit are static, so the lambdas reach them without a capture and
// every list returned shares them. Only one fault of each kind can therefore be in force at a
// time.
std::vector<Fault> Faults() {
  static sqlite3* holder = nullptr;
  static rlimit saved{};
  return {
      {"held lock",
       [](const std::string& path) {
         ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
         // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write.
         // Readers of a store with a write-ahead log are not held up by it.
         ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
       },
       [] {
         if (holder != nullptr) sqlite3_exec(holder, "COMMIT;", nullptr, nullptr, nullptr);
         // SQLite ignores a close of a null handle, and the handle is nulled afterwards, so
         // lifting twice does no harm.
         sqlite3_close(holder);
         holder = nullptr;
       }},
      // A file-size limit makes every write that grows a file fail, as a full disk does.
      {"full disk",
       [](const std::string&) {
         // By default this signal ends the process when a write passes the limit; ignored, the
         // write fails with an error that the store can handle.
         signal(SIGXFSZ, SIG_IGN);
         getrlimit(RLIMIT_FSIZE, &saved);
         rlimit full = saved;
         // Only the soft limit drops, to one byte. The hard limit stays, so a process without
         // privileges can raise the soft one again.
         full.rlim_cur = 1;
         ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
       },
       [] {
         // A zero hard limit means nothing was saved yet, and restoring it would forbid growing
         // any file at all.
         if (saved.rlim_max != 0) setrlimit(RLIMIT_FSIZE, &saved);
         saved = {};
       }},
  };
}

TEST_F(WriteFaultTest, WritesTheFileRefusesAreKeptReadBackAndSavedOnceItTakesThemAgain) {
  for (const Fault& f : Faults()) {
    SCOPED_TRACE(f.name);
    // SetUp ran once for both faults, so each round closes the store, empties the directory and
    // restarts the capture; the exact counts below hold only from a clean start.
    PlayerPrefs::Close();
    fs::remove_all(dir);
    fs::create_directories(dir);
    EventTrace::StartCapture();
    int told = 0, recovered = 0;
    PlayerPrefs::SetWriteListeners([&told] { ++told; }, [&recovered] { ++recovered; });
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("Coins", 30);
    PlayerPrefs::SetString("Old", "gone soon");

    // Stored before it is applied, so TearDown still lifts it if applying fails halfway.
    fault = f;
    fault.apply(path);
    PlayerPrefs::SetInt("Coins", 60);
    PlayerPrefs::SetFloat("Volume", 0.5f);
    PlayerPrefs::SetString("First_Time", "played");
    PlayerPrefs::DeleteKey("Old");
    PlayerPrefs::SetInt("Coins", 90);  // the newest value of a key is the one kept
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 90);
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("First_Time"), "played");
    EXPECT_FALSE(PlayerPrefs::HasKey("Old"));
    // Four keys wait: Coins, Volume, First_Time and the deletion of Old. The writes of 60 and 90
    // to Coins count as one, and a deletion has to be kept like a value, or Old would reappear
    // from the file.
    EXPECT_EQ(PlayerPrefs::UnsavedCount(), 4);
    EXPECT_EQ(PlayerPrefs::Flush(), 4) << "a retry claimed success while the fault holds";
    EXPECT_EQ(told, 1) << "the player is told once, not per write";
    const std::string logs = Logs();
    EXPECT_EQ(Trace("log").size(), 1u) << logs;
    EXPECT_NE(logs.find("cannot be written"), std::string::npos) << logs;
    // Two writes before the fault and four SetX calls during it; DeleteKey adds no entry here.
    EXPECT_EQ(Trace("prefs").size(), 6u) << "every write is still traced";

    fault.lift();
    fault = {};
    // Lifting the fault saves nothing by itself. The listener hears of the recovery when the Flush
    // below has emptied the backlog.
    EXPECT_EQ(recovered, 0);
    EXPECT_EQ(PlayerPrefs::Flush(), 0);
    EXPECT_EQ(PlayerPrefs::UnsavedCount(), 0);
    EXPECT_EQ(recovered, 1);
    PlayerPrefs::SetInt("Kills", 5);  // writes go straight through again
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 90);
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("First_Time"), "played");
    EXPECT_FALSE(PlayerPrefs::HasKey("Old"));
    EXPECT_EQ(PlayerPrefs::GetInt("Kills"), 5);
  }
}

TEST_F(WriteFaultTest, ADeleteAllTheFileRefusesHidesEveryStoredKeyUntilItIsSaved) {
  ASSERT_TRUE(PlayerPrefs::Open(path));
  PlayerPrefs::SetInt("Coins", 30);
  fault = Faults()[0];
  fault.apply(path);
  // Coins exists only in the file, which still holds it, so the refused deletion has to hide keys
  // that have no kept entry of their own. Rank is set afterwards and must survive when both are
  // saved: the deletion goes first.
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetInt("Rank", 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
  EXPECT_EQ(PlayerPrefs::GetInt("Rank"), 1);
  fault.lift();
  fault = {};
  PlayerPrefs::Close();  // the last chance to write what was kept
  ASSERT_TRUE(PlayerPrefs::Open(path));
  EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
  EXPECT_EQ(PlayerPrefs::GetInt("Rank"), 1);
}

// The store is the world's: destroying the world writes what it kept and closes the file, and the
// next world finds the progress once the file is opened again.
TEST_F(WriteFaultTest, AResetWritesWhatTheStoreKeptAndTheNextWorldReadsItBack) {
  ASSERT_TRUE(PlayerPrefs::Open(path));
  PlayerPrefs::SetInt("Coins", 30);
  fault = Faults()[0];
  fault.apply(path);
  PlayerPrefs::SetInt("Coins", 90);
  PlayerPrefs::SetString("First_Time", "played");
  ASSERT_EQ(PlayerPrefs::UnsavedCount(), 2);
  // The lock is released before the reset, because destroying the world is the last chance to save
  // these two values.
  fault.lift();
  fault = {};

  ResetEngine();
  EXPECT_FALSE(PlayerPrefs::HasKey("Coins")) << "a new world starts on a fresh in-memory store";
  ASSERT_TRUE(PlayerPrefs::Open(path));
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 90);
  EXPECT_EQ(PlayerPrefs::GetString("First_Time"), "played");
}

// Root writes anything whatever the file's mode, so the test reads the store as another user.
TEST_F(WriteFaultTest, AReadOnlyStoreIsPlayedFromAndLeftAsItWas) {
  ASSERT_TRUE(PlayerPrefs::Open(path));
  PlayerPrefs::SetInt("Coins", 120);
  PlayerPrefs::Close();
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The directory loses its write permission too, since SQLite creates its log and shared-memory
  // files beside the database.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec);
  const bool root = geteuid() == 0;
  if (root) {
    // Only the effective user changes; the real one stays root, which is what lets the lift below
    // switch back.
    ASSERT_EQ(seteuid(65534), 0);
  }
  // The user is restored before the permissions, because only root or the owner may change them.
  // The directory becomes writable again so that TearDown can empty it.
  fault = {"read-only", nullptr, [root, this] {
             if (root) seteuid(0);
             fs::permissions(dir, fs::perms::owner_all);
             fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
           }};
  int told = 0;
  PlayerPrefs::SetWriteListeners([&told] { ++told; }, nullptr);

  ASSERT_TRUE(PlayerPrefs::Open(path)) << Logs();
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 120);
  PlayerPrefs::SetInt("Coins", 150);
  PlayerPrefs::SetInt("Rank", 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 150);
  EXPECT_EQ(told, 1);
  // Flush returns how many keys are still unsaved, here Coins and Rank.
  EXPECT_EQ(PlayerPrefs::Flush(), 2);
  PlayerPrefs::Close();
  EXPECT_NE(Logs().find("did not take 2 values"), std::string::npos) << Logs();

  fault.lift();
  fault = {};
  ASSERT_TRUE(PlayerPrefs::Open(path));
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 120) << "the stored progress changed";
  EXPECT_FALSE(PlayerPrefs::HasKey("Rank"));
}

// The store's own write-ahead log grows until the disk is full (here: a file-size limit the log
// reaches by itself). Nothing else frees room, so every retry failed, during play and after; the
// log checked back into the database and truncated before the retry makes the room it needs.
TEST_F(WriteFaultTest, ALogThatFilledTheDiskIsTruncatedBeforeTheRetrySoTheKeptValuesAreSaved) {
  int told = 0, recovered = 0;
  PlayerPrefs::SetWriteListeners([&told] { ++told; }, [&recovered] { ++recovered; });
  ASSERT_TRUE(PlayerPrefs::Open(path));
  signal(SIGXFSZ, SIG_IGN);
  // Static, because the lift may run from TearDown after this function's locals are gone.
  static rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit full = saved;
  full.rlim_cur = 64 * 1024;  // the database's few pages fit; the log outgrows it in a dozen commits
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
  fault = {"log fills the disk", nullptr, [] { setrlimit(RLIMIT_FSIZE, &saved); }};
  int writes = 0;
  // Cycling through five keys keeps the database small while each commit adds to the log. The loop
  // ends at the first refused write, which is counted too: if the write at index 12 is refused,
  // Kills2 holds 13 and writes ends at 13, which the last check of this test relies on. The bound
  // of 1000 stops a run that never fails.
  for (; told == 0 && writes < 1000; ++writes) PlayerPrefs::SetInt("Kills" + std::to_string(writes % 5), writes + 1);
  ASSERT_EQ(told, 1) << "the log never filled the disk";
  PlayerPrefs::SetInt("Coins", 990);
  const int kept = PlayerPrefs::UnsavedCount();
  ASSERT_GT(kept, 0);

  // The size limit is still in force here, so only the truncated log can have made room for the
  // kept values.
  EXPECT_EQ(PlayerPrefs::Flush(false), 0) << "the retry failed with the disk as the log left it";
  EXPECT_EQ(recovered, 1);
  EXPECT_NE(Logs().find("truncated"), std::string::npos) << Logs();
  EXPECT_LT(fs::file_size(path + "-wal"), 64u * 1024);
  PlayerPrefs::SetInt("Rank", 2);  // and play goes on writing
  EXPECT_EQ(PlayerPrefs::UnsavedCount(), 0);
  fault.lift();
  fault = {};
  EXPECT_EQ(PlayerPrefs::Close(), 0);
  ASSERT_TRUE(PlayerPrefs::Open(path));
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 990);
  EXPECT_EQ(PlayerPrefs::GetInt("Rank"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("Kills" + std::to_string((writes - 1) % 5)), writes);
}

// A retry during play must not hold up a frame for the busy timeout while another program keeps
// the lock; the last try, when the store closes, waits as a write does.
TEST_F(WriteFaultTest, ARetryWithoutWaitingGivesUpAtOnceOnAHeldLockAndCloseCountsWhatItCouldNotSave) {
  ASSERT_TRUE(PlayerPrefs::Open(path));
  fault = Faults()[0];
  fault.apply(path);
  PlayerPrefs::SetInt("Coins", 60);  // fails after the busy timeout, as the first write must
  PlayerPrefs::SetInt("Rank", 1);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(PlayerPrefs::Flush(false), 2);
  const auto waited = std::chrono::steady_clock::now() - start;
  // Half the timeout leaves slack for a slow machine and still tells an immediate return from a
  // full wait.
  EXPECT_LT(waited, std::chrono::milliseconds(PlayerPrefs::kBusyTimeoutMs / 2)) << "the retry waited for the lock";
  // The lock is still held, so Close gives up after its wait and returns the two keys it could not
  // save, Coins and Rank.
  EXPECT_EQ(PlayerPrefs::Close(), 2);
  EXPECT_NE(Logs().find("did not take 2 values"), std::string::npos) << Logs();
}

// A data directory on a read-only disk: SQLite cannot make the log's shared-memory file there and
// says only that it cannot open the store. Mounting a small disk needs root.
TEST_F(WriteFaultTest, AStoreOnAReadOnlyDiskIsPlayedFrom) {
  const fs::path mount = dir / "disk";
  fs::create_directories(mount);
  // The user check comes first, so without root no mount is tried. Skipping before the fault is
  // set keeps TearDown from unmounting something that was never mounted.
  if (geteuid() != 0 || std::system(("mount -t tmpfs -o size=1m tmpfs " + mount.string() + " 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "mounting a read-only disk needs root";
  // The path is captured by value because TearDown may run this after the test body has ended. The
  // disk has to be unmounted before the directory around it can be removed.
  fault = {"read-only disk", nullptr, [mount] { std::system(("umount " + mount.string()).c_str()); }};
  const std::string store = (mount / "prefs.db").string();
  ASSERT_TRUE(PlayerPrefs::Open(store));
  PlayerPrefs::SetInt("Coins", 120);
  // A disk cannot be remounted read-only while a file on it is open for writing, so the store
  // closes first.
  PlayerPrefs::Close();
  ASSERT_EQ(std::system(("mount -o remount,ro " + mount.string()).c_str()), 0);

  ASSERT_TRUE(PlayerPrefs::Open(store)) << Logs();
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 120);
  PlayerPrefs::SetInt("Coins", 150);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 150);
  EXPECT_EQ(PlayerPrefs::Close(), 1);
  EXPECT_NE(Logs().find("read-only"), std::string::npos) << Logs();
}

// A child process writes keys and reports each write once it returned; it is killed in the middle.
// Every reported key must be in the file afterwards.
TEST_F(PlayerPrefsTest, EveryAcknowledgedWriteSurvivesAKilledProcess) {
  // An SQLite connection must not be carried across a fork, so parent and child each open the
  // store for themselves afterwards.
  PlayerPrefs::Close();
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(report[0]);
    EventTrace::StopCapture();
    // _exit leaves the child without running the test framework's or the parent's cleanup. Codes 3
    // and 4 show up in the status printed below.
    if (!PlayerPrefs::Open(path)) _exit(3);
    for (int i = 0;; ++i) {
      PlayerPrefs::SetInt("key" + std::to_string(i), i * 7);
      PlayerPrefs::SetString("name" + std::to_string(i), "value" + std::to_string(i));
      const std::string line = std::to_string(i) + "\n";
      // The number goes out only after both writes for it have returned, so reading i means that
      // key i and name i were acknowledged. A line this short goes into a pipe in one piece.
      if (write(report[1], line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(4);
    }
  }
  // The parent gives up its own copy of the writing end; otherwise reading would never see the end
  // of the pipe if the child died early, and the test would hang.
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
  // The child may have got further than 300 before it was killed; only writes reported up to this
  // number are checked.
  ASSERT_EQ(last, 300);

  ASSERT_TRUE(PlayerPrefs::Open(path));
  EXPECT_TRUE(Trace("log").empty()) << Logs();
  int lost = 0;
  // The bound is inclusive because the last reported number was acknowledged too: 301 keys of each
  // kind, and each mismatch adds one to lost.
  for (int i = 0; i <= last; ++i) {
    lost += PlayerPrefs::GetInt("key" + std::to_string(i)) != i * 7;
    lost += PlayerPrefs::GetString("name" + std::to_string(i)) != "value" + std::to_string(i);
  }
  EXPECT_EQ(lost, 0);
}

}  // namespace
