// The outside world stopping a run: Ctrl-C and a service manager's SIGTERM end it as the game's
// own quit does (progress saved, the summary written) with the signal's usual status; a trace into
// a pipe that closed ends it with status 2 and a message, not a silent death by SIGPIPE.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include "acceptance/game_run.h"

namespace {
int StoredInt(const std::string& store, const std::string& key) {
  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  int value = -1;
  if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &get, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(get, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(get) == SQLITE_ROW) value = sqlite3_column_int(get, 0);
  }
  sqlite3_finalize(get);
  sqlite3_close(db);
  return value;
}
}  // namespace

TEST(Signals, InterruptAndTerminateSaveTheProgressWriteTheSummaryAndEndWithTheSignalsStatus) {
  for (const auto& [signal, status] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
    SCOPED_TRACE(signal);
    GameProcess game;
    // An hour of play: the signal ends the run long before (and a bot that never fights ends it
    // by itself, failing the test instead of hanging it).
    LiveGame live(game, {"--fresh", "--seconds", "3600"});
    ASSERT_TRUE(live.ReadUntil("death")) << "the bot never got to a fight";
    live.Signal(signal);
    const GameRun run = live.Wait();
    EXPECT_EQ(run.status, status) << Dump(run);
    EXPECT_NE(run.stderrText.find("stopped by signal " + std::to_string(signal)), std::string::npos) << run.stderrText;
    ASSERT_FALSE(run.trace.empty());
    const Json& summary = run.trace.back();
    ASSERT_EQ(summary["ev"], "summary") << Dump(run);
    EXPECT_EQ(summary["unsaved"], 0);
    const std::string store = game.dataDir() + "/prefs.db";
    EXPECT_EQ(StoredInt(store, "Coins"), summary["coins"].get<int>());
    EXPECT_EQ(StoredInt(store, "EnemykillData"), summary["kills"].get<int>()) << "the level's kill total was not saved";
  }
}

TEST(Signals, ATraceIntoAPipeThatClosedEndsTheRunWithStatusTwoAndAMessage) {
  GameProcess game;
  LiveGame live(game, {"--fresh", "--seconds", "3600"});
  ASSERT_TRUE(live.ReadUntil("scene", {{"op", "activated"}}));
  live.CloseTrace();
  const GameRun run = live.Wait();
  EXPECT_EQ(run.status, 2) << run.stderrText;
  EXPECT_NE(run.stderrText.find("cannot write the trace to -"), std::string::npos) << run.stderrText;
}
