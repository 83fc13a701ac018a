// Kills the game with SIGKILL at random moments of play, over and over on one data directory, and
// after each kill checks that the store opens whole and holds every value the killed run's trace
// reported as written. BRAKVOLD_CRASH_KILLS sets how many kills (a few dozen by default) and
// BRAKVOLD_CRASH_SEED repeats a failed series.
#include <gtest/gtest.h>
#ifndef _GNU_SOURCE
#define _GNU_SOURCE  // F_SETPIPE_SZ
#endif
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "acceptance/game_run.h"

namespace fs = std::filesystem;

namespace {

int EnvInt(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

struct KilledRun {
  std::map<std::string, Json> written;  // the last value the trace reported per key
  bool killed = false;
};

// Starts the game with its trace on a pipe and kills it at the first trace line of game time
// `seconds` or later.
KilledRun RunAndKill(const std::vector<std::string>& args, double seconds) {
  KilledRun run;
  int out[2];
  if (pipe(out) != 0) return run;
  fcntl(out[0], F_SETPIPE_SZ, 4096);  // the game runs at most a page of trace ahead of the kill
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    close(out[0]);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  FILE* in = fdopen(out[0], "r");
  char* text = nullptr;
  std::size_t capacity = 0;
  while (getline(&text, &capacity, in) > 0) {
    // A line cut by the kill does not parse and reports nothing.
    const Json line = Json::parse(text, nullptr, false);
    if (line.is_discarded()) continue;
    if (!run.killed && line.value("t", 0.0) >= seconds) run.killed = kill(child, SIGKILL) == 0;
    if (line.value("ev", "") == "prefs") run.written[line["key"]] = line["value"];
  }
  std::free(text);
  std::fclose(in);
  int status = 0;
  waitpid(child, &status, 0);
  return run;
}

bool SameValue(sqlite3_stmt* row, const Json& traced) {
  switch (sqlite3_column_type(row, 0)) {
    case SQLITE_INTEGER: return traced.is_number_integer() && traced.get<long long>() == sqlite3_column_int64(row, 0);
    case SQLITE_FLOAT:
      return traced.is_number() && std::fabs(traced.get<double>() - sqlite3_column_double(row, 0)) <=
                                       1e-6 * std::max(1.0, std::fabs(traced.get<double>()));
    case SQLITE_TEXT:
      return traced.is_string() && traced.get<std::string>() == reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    default: return false;
  }
}

// The keys whose stored value is not the one the trace reported last; empty when the store is whole.
std::vector<std::string> Mismatches(const std::string& store, const std::map<std::string, Json>& written, std::string& error) {
  std::vector<std::string> keys;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    error = "the store does not open";
    sqlite3_close(db);
    return keys;
  }
  sqlite3_stmt* check = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &check, nullptr);
  if (sqlite3_step(check) != SQLITE_ROW || std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) != "ok")
    error = "the store fails its check";
  sqlite3_finalize(check);
  sqlite3_stmt* get = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &get, nullptr);
  for (const auto& [key, value] : written) {
    sqlite3_bind_text(get, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(get) != SQLITE_ROW || !SameValue(get, value)) keys.push_back(key);
    sqlite3_reset(get);
  }
  sqlite3_finalize(get);
  sqlite3_close(db);
  return keys;
}

}  // namespace

TEST(Crash, EveryValueAKilledRunReportedAsWrittenIsStillStored) {
  const char* bin = std::getenv("BRAKVOLD_BIN");
  ASSERT_NE(bin, nullptr) << "BRAKVOLD_BIN is not set";
  const int kills = EnvInt("BRAKVOLD_CRASH_KILLS", 24);
  const unsigned seed = static_cast<unsigned>(EnvInt("BRAKVOLD_CRASH_SEED", static_cast<int>(std::random_device{}() & 0x7fffffff)));
  SCOPED_TRACE("BRAKVOLD_CRASH_SEED=" + std::to_string(seed));
  std::mt19937 random(seed);
  // Any moment of a minute's play: the store's opening at 0, the level's saves near the end.
  std::uniform_real_distribution<double> moment(0, 60);

  GameProcess game;
  const std::string store = game.dataDir() + "/prefs.db";
  int killed = 0;
  for (int k = 0; k < kills; ++k) {
    std::vector<std::string> args = {bin, "--headless", "--data-dir", game.dataDir(), "--trace", "-", "--seconds", "60",
                                     "--seed", std::to_string(k + 1)};
    if (k == 0) args.push_back("--fresh");
    const double at = moment(random);
    const KilledRun run = RunAndKill(args, at);
    killed += run.killed;
    std::string error;
    const auto wrong = Mismatches(store, run.written, error);
    ASSERT_TRUE(error.empty()) << error << " after kill " << k << " at " << at << " s";
    // Each write's trace line goes out after the store took it: the one write the kill cut
    // between the two may be stored but unreported, so at most one key may hold a newer value.
    ASSERT_LE(wrong.size(), 1u) << "kill " << k << " at " << at << " s lost " << wrong.size()
                                << " values, the first " << (wrong.empty() ? "" : wrong[0]);
  }
  std::printf("%d of %d runs killed (BRAKVOLD_CRASH_SEED=%u)\n", killed, kills, seed);
  EXPECT_GT(killed, kills / 2) << "most runs ended before the kill; the kills no longer reach play";
  for (const auto& entry : fs::directory_iterator(game.dataDir())) {
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << "a store was set aside";
  }
}
