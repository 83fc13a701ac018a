// How the game plays for a person: nothing moves behind a full-screen ad, the coin counter follows
// the balance, a recorded play replays to the same trace and account, and the bot touches only
// what a player could.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "acceptance/game_run.h"

namespace {

// A returning player in the open world: the bot fights enemies and closes the pop-ups, whose
// closing asks for interstitials.
const std::vector<std::string> kReturningPlayer = {"--fresh", "--pref", "GameLaunch=1", "--pref", "PlayerRank=1",
                                                   "--pref-string", "First_Time=played"};

std::vector<std::string> With(std::vector<std::string> args, std::initializer_list<std::string> more) {
  args.insert(args.end(), more);
  return args;
}

bool IsFullScreen(const Json& e) {
  const std::string format = e.value("format", "");
  return format == "Interstitial" || format == "Rewarded" || format == "AppOpen" || format == "RewardedInt";
}
}  // namespace

TEST(Play, NothingInTheGameMovesWhileAFullScreenAdIsUp) {
  GameProcess game;
  GameRun run = game.Run(With(kReturningPlayer, {"--seconds", "150"}));
  ASSERT_EQ(run.status, 0) << Dump(run);
  // Only the ads layer and its analytics speak while a full-screen ad is up: from the frame after
  // the one that asked for it (whose operation finishes its own steps) to the frame in which the
  // service reports the close (the game is back by then).
  const std::set<std::string> gameKinds = {"spawn", "death", "sound", "music", "text", "active", "timescale", "scene", "door", "catch"};
  int ads = 0;
  for (std::size_t i = 0; i < run.trace.size(); ++i) {
    const Json& shown = run.trace[i];
    if (shown["ev"] != "ad" || shown["op"] != "show" || !IsFullScreen(shown)) continue;
    if (shown["t"].get<double>() > 140) continue;  // still up when the run stops at 150 s
    ++ads;
    const std::size_t closed = run.IndexOf("ad", {{"op", "close"}, {"format", shown["format"]}}, i);
    ASSERT_NE(closed, std::string::npos) << "ad " << shown.dump() << " never closed";
    EXPECT_GT(run.trace[closed]["t"].get<double>() - shown["t"].get<double>(), 1.0) << "the ad was up for a while";
    for (std::size_t j = i + 1; j < closed; ++j) {
      const Json& f = run.trace[j]["f"];
      if (f == shown["f"] || f == run.trace[closed]["f"]) continue;
      EXPECT_EQ(gameKinds.count(run.trace[j]["ev"].get<std::string>()), 0u)
          << "behind the ad shown at " << shown["t"] << ": " << run.trace[j].dump();
    }
  }
  EXPECT_GE(ads, 2) << Dump(run);
  // And the fight goes on after them.
  EXPECT_FALSE(run.Events("death").empty()) << Dump(run);
}

TEST(Play, TheCoinCounterFollowsEveryChangeOfTheBalance) {
  GameProcess game;
  GameRun run = game.Run(With(kReturningPlayer, {"--seconds", "120"}));
  ASSERT_EQ(run.status, 0) << Dump(run);
  const std::size_t city = run.IndexOf("scene", {{"name", "Brakvold"}, {"op", "activated"}});
  ASSERT_NE(city, std::string::npos) << Dump(run);
  int changes = 0;
  for (std::size_t i = city; i < run.trace.size(); ++i) {
    const Json& e = run.trace[i];
    if (e["ev"] != "prefs" || e["key"] != "Coins") continue;
    ++changes;
    // Two kills in one frame: the screen shows the balance the frame ends with.
    const std::size_t next = run.IndexOf("prefs", {{"key", "Coins"}}, i + 1);
    if (next != std::string::npos && run.trace[next]["f"] == e["f"]) continue;
    // The label shows the new balance by the end of the frame (or, when the change asked for a
    // full-screen ad, as soon as the game is back), before the balance changes again.
    const std::size_t shown = run.IndexOf("text", {{"object", "Canvas/Coins"}, {"value", std::to_string(e["value"].get<int>())}}, i);
    ASSERT_NE(shown, std::string::npos) << "balance " << e.dump() << " never shown";
    EXPECT_LT(shown, next) << e.dump();
    const bool adInBetween = run.IndexOf("ad", {{"op", "close"}}, i) <= shown + 1;
    if (!adInBetween) {  // a change made at the end of a frame (an ad's reward) shows in the next
      EXPECT_LE(run.trace[shown]["f"].get<long>(), e["f"].get<long>() + 1) << e.dump();
    }
  }
  EXPECT_GE(changes, 3) << "kills pay coins: " << Dump(run);
}

TEST(Play, ARecordedPlayReplaysToTheSameTraceAndTheSameAccount) {
  GameProcess game;
  const std::string record = game.dir() + "/play.jsonl";
  GameRun played = game.Run(With(kReturningPlayer, {"--seconds", "90", "--seed", "99", "--record", record}));
  ASSERT_EQ(played.status, 0) << Dump(played);
  ASSERT_FALSE(played.Events("death").empty()) << "a play worth replaying has a fight: " << Dump(played);
  // The replay is given only the file (its seed is in it) and the same starting data.
  GameRun replayed = game.Run({"--fresh", "--pref", "GameLaunch=1", "--pref", "PlayerRank=1", "--pref-string",
                               "First_Time=played", "--script", record});
  ASSERT_EQ(replayed.status, 0) << Dump(replayed);
  ASSERT_EQ(replayed.trace.size(), played.trace.size());
  for (std::size_t i = 0; i < played.trace.size(); ++i) ASSERT_EQ(replayed.trace[i], played.trace[i]) << "line " << i + 1;
  EXPECT_EQ(replayed.Events("summary"), played.Events("summary"));
}

// The level's modal screens: while one is up, only what lies on it can be touched.
TEST(Play, TheBotPressesNothingBehindAPopUp) {
  // A recorded input is stamped with the time of the frame it is applied in, one after the trace's.
  constexpr double kSameFrame = 0.02;
  const std::set<std::string> modals = {"Canvas/popupPanel", "Canvas/UnlockAbilityPopUp", "Canvas/WhatsNextPopup",
                                        "Canvas/RankUp_PopUp", "Canvas/LevelPausePanel", "Canvas/LevelFailed",
                                        "Canvas/FirstTimePlayPanel", "Canvas/_targetPanel"};
  GameProcess game;
  const std::string record = game.dir() + "/play.jsonl";
  // Every power at hand, and long enough for the in-game pop-up (after 150 s of play).
  GameRun run = game.Run({"--fresh", "--pref", "GameLaunch=1", "--pref", "PlayerRank=6", "--pref-string", "First_Time=played",
                          "--seconds", "300", "--seed", "4", "--record", record});
  ASSERT_EQ(run.status, 0) << Dump(run);
  ASSERT_TRUE(run.Has("active", {{"object", "Canvas/popupPanel"}, {"value", true}})) << "the pop-up came up";
  std::vector<Json> presses;
  std::ifstream in(record);
  for (std::string line; std::getline(in, line);) {
    const Json e = Json::parse(line);
    if (e.contains("press") || e.contains("down")) presses.push_back(e);
  }
  ASSERT_FALSE(presses.empty());
  for (std::size_t i = 0; i < run.trace.size(); ++i) {
    const Json& shown = run.trace[i];
    if (shown["ev"] != "active" || shown["value"] != true || modals.count(shown.value("object", "")) == 0) continue;
    const std::string panel = shown["object"];
    const std::size_t hidden = run.IndexOf("active", {{"object", panel}, {"value", false}}, i);
    const double from = shown["t"], to = hidden == std::string::npos ? 1e9 : run.trace[hidden]["t"].get<double>();
    for (const Json& p : presses) {
      const std::string path = p.contains("press") ? p["press"] : p["down"];
      const double t = p["t"];
      if (t <= from + kSameFrame || t >= to - kSameFrame) continue;  // the press that opened or closed it
      EXPECT_EQ(path.rfind(panel + "/", 0), 0u) << path << " pressed at " << t << " behind " << panel;
    }
  }
}
