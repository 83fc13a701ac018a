// The three short modes from the mode screen, each to a win (the bot plays) and to a loss (the
// player does too little), read from the trace.
#include <gtest/gtest.h>

#include <string>

#include "acceptance/game_run.h"

namespace {

// The not-found result of the trace searches below. It is the largest size_t, so an EXPECT_LT with
// a searched index on the left also fails when the event never came; the checks rely on that
// instead of a separate test for npos.
constexpr std::size_t npos = std::string::npos;

// A returning player on the mode screen picks the mode; with `bot` the built-in bot plays it.
GameRun PlayMode(const GameProcess& game, int mode, double seconds, bool bot, const std::string& more = "") {
  // The fresh start comes with the stored values that make the player a returning one, so each
  // call begins from the same data whatever the same GameProcess ran before. std::to_string turns
  // 60 into "60.000000".
  std::vector<std::string> args = {"--fresh", "--seconds", std::to_string(seconds), "--scene", "ModeSelection",
                                   "--pref", "GameLaunch=1", "--pref-string", "First_Time=played"};
  if (bot) args.push_back("--bot");
  // The script is one JSON object per line, so the newline has to stay between the mode call and
  // whatever the test appends. Mode 3 is the target hunt, 4 the boss fight and 5 hide-and-seek.
  return game.Run(args, R"({"t":0.5,"call":"ModeManager.ModeNum","args":[)" + std::to_string(mode) + "]}\n" + more);
}

// Index of the first trace line, from the given one on, in which the object is switched on. The
// starting line itself counts, so a search for a second showing has to begin one past the first.
std::size_t Shown(const GameRun& run, const std::string& object, std::size_t from = 0) {
  return run.IndexOf("active", {{"object", object}, {"value", true}}, from);
}
}  // namespace

TEST(Modes, TheBotKillsTheTargetsBeforeTheTimeRunsOut) {
  GameProcess game;
  GameRun run = PlayMode(game, 3, 60, true);
  ASSERT_EQ(run.status, 0) << Dump(run);
  const std::size_t briefing = Shown(run, "Canvas/_targetPanel");
  ASSERT_NE(briefing, npos) << Dump(run);
  const std::size_t textAt = run.IndexOf("text", {{"object", "Canvas/_targetPanel/_targetPanelText"}});
  // The panel's text has to be set before the panel appears. A text that was never set gives npos
  // and fails here too, which makes the indexing on the next line valid.
  ASSERT_LT(textAt, briefing) << Dump(run);
  const std::string text = run.trace[textAt]["value"];
  // With a start position of 0, rfind matches only a prefix. This has to hold before the number is
  // parsed: for "Kill 4 targets in given time." substr(5) begins at "4 targets" and stoi stops at
  // the space, giving 4.
  ASSERT_EQ(text.rfind("Kill ", 0), 0u) << Dump(run);
  EXPECT_NE(text.find(" targets in given time."), npos);
  const int required = std::stoi(text.substr(5));
  EXPECT_GE(required, 3);
  EXPECT_LE(required, 5);
  const std::size_t bar = Shown(run, "Canvas/_bgBar", briefing);
  ASSERT_NE(bar, npos) << Dump(run);
  EXPECT_NE(run.IndexOf("text", {{"object", "Canvas/_bgBar/_totalTimeText"}}, bar), npos);
  const std::size_t cleared = run.IndexOf("text", {{"object", "Canvas/_bgBar/_totalTargetText"}, {"value", "0"}}, bar);
  ASSERT_NE(cleared, npos) << Dump(run);
  // Deaths of every kind between the bar's appearance and the counter's "0" are counted, so the
  // total matches only if nobody else dies in that stretch and the last death is traced ahead of
  // the counter's change.
  std::size_t kills = 0;
  for (std::size_t i = bar; i <= cleared; ++i) kills += run.trace[i]["ev"] == "death" ? 1 : 0;
  EXPECT_EQ(kills, static_cast<std::size_t>(required));
  EXPECT_NE(run.IndexOf("ad", {{"op", "request"}, {"placement", "_Target_Success"}}, cleared), npos);
  const std::size_t success = Shown(run, "Canvas/_successPanel", cleared);
  ASSERT_NE(success, npos) << Dump(run);
  // The success panel follows the last target by five seconds: a counter cleared at 31.20 allows a
  // panel from 36.15 to 36.25.
  EXPECT_NEAR(run.trace[success]["t"].get<double>() - run.trace[cleared]["t"].get<double>(), 5.0, 0.05);
  EXPECT_EQ(Shown(run, "Canvas/LevelFailed"), npos);
}

TEST(Modes, ATargetHuntWithNoFightIsLost) {
  GameProcess game;
  // No bot is there to close the briefing, so the script presses its start button at 7 s; nothing
  // after that fights.
  GameRun run = PlayMode(game, 3, 60, false, R"({"t":7,"press":"Canvas/_targetPanel/StartButton"})");
  ASSERT_EQ(run.status, 0) << Dump(run);
  const std::size_t bar = Shown(run, "Canvas/_bgBar");
  ASSERT_NE(bar, npos) << Dump(run);
  EXPECT_NE(run.IndexOf("text", {{"object", "Canvas/_bgBar/_totalTimeText"}}, bar), npos);
  EXPECT_NE(Shown(run, "Canvas/LevelFailed", bar), npos) << Dump(run);
  EXPECT_EQ(Shown(run, "Canvas/_successPanel"), npos);
}

TEST(Modes, TheBotBeatsTheBossesAndTheNextFightBringsTheNextKind) {
  GameProcess game;
  GameRun run = PlayMode(game, 4, 60, true);
  ASSERT_EQ(run.status, 0) << Dump(run);
  // After the win the bot goes on to other modes: only the arena's spawns count here.
  std::vector<Json> bosses;
  // The default "" lets spawn lines without a kind pass through the filter as non-bosses.
  for (const Json& spawn : run.Events("spawn")) {
    if (spawn.value("kind", "") == "boss") bosses.push_back(spawn);
  }
  ASSERT_EQ(bosses.size(), 2u) << Dump(run);
  for (const Json& boss : bosses) EXPECT_EQ(boss["object"], "BossBrute");
  EXPECT_TRUE(run.Has("text", {{"object", "Canvas/_targetPanel/_targetPanelText"}, {"value", "Kill 2 targets to complete level."}}));
  // The briefing being switched off marks the start of the fight, and the searches for the camera
  // and the deaths begin there.
  const std::size_t fight = run.IndexOf("active", {{"object", "Canvas/_targetPanel"}, {"value", false}});
  ASSERT_NE(fight, npos) << Dump(run);
  EXPECT_NE(run.IndexOf("active", {{"object", "Canvas/ActionButtons/GrapplingBtn"}, {"value", false}}, fight), npos);
  // The intro camera flies once the briefing is closed and hands over to the player's camera.
  const std::size_t handOver = run.IndexOf("active", {{"object", "BossRepresenterCam"}, {"value", false}}, fight);
  ASSERT_NE(handOver, npos) << Dump(run);
  EXPECT_GT(run.trace[handOver]["t"].get<double>(), run.trace[fight]["t"].get<double>() + 1);
  const std::size_t first = run.IndexOf("death", {{"kind", "boss"}}, fight);
  // Starting at first + 1 finds the second boss's death rather than the same line again.
  const std::size_t last = run.IndexOf("death", {{"kind", "boss"}}, first + 1);
  ASSERT_NE(last, npos) << Dump(run);
  EXPECT_NE(run.IndexOf("prefs", {{"key", "BossFightLevels"}, {"value", 1}}, last), npos);
  // The boss bar names the boss being fought, counts its health down and goes once both fell.
  EXPECT_LT(run.IndexOf("text", {{"object", "Canvas/BossBar/BossName"}, {"value", "BossBrute"}}), first);
  // Full health and then a loss of 50 must both be shown before the first death, so these readings
  // belong to the first boss and not to its successor.
  EXPECT_LT(run.IndexOf("text", {{"object", "Canvas/BossBar/BossHealth"}, {"value", "200 / 200"}}), first);
  EXPECT_LT(run.IndexOf("text", {{"object", "Canvas/BossBar/BossHealth"}, {"value", "150 / 200"}}), first);
  EXPECT_NE(run.IndexOf("active", {{"object", "Canvas/BossBar"}, {"value", false}}, last), npos);
  EXPECT_NE(run.IndexOf("ad", {{"op", "request"}, {"placement", "_Boss_Success"}}, last), npos);
  EXPECT_NE(Shown(run, "Canvas/_successPanel", last), npos) << Dump(run);
  EXPECT_EQ(Shown(run, "Canvas/LevelFailed"), npos);

  // This run leaves out --fresh and uses the same GameProcess, so it starts from the
  // BossFightLevels value of 1 stored by the win above. PlayMode would not do here, as it passes
  // --fresh each time.
  GameRun next = game.Run({"--seconds", "12", "--scene", "ModeSelection"},
                          R"({"t":0.5,"call":"ModeManager.ModeNum","args":[4]})");
  ASSERT_EQ(next.status, 0) << Dump(next);
  EXPECT_TRUE(next.Has("spawn", {{"object", "BossCrusher"}, {"kind", "boss"}})) << Dump(next);
}

TEST(Modes, StandingStillBeforeTheBossesIsLost) {
  GameProcess game;
  GameRun run = PlayMode(game, 4, 60, false, R"({"t":7,"press":"Canvas/_targetPanel/StartButton"})");
  ASSERT_EQ(run.status, 0) << Dump(run);
  EXPECT_NE(Shown(run, "Canvas/LevelFailed"), npos) << Dump(run);
  // No value is given, so a write of any number to this key fails the test: a loss must not move
  // the player on to the next kind of boss.
  EXPECT_FALSE(run.Has("prefs", {{"key", "BossFightLevels"}}));
  EXPECT_EQ(Shown(run, "Canvas/_successPanel"), npos);
}

TEST(Modes, TheBotGetsThroughTheRoomsToTheExitUnseen) {
  GameProcess game;
  GameRun run = PlayMode(game, 5, 40, true);
  ASSERT_EQ(run.status, 0) << Dump(run);
  // Each room's door opens as the hero comes and closes behind.
  for (const char* door : {"Door0", "Door1", "Door2"}) {
    // Each door is searched from the top of the trace, so the order between doors is not checked,
    // only that each one closes after it opened.
    const std::size_t open = run.IndexOf("door", {{"object", door}, {"open", true}});
    ASSERT_NE(open, npos) << door << Dump(run);
    EXPECT_NE(run.IndexOf("door", {{"object", door}, {"open", false}}, open), npos) << door;
  }
  EXPECT_NE(run.IndexOf("active", {{"object", "Canvas/ActionButtons/HighJumpbtn"}, {"value", false}}), npos);
  EXPECT_TRUE(run.Events("catch").empty()) << Dump(run);
  const std::size_t won = Shown(run, "Canvas/FirstTimePlayPanel");
  ASSERT_NE(won, npos) << Dump(run);
  EXPECT_TRUE(run.Has("text", {{"object", "Canvas/FirstTimePlayPanel/Title"}, {"value", "You got out without being caught!"}}));
  EXPECT_EQ(Shown(run, "Canvas/LevelFailed"), npos);
}

TEST(Modes, StoppingInADoorwayGetsTheHeroCaught) {
  GameProcess game;
  // The hero walks for half a second, from 7 s to 7.5 s, and then stands still. The line break
  // inside the raw string separates the two script entries.
  GameRun run = PlayMode(game, 5, 30, false, R"({"t":7,"move":[0,1]}
{"t":7.5,"move":[0,0]})");
  ASSERT_EQ(run.status, 0) << Dump(run);
  const std::size_t caught = run.IndexOf("catch", {{"object", "Seeker0"}});
  ASSERT_NE(caught, npos) << Dump(run);
  // The door has to open before the catch; a door that never opened gives npos and fails as well.
  EXPECT_LT(run.IndexOf("door", {{"object", "Door0"}, {"open", true}}), caught);
  EXPECT_NE(Shown(run, "Canvas/_damageImage", caught), npos);
  const std::size_t failed = Shown(run, "Canvas/LevelFailed", caught);
  ASSERT_NE(failed, npos) << Dump(run);
  EXPECT_EQ(run.Events("catch").size(), 1u);
  // The search resumes one line past the first failure, since starting at it would find that same
  // line.
  EXPECT_EQ(Shown(run, "Canvas/LevelFailed", failed + 1), npos) << "the level fails once";
  // The failure screen says what happened: caught, not down.
  EXPECT_TRUE(run.Has("text", {{"object", "Canvas/LevelFailed/Title"}, {"value", "You were caught! Watch an ad to slip away, or try again."}}))
      << Dump(run);
  EXPECT_EQ(Shown(run, "Canvas/FirstTimePlayPanel"), npos);
}

TEST(Modes, TheInGamePopUpPausesThePlayAfterItsTimeAndTheBotClosesIt) {
  GameProcess game;
  GameRun run = game.Run({"--fresh", "--seconds", "200", "--scene", "Brakvold", "--pref", "GameLaunch=1"});
  ASSERT_EQ(run.status, 0) << Dump(run);
  const std::size_t popUp = Shown(run, "Canvas/popupPanel");
  ASSERT_NE(popUp, npos) << Dump(run);
  EXPECT_GT(run.trace[popUp]["t"].get<double>(), 150);
  // The time scale may drop to 0 a few lines ahead of the panel's own line, so the search starts
  // three lines earlier.
  EXPECT_NE(run.IndexOf("timescale", {{"value", 0.0}}, popUp - 3), npos);
  const std::size_t closed = run.IndexOf("active", {{"object", "Canvas/popupPanel"}, {"value", false}}, popUp);
  ASSERT_NE(closed, npos) << Dump(run);
  EXPECT_NE(run.IndexOf("ad", {{"op", "request"}, {"placement", "InGamePopClose"}}, popUp), npos);
  // Searched from the pop-up's appearance and not from its closing, so the time scale may return
  // to 1 on either side of the line that hides the panel.
  EXPECT_NE(run.IndexOf("timescale", {{"value", 1.0}}, popUp), npos);
}

TEST(Modes, EachParachuteOpeningIsCounted) {
  GameProcess game;
  // GameLaunch is not preset here, unlike in the other runs: the test waits for the game to write
  // it itself, and expects the first parachute count, 1, after that.
  GameRun run = game.Run({"--fresh", "--seconds", "60", "--scene", "Brakvold"});
  ASSERT_EQ(run.status, 0) << Dump(run);
  const std::size_t jump = run.IndexOf("prefs", {{"key", "GameLaunch"}, {"value", 1}});
  ASSERT_NE(jump, npos) << Dump(run);
  EXPECT_NE(run.IndexOf("prefs", {{"key", "OpenParachute"}, {"value", 1}}, jump), npos) << Dump(run);
}

TEST(Modes, LeftToItselfTheBotGoesThroughTheModeScreensModesInTurnAndWinsEach) {
  GameProcess game;
  GameRun run = game.Run({"--fresh", "--seconds", "480", "--pref", "GameLaunch=1", "--pref", "PrivacyPolicy=1",
                          "--pref-string", "First_Time=played"});
  ASSERT_EQ(run.status, 0) << Dump(run);
  // The open world first; after a while there it goes home, and the mode screen's next visits
  // bring the target hunt, the boss fight and hide-and-seek.
  const std::size_t openWorld = run.IndexOf("scene", {{"name", "Brakvold"}, {"op", "activated"}});
  // Starting from the open world skips any earlier visit to the main menu, so this one is the
  // return home.
  const std::size_t home = run.IndexOf("scene", {{"name", "MainMenu"}, {"op", "activated"}}, openWorld);
  ASSERT_NE(home, npos) << Dump(run);
  // Each search starts where the previous one ended, which is what checks the order of the modes.
  // The first two wins are recognised by the ad each requests, the last by the panel shown on
  // getting out of the building.
  const std::size_t targets = run.IndexOf("ad", {{"op", "request"}, {"placement", "_Target_Success"}}, home);
  const std::size_t arena = run.IndexOf("scene", {{"name", "BossFight"}, {"op", "activated"}}, targets);
  const std::size_t bosses = run.IndexOf("ad", {{"op", "request"}, {"placement", "_Boss_Success"}}, arena);
  const std::size_t building = run.IndexOf("scene", {{"name", "HideAndSeek"}, {"op", "activated"}}, bosses);
  ASSERT_NE(building, npos) << Dump(run);
  EXPECT_NE(Shown(run, "Canvas/FirstTimePlayPanel", building), npos) << Dump(run);
}
