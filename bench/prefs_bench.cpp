// The preference store on a real file: every write is its own committed transaction, safe
// against a crash of the game (WAL, synchronous=NORMAL), and should cost microseconds; a read is an
// indexed lookup. Its peer is plain SQLite with the same schema, settings and statements, run in
// the same program; the peer also measures what a write that survives a power cut
// (synchronous=FULL, an fsync per commit) would cost on this machine.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/engine/world.h"
#include "platform/log/debug.h"
#include "platform/prefs/player_prefs.h"

namespace {

// A store file in its own temporary folder, removed afterwards.
class TempDir {
 public:
  TempDir() {
    dir_ = std::filesystem::temp_directory_path() / ("prefs-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~TempDir() { std::filesystem::remove_all(dir_); }
  std::string File() const { return (dir_ / "prefs.db").string(); }

 private:
  std::filesystem::path dir_;
};

class TempStore {
 public:
  TempStore() {
    Debug::SetQuiet(true);
    PlayerPrefs::Open(dir_.File());
  }
  ~TempStore() { PlayerPrefs::Close(); }

 private:
  World world_;  // the store is a part of a world: made before it opens, destroyed after it closes
  TempDir dir_;
};

void BM_SetInt(benchmark::State& state) {
  TempStore store;
  int value = 0;
  for (auto _ : state) PlayerPrefs::SetInt("Coins", ++value);
}
BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond);

void BM_SetString(benchmark::State& state) {
  TempStore store;
  for (auto _ : state) PlayerPrefs::SetString("AdsSettings_Key", R"({"ShowRewardedAd":true,"NextInterstitialDelay":10})");
}
BENCHMARK(BM_SetString)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
  TempStore store;
  for (int i = 0; i < 200; ++i) PlayerPrefs::SetInt("Key" + std::to_string(i), i);
  const std::string key = "Key123";
  for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetInt(key));
}
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond);

// The peer: SQLite called directly, one prepared upsert per write, as the store does.
void BM_PlainSqliteSetInt(benchmark::State& state) {
  TempDir dir;
  sqlite3* db = nullptr;
  sqlite3_open(dir.File().c_str(), &db);
  const std::string sync = state.range(0) == 2 ? "PRAGMA synchronous=FULL;" : "PRAGMA synchronous=NORMAL;";
  for (const char* sql : {"PRAGMA journal_mode=WAL;", sync.c_str(),
                          "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"}) {
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  }
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1, &upsert, nullptr);
  const std::string key = "Coins";
  int value = 0;
  for (auto _ : state) {
    sqlite3_bind_text(upsert, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert, 2, ++value);
    if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError("write failed");
    sqlite3_reset(upsert);
  }
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}
BENCHMARK(BM_PlainSqliteSetInt)->ArgName("synchronous")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
