// Runs the built game on input scripts and reads the trace, as a tester outside the code would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "acceptance/game_run.h"

namespace fs = std::filesystem;

// The bot plays without a script, and the test follows the order of the trace lines. The indices
// from splash to city are compared in one chain, and npos is the largest size_t, so the single
// assertion that city was found also proves the earlier steps present: a missing one could not be
// less than the step after it.
TEST(Game, FreshBotRunAcceptsThePolicyAndGoesFromTheMenuStraightIntoTheStoryDrop) {
  GameProcess game;
  GameRun run = game.Run({"--fresh", "--seconds", "30"});
  ASSERT_EQ(run.status, 0) << Dump(run);
  // The first scene asks for the privacy policy; the bot accepts it as a new player would.
  const std::size_t splash = run.IndexOf("scene", {{"name", "Splash"}, {"op", "activated"}});
  const std::size_t policy = run.IndexOf("active", {{"object", "Canvas/PolicyPanel"}, {"value", true}});
  const std::size_t accepted = run.IndexOf("prefs", {{"key", "PrivacyPolicy"}, {"value", 1}});
  // The search without a name finds the first activation of whichever scene, so equality proves
  // that no other scene came before Splash.
  EXPECT_EQ(splash, run.IndexOf("scene", {{"op", "activated"}}));
  EXPECT_LT(splash, policy);
  EXPECT_LT(policy, accepted);
  const std::size_t menu = run.IndexOf("scene", {{"name", "MainMenu"}, {"op", "activated"}});
  EXPECT_LT(accepted, menu);
  const std::size_t click = run.IndexOf("sound", {{"name", "click"}, {"slot", 0}});
  const std::size_t firstPlay = run.IndexOf("prefs", {{"key", "First_Time"}, {"value", "ok"}});
  const std::size_t cityLoad = run.IndexOf("scene", {{"name", "Brakvold"}, {"op", "load"}});
  const std::size_t city = run.IndexOf("scene", {{"name", "Brakvold"}, {"op", "activated"}});
  ASSERT_NE(city, std::string::npos) << Dump(run);
  EXPECT_LT(menu, click);
  EXPECT_LT(click, firstPlay);
  EXPECT_LT(firstPlay, cityLoad);
  EXPECT_LT(cityLoad, city);
  EXPECT_FALSE(run.Has("scene", {{"name", "ModeSelection"}})) << "a new player skips the garage and the mode screen";
  // The loading panel shows the bar's progress up to 100% before the city activates.
  const std::size_t full = run.IndexOf("text", {{"object", "Canvas/LoadingScript/loadingScreen/loadingText"}, {"value", "100%"}});
  EXPECT_LT(full, city);
  // First launch: the player waits in the drop vehicle with the parachute packed.
  EXPECT_NE(run.IndexOf("active", {{"object", "SpaceShip/PlayerSpawnPoint/Player"}, {"value", false}}, city), std::string::npos);
  EXPECT_NE(run.IndexOf("active", {{"object", "SpaceShip/PlayerSpawnPoint/Player/Parachute"}, {"value", true}}, city), std::string::npos);
  EXPECT_NE(run.IndexOf("active", {{"object", "Canvas/ActionButtons"}, {"value", false}}, city), std::string::npos);
  EXPECT_NE(run.IndexOf("music", {{"name", "gameplaymusic"}, {"slot", 2}}, city), std::string::npos);
  EXPECT_NE(run.IndexOf("prefs", {{"key", "StoryModeLevels"}, {"value", 1}}, city), std::string::npos);
}

TEST(Game, ReturningPlayerGetsTheAbilityPopUpPausedAndTheBotClosesIt) {
  GameProcess game;
  // Past the first play: Play leads through the garage to the mode screen and the open world.
  GameRun run = game.Run({"--fresh", "--seconds", "40", "--pref", "GameLaunch=1", "--pref", "PlayerRank=2",
                          "--pref", "Coins=100", "--pref-string", "First_Time=played"});
  ASSERT_EQ(run.status, 0) << Dump(run);
  const std::size_t city = run.IndexOf("scene", {{"name", "Brakvold"}, {"op", "activated"}});
  ASSERT_NE(city, std::string::npos) << Dump(run);
  // Rank 2 brings the laser and the speed boost but not yet the high jump. The first two buttons
  // must be switched on after the city opens; for the third, npos is the wanted answer.
  EXPECT_NE(run.IndexOf("active", {{"object", "Canvas/ActionButtons/Laserbtn"}, {"value", true}}, city), std::string::npos);
  EXPECT_NE(run.IndexOf("active", {{"object", "Canvas/ActionButtons/SpeedBoostbtn"}, {"value", true}}, city), std::string::npos);
  EXPECT_EQ(run.IndexOf("active", {{"object", "Canvas/ActionButtons/HighJumpbtn"}, {"value", true}}, city), std::string::npos);
  const std::size_t popUp = run.IndexOf("active", {{"object", "Canvas/UnlockAbilityPopUp"}, {"value", true}}, city);
  const std::size_t paused = run.IndexOf("timescale", {{"value", 0.0}}, city);
  ASSERT_NE(popUp, std::string::npos) << Dump(run);
  // Past the tutorial its objective stays hidden.
  EXPECT_NE(run.IndexOf("active", {{"object", "Canvas/HUD/TutorialObjective"}, {"value", false}}, city), std::string::npos);
  EXPECT_FALSE(run.Has("text", {{"object", "Canvas/HUD/TutorialObjective"}}));
  // IndexOf compares whole strings, so the expected text has to match what the game traces letter
  // for letter. A change of wording in the game must be made here too.
  EXPECT_NE(run.IndexOf("text", {{"object", "Canvas/UnlockAbilityPopUp/AbilityName"}, {"value", "Ablility : Laser Attack"}}, city),
            std::string::npos);
  ASSERT_NE(paused, std::string::npos);
  // The bot closes it: play resumes, the interstitial is asked for and the pop-up pays 50 coins.
  const std::size_t closed = run.IndexOf("active", {{"object", "Canvas/UnlockAbilityPopUp"}, {"value", false}}, popUp);
  ASSERT_NE(closed, std::string::npos) << Dump(run);
  EXPECT_NE(run.IndexOf("timescale", {{"value", 1.0}}, paused), std::string::npos);
  EXPECT_NE(run.IndexOf("ad", {{"op", "request"}, {"format", "Interstitial"}, {"placement", "CloseAbilityPopUp"}}, paused),
            std::string::npos);
  // 100 coins were stored at the start and the pop-up adds 50, so the write must say 150. The
  // match is on the exact balance, so a kill paid before the close would shift the sum and fail
  // it.
  EXPECT_NE(run.IndexOf("prefs", {{"key", "Coins"}, {"value", 150}}, closed), std::string::npos);
}

// Calling ModeManager.ModeNum with 2 picks the mode without a button press. The store is fresh and
// no rank is given, so the seven powers cannot have come from stored progress.
TEST(Game, FreeModeOffersEveryPowerAtOnce) {
  GameProcess game;
  GameRun run = game.Run({"--fresh", "--seconds", "8", "--scene", "ModeSelection"},
                         R"({"t":0.5,"call":"ModeManager.ModeNum","args":[2]})");
  ASSERT_EQ(run.status, 0) << Dump(run);
  const std::size_t city = run.IndexOf("scene", {{"name", "Brakvold"}, {"op", "activated"}});
  ASSERT_NE(city, std::string::npos) << Dump(run);
  for (const char* button : {"Laserbtn", "SpeedBoostbtn", "HighJumpbtn", "Hulkbtn", "GrapplingBtn", "Rocketbtn", "Tearsbtn"}) {
    EXPECT_NE(run.IndexOf("active", {{"object", std::string("Canvas/ActionButtons/") + button}, {"value", true}}, city),
              std::string::npos)
        << button;
  }
  // The match names the key alone, so a write of GameLaunch with whatever value would fail this:
  // the mode leaves the launch count untouched.
  EXPECT_EQ(run.IndexOf("prefs", {{"key", "GameLaunch"}}), std::string::npos);
}

// Both runs use one GameProcess and so one data directory, and only the first passes --fresh. The
// comparison reads the last trace line, the summary, which carries the coins and kills a run ended
// with.
TEST(Game, ProgressSurvivesFromOneRunToTheNext) {
  GameProcess game;
  GameRun first = game.Run({"--fresh", "--seconds", "30", "--pref", "GameLaunch=1", "--pref", "PlayerRank=1"});
  ASSERT_EQ(first.status, 0) << Dump(first);
  EXPECT_GE(first.trace.back()["coins"].get<int>(), 50);  // at least the closed ability pop-up paid
  GameRun second = game.Run({"--seconds", "1"});
  ASSERT_EQ(second.status, 0) << Dump(second);
  EXPECT_EQ(second.trace.back()["coins"], first.trace.back()["coins"]);
  EXPECT_EQ(second.trace.back()["kills"], first.trace.back()["kills"]);
}

// Bad scripts must end the game with status 2, as an unknown option and a broken ad profile do.
// The first case puts a valid line before the cut one, so the line number in the message, counted
// from 1, has to be 2.
TEST(Game, ScriptErrorsStopTheRunNamingTheLine) {
  GameProcess game;
  GameRun malformed = game.Run({"--fresh", "--seconds", "5"}, "{\"t\":0,\"touches\":1}\n{\"t\":1,\"press\":");
  EXPECT_EQ(malformed.status, 2);
  EXPECT_NE(malformed.stderrText.find("script.jsonl:2:"), std::string::npos) << malformed.stderrText;

  GameRun unknownPath = game.Run({"--fresh", "--seconds", "5"}, R"({"t":1,"press":"Canvas/NoSuchButton"})");
  EXPECT_EQ(unknownPath.status, 2);
  EXPECT_NE(unknownPath.stderrText.find("script.jsonl:1: unknown path Canvas/NoSuchButton"), std::string::npos)
      << unknownPath.stderrText;

  GameRun unknownOperation = game.Run({"--fresh", "--seconds", "5"}, R"({"t":1,"call":"ModeManager.Fly"})");
  EXPECT_EQ(unknownOperation.status, 2);
  EXPECT_NE(unknownOperation.stderrText.find("unknown operation ModeManager.Fly"), std::string::npos);
}

TEST(Game, UnknownOptionPrintsUsageAndExitsTwo) {
  GameProcess game;
  GameRun run = game.Run({"--warp-speed"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.stderrText.find("--warp-speed"), std::string::npos) << run.stderrText;
}

// GameProcess makes only the outer directory, so the data directory has to be created before the
// file can be planted in it. --fresh is left out so that the game meets this file as its store.
// The bad file must be kept under a new name, with the suffix 1 for the first one set aside.
TEST(Game, CorruptPreferenceStoreIsSetAsideAndTheGameStartsFresh) {
  GameProcess game;
  fs::create_directories(game.dataDir());
  std::ofstream(game.dataDir() + "/prefs.db") << "this is not a database, it is a shopping list";
  GameRun run = game.Run({"--seconds", "3"});
  ASSERT_EQ(run.status, 0) << Dump(run);
  EXPECT_TRUE(fs::exists(game.dataDir() + "/prefs.db.corrupt-1"));
  bool logged = false;
  for (const Json& line : run.Events("log")) logged = logged || line["text"].get<std::string>().find("set it aside") != std::string::npos;
  EXPECT_TRUE(logged) << Dump(run);
  EXPECT_EQ(run.trace.back()["ev"], "summary");
}

// The planted value is JSON cut off after its colon. The option's own write is traced under the
// same key, so finding the key proves nothing: one of the writes has to parse and hold
// NextInterstitialDelay.
TEST(Game, MalformedStoredAdsSettingsAreReplacedByTheCurrentValues) {
  GameProcess game;
  GameRun run = game.Run(
      {"--fresh", "--seconds", "2", "--scene", "Brakvold", "--pref-string", "AdsSettings_Key={\"NextInterstitialDelay\":"});
  ASSERT_EQ(run.status, 0) << Dump(run);
  bool replaced = false;
  for (const Json& line : run.Events("prefs")) {
    if (line["key"] != "AdsSettings_Key" || !line["value"].is_string()) continue;
    const Json stored = Json::parse(line["value"].get<std::string>(), nullptr, false);
    replaced = replaced || (!stored.is_discarded() && stored.contains("NextInterstitialDelay"));
  }
  EXPECT_TRUE(replaced) << Dump(run);
}

// --pref picks the type from the text: 12 and 1.5 become numbers and abc a string. inf stays a
// string although C's number parsing would accept it, and JSON has no way to write an infinite
// number. --pref-string skips the choice, so 7 stays text.
TEST(Game, PrefOptionsStoreIntegersFloatsAndStrings) {
  GameProcess game;
  GameRun run = game.Run({"--fresh", "--seconds", "0.1", "--pref", "Coins=12", "--pref", "Speed=1.5", "--pref",
                          "Name=abc", "--pref", "Odd=inf", "--pref-string", "First_Time=7"});
  ASSERT_EQ(run.status, 0) << Dump(run);
  EXPECT_TRUE(run.Has("prefs", {{"key", "Coins"}, {"value", 12}}));
  EXPECT_TRUE(run.Has("prefs", {{"key", "Speed"}, {"value", 1.5}}));
  EXPECT_TRUE(run.Has("prefs", {{"key", "Name"}, {"value", "abc"}}));
  EXPECT_TRUE(run.Has("prefs", {{"key", "Odd"}, {"value", "inf"}}));
  EXPECT_TRUE(run.Has("prefs", {{"key", "First_Time"}, {"value", "7"}}));
  EXPECT_EQ(run.trace.back()["coins"], 12);
}

TEST(Game, EnemiesSpawnAfterLandingAreKilledForCoinsAndTheirSlotsRefill) {
  GameProcess game;
  GameRun run = game.Run({"--fresh", "--seconds", "45", "--scene", "Brakvold", "--pref", "GameLaunch=1"});
  ASSERT_EQ(run.status, 0) << Dump(run);
  // Only events without a kind are taken, so the coin and kill sums below hold as long as nothing
  // that carries a kind pays or counts as a kill in this run.
  const auto spawns = run.EnemyEvents("spawn");
  const auto deaths = run.EnemyEvents("death");
  ASSERT_FALSE(spawns.empty()) << Dump(run);
  ASSERT_FALSE(deaths.empty()) << Dump(run);
  // The level starts on the ground; the what-next pop-up pauses it until the bot closes it, and the
  // first spawn pass comes 5 s of play later.
  const double closed = run.trace[run.IndexOf("active", {{"object", "Canvas/WhatsNextPopup"}, {"value", false}})]["t"];
  EXPECT_NEAR(spawns.front()["t"].get<double>(), closed + 5.0, 0.05);
  // Every death pays 30 coins, and closing the ability pop-up of an earned power 50; the slots of
  // the dead are refilled at a later pass.
  int popUpsClosed = 0;
  // A request with this placement stands for one closed pop-up, since closing it is what asks for
  // the interstitial.
  for (const Json& ad : run.Events("ad")) popUpsClosed += ad["op"] == "request" && ad["placement"] == "CloseAbilityPopUp" ? 1 : 0;
  // A fresh store starts at zero, so the sum is the whole balance: 4 deaths and 1 closed pop-up
  // would give 30 * 4 + 50 = 170.
  EXPECT_EQ(run.trace.back()["coins"], 30 * static_cast<int>(deaths.size()) + 50 * popUpsClosed);
  EXPECT_EQ(run.trace.back()["kills"], static_cast<int>(deaths.size()));
  // Spawns of one pass share the same game time, so the loop counts the leading ones that carry
  // the first one's time. With six at that moment and one later, firstPass ends at 6. The seventh
  // then proves a later pass, and its time after the first death fits a refill.
  std::size_t firstPass = 0;  // as many as the rank's row fills
  while (firstPass < spawns.size() && spawns[firstPass]["t"] == spawns.front()["t"]) ++firstPass;
  EXPECT_GT(spawns.size(), firstPass);
  EXPECT_GT(spawns.back()["t"].get<double>(), deaths.front()["t"].get<double>());
}

// The script closes the opening pop-up at 1 s because that pop-up holds the level too; the pause
// at 3 s and the resume at 5 s are then the test's own.
TEST(Game, PauseStopsTheGameBehindItsPanelAndResumeGoesOn) {
  GameProcess game;
  GameRun run = game.Run({"--fresh", "--seconds", "8", "--scene", "Brakvold", "--pref", "GameLaunch=1"},
                         R"({"t":1,"press":"Canvas/WhatsNextPopup/CloseButton"}
{"t":3,"press":"Canvas/HUD/PauseButton"}
{"t":5,"press":"Canvas/LevelPausePanel/ResumeButton"})");
  ASSERT_EQ(run.status, 0) << Dump(run);
  const std::size_t panel = run.IndexOf("active", {{"object", "Canvas/LevelPausePanel"}, {"value", true}});
  ASSERT_NE(panel, std::string::npos) << Dump(run);
  EXPECT_NEAR(run.trace[panel]["t"].get<double>(), 3.0, 0.02);
  // The opening pop-up has already stopped time once, so a search from the start would find that
  // zero. Eight lines before the panel is near enough to pick the button's own pause; if the game
  // comes to trace more lines between the pause and the panel, this window must grow.
  const std::size_t paused = run.IndexOf("timescale", {{"value", 0.0}}, panel - 8);
  const std::size_t interstitial = run.IndexOf("ad", {{"op", "request"}, {"format", "Interstitial"}, {"placement", "GamePause"}});
  EXPECT_LT(paused, panel);
  EXPECT_LT(interstitial, panel);
  EXPECT_NE(run.IndexOf("sound", {{"name", "click"}}, paused), std::string::npos);
  const std::size_t closed = run.IndexOf("active", {{"object", "Canvas/LevelPausePanel"}, {"value", false}}, panel);
  ASSERT_NE(closed, std::string::npos) << Dump(run);
  EXPECT_NEAR(run.trace[closed]["t"].get<double>(), 5.0, 0.02);
  EXPECT_NE(run.IndexOf("timescale", {{"value", 1.0}}, panel), std::string::npos);
  EXPECT_NE(run.IndexOf("ad", {{"op", "hide"}, {"format", "MREC"}}, panel), std::string::npos);
  // While paused nothing of the level went on: the first spawn pass waits for 5 s of play.
  const auto spawns = run.EnemyEvents("spawn");
  for (const Json& spawn : spawns) EXPECT_GT(spawn["t"].get<double>(), 5.0);
}

// The script's focus lines stand for the window losing and regaining focus: the level waits behind
// its pause panel, with no ad, until the player resumes; the menu is left as it is.
TEST(Game, LosingFocusDuringALevelPausesItUntilThePlayerResumes) {
  GameProcess game;
  // Focus returns at 4 s but the resume is pressed at 6 s. The two seconds between are the point
  // of the test: a game that resumed by itself would close the panel at 4 s, far outside the 0.02
  // s allowed around 6.
  GameRun run = game.Run({"--fresh", "--seconds", "9", "--scene", "Brakvold", "--pref", "GameLaunch=1"},
                         R"({"t":1,"press":"Canvas/WhatsNextPopup/CloseButton"}
{"t":2,"move":[0,1]}
{"t":3,"app":"unfocus"}
{"t":4,"app":"focus"}
{"t":6,"press":"Canvas/LevelPausePanel/ResumeButton"})");
  ASSERT_EQ(run.status, 0) << Dump(run);
  const std::size_t panel = run.IndexOf("active", {{"object", "Canvas/LevelPausePanel"}, {"value", true}});
  ASSERT_NE(panel, std::string::npos) << Dump(run);
  EXPECT_NEAR(run.trace[panel]["t"].get<double>(), 3.0, 0.02);
  EXPECT_NE(run.IndexOf("timescale", {{"value", 0.0}}, panel - 2), std::string::npos);
  // GamePause is the placement the pause button asks with. The pause here came from the lost
  // focus, so no ad line may carry it.
  EXPECT_FALSE(run.Has("ad", {{"placement", "GamePause"}}));
  const std::size_t closed = run.IndexOf("active", {{"object", "Canvas/LevelPausePanel"}, {"value", false}}, panel);
  ASSERT_NE(closed, std::string::npos) << Dump(run);
  EXPECT_NEAR(run.trace[closed]["t"].get<double>(), 6.0, 0.02) << "regaining focus leaves the choice to the player";
  for (const Json& spawn : run.EnemyEvents("spawn")) EXPECT_GT(spawn["t"].get<double>(), 6.0) << "the level stood still";

  // No focus line follows the unfocus, so the menu stays without focus to the end of the run, and
  // a stop of time at whatever point would show as a timescale of 0.
  GameRun menu = game.Run({"--fresh", "--seconds", "3", "--scene", "MainMenu"}, R"({"t":1,"app":"unfocus"})");
  ASSERT_EQ(menu.status, 0) << Dump(menu);
  EXPECT_FALSE(menu.Has("timescale", {{"value", 0.0}})) << Dump(menu);
}

// The minimap sits in the city's HUD; a tap opens the city map, which holds the game until closed.
TEST(Game, TheMinimapsTapOpensTheCityMapWhichHoldsTheGame) {
  GameProcess game;
  GameRun run = game.Run({"--fresh", "--seconds", "9", "--scene", "Brakvold", "--pref", "GameLaunch=1"},
                         R"({"t":1,"press":"Canvas/WhatsNextPopup/CloseButton"}
{"t":2,"press":"Canvas/HUD/Minimap"}
{"t":7,"press":"Canvas/CityMap/CloseButton"})");
  ASSERT_EQ(run.status, 0) << Dump(run);
  const std::size_t opened = run.IndexOf("active", {{"object", "Canvas/CityMap"}, {"value", true}});
  ASSERT_NE(opened, std::string::npos) << Dump(run);
  EXPECT_NEAR(run.trace[opened]["t"].get<double>(), 2.0, 0.02);
  EXPECT_NE(run.IndexOf("timescale", {{"value", 0.0}}, opened - 2), std::string::npos);
  const std::size_t closed = run.IndexOf("active", {{"object", "Canvas/CityMap"}, {"value", false}}, opened);
  ASSERT_NE(closed, std::string::npos) << Dump(run);
  EXPECT_NEAR(run.trace[closed]["t"].get<double>(), 7.0, 0.02);
  // The first spawn pass needs 5 s of play after the pop-up closes at 1 s. With the level running
  // behind the map it would come at about 6 s, before the map closes at 7 s. Held from 2 s to 7 s,
  // it is not due until about 11 s, after the run's end at 9 s.
  for (const Json& spawn : run.EnemyEvents("spawn")) EXPECT_GT(spawn["t"].get<double>(), 7.0) << "the level stood still";
}

// The bot has 150 s, without script or stored progress, to get through drop, landing, tutorial and
// garage. Each milestone is searched from the index of the one before it, so a step that comes out
// of order is not found.
TEST(Game, ANewPlayersFirstPlayRunsFromTheDropToTheTutorialsEnd) {
  GameProcess game;
  GameRun run = game.Run({"--fresh", "--seconds", "150"});
  ASSERT_EQ(run.status, 0) << Dump(run);
  const std::size_t city = run.IndexOf("scene", {{"name", "Brakvold"}, {"op", "activated"}});
  ASSERT_NE(city, std::string::npos) << Dump(run);
  // The drop vehicle reaches the jump point by itself: the player is out, the launch counted.
  const std::size_t jump = run.IndexOf("prefs", {{"key", "GameLaunch"}, {"value", 1}}, city);
  ASSERT_NE(jump, std::string::npos) << Dump(run);
  EXPECT_NE(run.IndexOf("active", {{"object", "Player"}, {"value", true}}, city), std::string::npos);
  const std::size_t landed = run.IndexOf("active", {{"object", "Player/Parachute"}, {"value", false}}, jump);
  ASSERT_NE(landed, std::string::npos) << Dump(run);
  // The empty match takes a spawn of whatever kind, vehicles and characters included. The deaths
  // below are counted from this line on.
  const std::size_t firstSpawn = run.IndexOf("spawn", {}, landed);
  ASSERT_NE(firstSpawn, std::string::npos);
  // Five kills end the tutorial: the flag, the success panel after its sequence, the garage.
  const std::size_t played = run.IndexOf("prefs", {{"key", "First_Time"}, {"value", "played"}}, firstSpawn);
  ASSERT_NE(played, std::string::npos) << Dump(run);
  std::size_t deaths = 0;
  // The count runs up to the write of the flag, so the fifth death must be traced before the flag
  // and a sixth must not come between.
  for (std::size_t i = firstSpawn; i <= played; ++i) deaths += run.trace[i]["ev"] == "death" ? 1 : 0;
  EXPECT_EQ(deaths, 5u);
  // The objective is on the HUD from the landing and counts each kill as it falls.
  std::size_t shown = run.IndexOf("text", {{"object", "Canvas/HUD/TutorialObjective"}, {"value", "Defeat 5 enemies: 0 / 5"}}, city);
  EXPECT_LT(shown, firstSpawn) << Dump(run);
  // This index walks from one death line to the next, starting behind the first spawn. Each
  // progress text must come after its own death and before the following one: 3 / 5 stands between
  // the third and the fourth. After the fifth there may be no further death; the search then gives
  // npos, which is larger than the text's index.
  std::size_t death = firstSpawn;
  for (int kills = 1; kills <= 5; ++kills) {
    death = run.IndexOf("death", {}, death + 1);
    const std::string progress = "Defeat 5 enemies: " + std::to_string(kills) + " / 5";
    shown = run.IndexOf("text", {{"object", "Canvas/HUD/TutorialObjective"}, {"value", progress}}, death);
    ASSERT_NE(shown, std::string::npos) << progress << "\n" << Dump(run);
    EXPECT_LT(shown, run.IndexOf("death", {}, death + 1)) << progress << " before the next kill";
  }
  const std::size_t panel = run.IndexOf("active", {{"object", "Canvas/FirstTimePlayPanel"}, {"value", true}}, played);
  ASSERT_NE(panel, std::string::npos) << Dump(run);
  EXPECT_NEAR(run.trace[panel]["t"].get<double>() - run.trace[played]["t"].get<double>(), 5.0, 0.05);
  EXPECT_NE(run.IndexOf("scene", {{"name", "CharaterSelection"}, {"op", "activated"}}, panel), std::string::npos);
}

// No script line after 1.5 s changes the move, so the hero keeps running north into the water. The
// restart is pressed at 50 s and the failure panel follows the drowning by 5 s, so the hero has to
// reach the water before about 45 s.
TEST(Game, RunningIntoTheHarbourDrownsThePlayerAndARestartBringsTheLevelBack) {
  GameProcess game;
  // Debug mode keeps the game's log lines in the trace; the hero runs north up the middle street.
  GameRun run = game.Run({"--fresh", "--seconds", "60", "--scene", "Brakvold", "--pref", "GameLaunch=1", "--pref", "DevMode=1"},
                         R"({"t":1,"press":"Canvas/WhatsNextPopup/CloseButton"}
{"t":1.5,"move":[0,1]}
{"t":50,"press":"Canvas/LevelFailed/RestartButton"})");
  ASSERT_EQ(run.status, 0) << Dump(run);
  const std::size_t drowned = run.IndexOf("log", {{"text", "PlayerDied"}});
  ASSERT_NE(drowned, std::string::npos) << Dump(run);
  int drownings = 0;
  // IndexOf finds only the first report, so a second PlayerDied can be seen only by counting the
  // log lines.
  for (const Json& line : run.Events("log")) drownings += line["text"] == "PlayerDied" ? 1 : 0;
  EXPECT_EQ(drownings, 1) << "the water fails the level once";
  EXPECT_NE(run.IndexOf("active", {{"object", "Canvas/HUD"}, {"value", false}}, drowned), std::string::npos);
  const std::size_t failed = run.IndexOf("active", {{"object", "Canvas/LevelFailed"}, {"value", true}}, drowned);
  ASSERT_NE(failed, std::string::npos) << Dump(run);
  EXPECT_NEAR(run.trace[failed]["t"].get<double>() - run.trace[drowned]["t"].get<double>(), 5.0, 0.05);
  EXPECT_NE(run.IndexOf("ad", {{"op", "request"}, {"format", "Interstitial"}, {"placement", "_PlayerDied"}}, drowned), std::string::npos);
  // The window starts three lines before the panel, past the stop of time at the opening pop-up,
  // so the zero it finds belongs to the failure.
  EXPECT_NE(run.IndexOf("timescale", {{"value", 0.0}}, failed - 3), std::string::npos);
  const std::size_t restart = run.IndexOf("scene", {{"name", "Brakvold"}, {"op", "load"}}, failed);
  ASSERT_NE(restart, std::string::npos) << Dump(run);
  EXPECT_NEAR(run.trace[restart]["t"].get<double>(), 50.0, 0.05);
  EXPECT_NE(run.IndexOf("scene", {{"name", "Brakvold"}, {"op", "activated"}}, restart), std::string::npos);
}

// ---- ads ----

namespace {
// Quick, always-filling demand: full-screen ads stay up 3 s, a rewarded ad earns after 2 s.
constexpr const char* kQuickDemand =
    R"({"default":{"fill":1,"latency":0.5,"revenue":0.01,"showSeconds":3,"watchSeconds":2}})";

// The stream is a temporary, closed at the end of its statement, so the file is complete before
// the game starts. It lies beside the data directory and goes away with the GameProcess, which
// must outlive the run. The text is written unchecked, which lets a test pass a broken profile.
std::string WriteProfile(const GameProcess& game, const std::string& text) {
  const std::string path = game.dir() + "/ad-demand.json";
  std::ofstream(path) << text;
  return path;
}

// Accepts the policy, then plays open world from the mode screen (after the app-open ad of the start).
constexpr const char* kToTheCity = R"({"t":1,"press":"Canvas/PolicyPanel/AcceptButton"}
{"t":11,"press":"Canvas/PlayButton"}
)";

// at() throws on npos, so a missing event ends the test with an exception and not with a read
// outside the vector.
double TimeOf(const GameRun& run, std::size_t index) { return run.trace.at(index)["t"].get<double>(); }
}  // namespace

TEST(Game, FreshRunShowsThePolicyThenStartsTheAdsAndShowsThem) {
  GameProcess game;
  GameRun run = game.Run({"--fresh", "--seconds", "40", "--pref", "GameLaunch=1", "--pref", "PlayerRank=2"});
  ASSERT_EQ(run.status, 0) << Dump(run);
  const std::size_t accepted = run.IndexOf("prefs", {{"key", "PrivacyPolicy"}, {"value", 1}});
  ASSERT_NE(accepted, std::string::npos) << Dump(run);
  // The first Admob line of the whole trace must also be the first one after the acceptance, so
  // that network traced nothing before it. The load expected below shows that there are such
  // lines, and that the two sides are not merely both npos.
  EXPECT_EQ(run.IndexOf("ad", {{"network", "Admob"}}), run.IndexOf("ad", {{"network", "Admob"}}, accepted));
  // IndexOf compares params as one value, so the event must carry Ram alone there. A further
  // member inside params would fail the match, while further members beside params would not.
  EXPECT_NE(run.IndexOf("analytics", {{"event", "Extras"}, {"params", {{"Ram", "4GB"}}}}, accepted), std::string::npos);
  EXPECT_NE(run.IndexOf("ad", {{"op", "load"}, {"network", "Admob"}, {"format", "Interstitial"}}), std::string::npos);
  EXPECT_NE(run.IndexOf("ad", {{"op", "load"}, {"network", "Applovin"}, {"format", "Rewarded"}}), std::string::npos);
  EXPECT_TRUE(run.Has("prefs", {{"key", "AdsSettings_Key"}}));
  // The ability pop-up's interstitial is shown, with its impression, placement and revenue.
  const std::size_t shown = run.IndexOf("ad", {{"op", "impression"}, {"format", "Interstitial"}, {"placement", "CloseAbilityPopUp"}});
  ASSERT_NE(shown, std::string::npos) << Dump(run);
  EXPECT_NE(run.IndexOf("analytics", {{"event", "Placements"}, {"params", {{"Interstitial", "CloseAbilityPopUp"}}}}), std::string::npos);
  EXPECT_NE(run.IndexOf("analytics", {{"event", "ad_impression"}}, shown), std::string::npos);
  for (const char* sdk : {"appmetrics", "eventanalytics", "gameanalytics"}) {
    EXPECT_TRUE(fs::exists(game.dataDir() + "/analytics/" + sdk + ".jsonl")) << sdk;
  }
}

TEST(Game, ReviveThroughARewardedAd) {
  GameProcess game;
  // The times leave room for each ad. Failing at 20 s brings the failure screen and its
  // interstitial at 25 s; the profile keeps that ad up for 3 s, so it is gone when the revive is
  // asked for at 36 s. The reward is earned after 2 s of watching, well before the run ends at 48
  // s.
  const std::string script = std::string(kToTheCity) + R"({"t":20,"call":"GameManager.PlayerFailed"}
{"t":36,"call":"GameManager.RewardRevive"}
)";
  GameRun run = game.Run({"--fresh", "--seconds", "48", "--ads", WriteProfile(game, kQuickDemand)}, script);
  ASSERT_EQ(run.status, 0) << Dump(run);
  // The failure screen comes 5 s after the death, with its interstitial.
  const std::size_t failed = run.IndexOf("ad", {{"op", "request"}, {"format", "Interstitial"}, {"placement", "_PlayerDied"}});
  ASSERT_NE(failed, std::string::npos) << Dump(run);
  EXPECT_NEAR(TimeOf(run, failed), 25, 0.1);  // no full-screen ad between the death and the screen
  const std::size_t request = run.IndexOf("ad", {{"op", "request"}, {"format", "Rewarded"}, {"placement", "RevivePlayer"}});
  const std::size_t reward = run.IndexOf("ad", {{"op", "reward"}, {"placement", "RevivePlayer"}}, request);
  ASSERT_NE(reward, std::string::npos) << Dump(run);
  EXPECT_EQ(run.IndexOf("ad", {{"op", "reward"}}, reward + 1), std::string::npos);  // granted once
  // The revive reloads the level.
  EXPECT_NE(run.IndexOf("scene", {{"name", "Brakvold"}, {"op", "load"}}, reward), std::string::npos) << Dump(run);
  bool paid = false;
  // Analytics carries the placement in lower case, unlike the RevivePlayer of the ad lines. The
  // default given to value lets an impression without a placement go by without an exception.
  for (const Json& e : run.Events("analytics")) paid = paid || (e["event"] == "ad_impression" && e["params"].value("ad_placement", "") == "reviveplayer");
  EXPECT_TRUE(paid) << Dump(run);
}

TEST(Game, RewardedRequestOfflineShowsTheToastAndGrantsNothing) {
  GameProcess game;
  const std::string script = R"({"t":5,"network":false}
{"t":6,"call":"TestAds.TestRewarded"}
)";
  GameRun run = game.Run({"--fresh", "--seconds", "20", "--scene", "AdTest", "--pref", "PrivacyPolicy=1", "--ads",
                          WriteProfile(game, kQuickDemand)},
                         script);
  ASSERT_EQ(run.status, 0) << Dump(run);
  // A rewarded load is on the trace, so the refusal is not for want of one having been started:
  // the script takes the network away one second before it asks for the ad.
  EXPECT_NE(run.IndexOf("ad", {{"op", "load"}, {"format", "Rewarded"}}), std::string::npos) << Dump(run);
  const std::size_t request = run.IndexOf("ad", {{"op", "request"}, {"format", "Rewarded"}, {"placement", "Counter Incremented"}});
  ASSERT_NE(request, std::string::npos) << Dump(run);
  EXPECT_NE(run.IndexOf("toast", {{"text", "Sorry, No Internet Connection!"}, {"long", true}}, request), std::string::npos);
  EXPECT_EQ(run.IndexOf("ad", {{"op", "show"}}, request), std::string::npos);
  EXPECT_EQ(run.IndexOf("ad", {{"op", "reward"}}), std::string::npos);
  EXPECT_FALSE(run.Has("text", {{"object", "Canvas/TestAds/RewardCounter"}, {"value", "1"}}));
}

// The four requests stand 14 s apart and the profile keeps an interstitial up for 3 s, so each can
// close long before the next is asked for. The closes are counted first, because the app-open
// check relies on there being four.
TEST(Game, FourInterstitialsArmAnAppOpenAdAtTheNextResume) {
  GameProcess game;
  std::string script = R"({"t":1,"press":"Canvas/PolicyPanel/AcceptButton"})"
                       "\n";
  for (int t : {12, 26, 40, 54}) script += R"({"t":)" + std::to_string(t) + R"(,"call":"AdsManager.ShowInterstitial","args":["GamePause"]})" + "\n";
  GameRun run = game.Run({"--fresh", "--seconds", "62", "--ads", WriteProfile(game, kQuickDemand)}, script);
  ASSERT_EQ(run.status, 0) << Dump(run);
  std::vector<std::size_t> closes;
  // The assignment moves i to the hit and ++i steps past it, so the next search cannot find the
  // same line. npos ends the loop before it is stored.
  for (std::size_t i = 0; (i = run.IndexOf("ad", {{"op", "close"}, {"format", "Interstitial"}}, i)) != std::string::npos; ++i)
    closes.push_back(i);
  ASSERT_EQ(closes.size(), 4u) << Dump(run);
  // No app-open ad after the first three (the splash's own comes before them) ...
  const std::size_t appOpenAfterFirst = run.IndexOf("ad", {{"op", "show"}, {"format", "AppOpen"}}, closes[0]);
  ASSERT_NE(appOpenAfterFirst, std::string::npos) << Dump(run);
  EXPECT_GT(appOpenAfterFirst, closes[2]);
  // ... and one as the app resumes from the fourth (its close is reported a frame after the resume).
  EXPECT_NEAR(TimeOf(run, appOpenAfterFirst), TimeOf(run, closes[3]), 0.05);
}

// The profile breaks off after the colon of fill. The game must refuse to start with it, and the
// message has to hold the full path as well as the reason.
TEST(Game, AdDemandProfileThatDoesNotParseStopsTheStartNamingTheFile) {
  GameProcess game;
  const std::string profile = WriteProfile(game, R"({"default":{"fill":)");
  GameRun run = game.Run({"--fresh", "--seconds", "1", "--ads", profile});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.stderrText.find(profile), std::string::npos) << run.stderrText;
  EXPECT_NE(run.stderrText.find("not valid JSON"), std::string::npos) << run.stderrText;
}

TEST(Game, RemoteConfigurationFileSetsTheAdsSettings) {
  GameProcess game;
  const std::string remote = game.dir() + "/remote.json";
  std::ofstream(remote) << R"({"AdsSettings":{"NextInterstitialDelay":42}})";
  GameRun run = game.Run({"--fresh", "--seconds", "6", "--remote-config", remote},
                         R"({"t":1,"press":"Canvas/PolicyPanel/AcceptButton"})");
  ASSERT_EQ(run.status, 0) << Dump(run);
  // Only the object under AdsSettings is stored, as compact JSON text. It is compared as a whole
  // string, so an added space or field would fail the match.
  EXPECT_TRUE(run.Has("prefs", {{"key", "AdsSettings_Key"}, {"value", R"({"NextInterstitialDelay":42})"}})) << Dump(run);
}

// ---- the front end ----

TEST(Game, ANewPlayerEarnsCoinsInTheStoryBuysAHeroInTheGarageAndPlaysWithIt) {
  GameProcess game;
  GameRun run = game.Run({"--fresh", "--seconds", "110"});
  ASSERT_EQ(run.status, 0) << Dump(run);
  const std::size_t played = run.IndexOf("prefs", {{"key", "First_Time"}, {"value", "played"}});
  const std::size_t garage = run.IndexOf("scene", {{"name", "CharaterSelection"}, {"op", "activated"}}, played);
  ASSERT_NE(garage, std::string::npos) << Dump(run);
  // The tutorial's five kills at 30 coins each make these 150. That is also the price of the hero
  // the bot buys, so the balance written after the purchase is 0.
  EXPECT_NE(run.IndexOf("text", {{"object", "Canvas/currency"}, {"value", "150"}}, garage), std::string::npos);
  EXPECT_NE(run.IndexOf("text", {{"object", "Canvas/_headsPanel/Tile1/Status"}, {"value", "Locked"}}, garage), std::string::npos);
  // The bot steps to the first hero it can afford, sees its price and buys it with all it has.
  const std::size_t price = run.IndexOf("text", {{"object", "Canvas/unlockPanelForVideos/priceText"}, {"value", "150"}}, garage);
  // Each search starts at the step before, which proves the order: price shown, coins written,
  // hero unlocked. A missing step gives npos, the searches from there find nothing either, and the
  // assertion on owned catches it.
  const std::size_t paid = run.IndexOf("prefs", {{"key", "Coins"}, {"value", 0}}, price);
  const std::size_t owned = run.IndexOf("prefs", {{"key", "Player1"}, {"value", "Unlock"}}, paid);
  ASSERT_NE(owned, std::string::npos) << Dump(run);
  EXPECT_NE(run.IndexOf("text", {{"object", "Canvas/_headsPanel/Tile1/Status"}, {"value", "Selected"}}, owned), std::string::npos);
  EXPECT_NE(run.IndexOf("active", {{"object", "Canvas/NextButton"}, {"value", true}}, owned), std::string::npos);
  // On through the mode screen into the city, where the bought hero is the one that plays.
  const std::size_t modes = run.IndexOf("scene", {{"name", "ModeSelection"}, {"op", "activated"}}, owned);
  const std::size_t city = run.IndexOf("scene", {{"name", "Brakvold"}, {"op", "activated"}}, modes);
  ASSERT_NE(city, std::string::npos) << Dump(run);
  EXPECT_NE(run.IndexOf("active", {{"object", "SpaceShip/PlayerSpawnPoint/Player/MainCharacter/Cat1"}, {"value", true}}, city),
            std::string::npos);
  // The first hero has to stay off, since the check above would also pass with both of them shown.
  EXPECT_EQ(run.IndexOf("active", {{"object", "SpaceShip/PlayerSpawnPoint/Player/MainCharacter/Cat0"}, {"value", true}}, city),
            std::string::npos);

  // The next run the bot visits the settings first: a lower quality, the effects off and on.
  GameRun next = game.Run({"--seconds", "20"});
  ASSERT_EQ(next.status, 0) << Dump(next);
  const std::size_t menu = next.IndexOf("scene", {{"name", "MainMenu"}, {"op", "activated"}});
  const std::size_t panel = next.IndexOf("active", {{"object", "Canvas/SettingPanel"}, {"value", true}}, menu);
  const std::size_t quality = next.IndexOf("prefs", {{"key", "QualityIndex"}, {"value", 1}}, panel);
  const std::size_t off = next.IndexOf("prefs", {{"key", "SoundState"}, {"value", 0}}, quality);
  const std::size_t on = next.IndexOf("prefs", {{"key", "SoundState"}, {"value", 1}}, off);
  const std::size_t saved = next.IndexOf("active", {{"object", "Canvas/SettingPanel"}, {"value", false}}, on);
  ASSERT_NE(saved, std::string::npos) << Dump(next);
  EXPECT_NE(next.IndexOf("active", {{"object", "Canvas/SettingPanel/Medium/Tick"}, {"value", true}}, quality), std::string::npos);
  EXPECT_NE(next.IndexOf("scene", {{"name", "CharaterSelection"}, {"op", "load"}}, saved), std::string::npos);
}

// The hero, head and pet chosen in the garage are stored: a later launch's menu, mode screen and
// level show and play them without a visit to the garage.
TEST(Game, TheChosenHeroHeadAndPetOutliveTheRun) {
  GameProcess game;
  // Next is pressed once for the hero and once for the head, so both are stored as index 1. On the
  // pets tab the script buys without a step, which stores index 0. The 1000 coins have to cover
  // all three prices.
  GameRun bought = game.Run({"--fresh", "--seconds", "6", "--scene", "CharaterSelection", "--pref", "PrivacyPolicy=1", "--pref",
                             "Coins=1000", "--pref-string", "First_Time=played", "--pref", "GameLaunch=1"},
                            R"({"t":1,"press":"Canvas/next"}
{"t":1.5,"press":"Canvas/unlockPanelForVideos/BuyButton"}
{"t":2,"press":"Canvas/Tabs/HeadsTab"}
{"t":2.5,"press":"Canvas/next"}
{"t":3,"press":"Canvas/unlockPanelForVideos/BuyButton"}
{"t":3.5,"press":"Canvas/Tabs/PetsTab"}
{"t":4,"press":"Canvas/unlockPanelForVideos/BuyButton"})");
  ASSERT_EQ(bought.status, 0) << Dump(bought);
  for (const char* key : {"ChosenPlayer", "ChosenHead"}) EXPECT_TRUE(bought.Has("prefs", {{"key", key}, {"value", 1}})) << key << Dump(bought);
  EXPECT_TRUE(bought.Has("prefs", {{"key", "ChosenPet"}, {"value", 0}})) << Dump(bought);
  // Both scenes are opened directly, with neither --fresh nor a preference option, so what the
  // stand shows comes from the store of the first run.
  for (const char* scene : {"MainMenu", "ModeSelection"}) {
    GameRun later = game.Run({"--seconds", "3", "--scene", scene});
    ASSERT_EQ(later.status, 0) << Dump(later);
    for (const char* shown : {"HeroStand/Cat1", "HeroStand/Head1", "HeroStand/Pet0"})
      EXPECT_TRUE(later.Has("active", {{"object", shown}, {"value", true}})) << scene << " " << shown << Dump(later);
    EXPECT_FALSE(later.Has("active", {{"object", "HeroStand/Cat0"}, {"value", true}})) << scene;
  }
  GameRun played = game.Run({"--seconds", "12", "--scene", "ModeSelection"}, R"({"t":0.5,"press":"Canvas/_vrentaModeBtn"})");
  ASSERT_EQ(played.status, 0) << Dump(played);
  const std::size_t city = played.IndexOf("scene", {{"name", "Brakvold"}, {"op", "activated"}});
  ASSERT_NE(city, std::string::npos) << Dump(played);
  EXPECT_NE(played.IndexOf("active", {{"object", "SpaceShip/PlayerSpawnPoint/Player/MainCharacter/Cat1"}, {"value", true}}, city),
            std::string::npos) << Dump(played);
  // The level shows the same choice on other objects than the stand does: hero and head hang under
  // the player, and the pet under Pets.
  EXPECT_NE(played.IndexOf("active", {{"object", "SpaceShip/PlayerSpawnPoint/Player/Heads/Head1"}, {"value", true}}, city),
            std::string::npos);
  EXPECT_NE(played.IndexOf("active", {{"object", "Pets/Pet0"}, {"value", true}}, city), std::string::npos);
}

TEST(Game, AScriptedPurchaseThenEveryScreenHasItsWayBack) {
  // A press that changes the scene is followed by a gap of 6.5 to 8 s, because the next button
  // exists only once its own scene has loaded. Moving one of these times means moving the ones
  // after it as well.
  GameProcess game;
  // The garage with 700 coins: two steps to the third hero (600), buy, on to a mode and home; then
  // the vehicle screen and back, and the garage's own Back.
  GameRun run = game.Run({"--fresh", "--seconds", "60", "--scene", "CharaterSelection", "--pref", "PrivacyPolicy=1", "--pref",
                          "Coins=700", "--pref-string", "First_Time=played", "--pref", "GameLaunch=1"},
                         R"({"t":1,"press":"Canvas/next"}
{"t":1.5,"press":"Canvas/next"}
{"t":2,"press":"Canvas/unlockPanelForVideos/BuyButton"}
{"t":2.5,"press":"Canvas/NextButton"}
{"t":9,"press":"Canvas/_vrentaModeBtn"}
{"t":17,"press":"Canvas/HUD/PauseButton"}
{"t":18,"press":"Canvas/LevelPausePanel/HomeButton"}
{"t":25,"press":"Canvas/PlayButton"}
{"t":32,"press":"Canvas/VehiclesButton"}
{"t":39,"press":"Canvas/NextBusButton"}
{"t":39.5,"call":"UIDrage.Flick","args":[80]}
{"t":40,"press":"Canvas/BackButton"}
{"t":47,"press":"Canvas/BackButton"})");
  ASSERT_EQ(run.status, 0) << Dump(run);
  // 700 coins less the 600 of the third hero leave 100. Counting starts at 0, so the third hero
  // has index 2, and its key is Player2 and its model Cat2.
  const std::size_t paid = run.IndexOf("prefs", {{"key", "Coins"}, {"value", 100}});
  ASSERT_NE(paid, std::string::npos) << Dump(run);
  EXPECT_NE(run.IndexOf("prefs", {{"key", "Player2"}, {"value", "Unlock"}}, paid), std::string::npos);
  EXPECT_NE(run.IndexOf("text", {{"object", "Canvas/currency"}, {"value", "100"}}, paid), std::string::npos);
  const std::size_t city = run.IndexOf("scene", {{"name", "Brakvold"}, {"op", "activated"}}, paid);
  ASSERT_NE(city, std::string::npos) << Dump(run);
  EXPECT_NE(run.IndexOf("active", {{"object", "SpaceShip/PlayerSpawnPoint/Player/MainCharacter/Cat2"}, {"value", true}}, city),
            std::string::npos);
  // Home leads to the menu, Play (past the first play) to the garage, and on to the vehicles.
  std::size_t at = city;
  for (const char* scene : {"MainMenu", "CharaterSelection", "VehicleSelection", "CharaterSelection", "MainMenu"}) {
    // The garage and the menu stand in the list twice. Moving on from the last hit makes the
    // second visit a separate, later activation, and the assertion inside the loop keeps at + 1
    // from wrapping round to 0 after npos.
    at = run.IndexOf("scene", {{"name", scene}, {"op", "activated"}}, at + 1);
    ASSERT_NE(at, std::string::npos) << scene << "\n" << Dump(run);
  }
  EXPECT_TRUE(run.Has("sound", {{"name", "Bushorn"}}));
  // The stored value is the text true; a JSON boolean would not match it.
  EXPECT_TRUE(run.Has("prefs", {{"key", "CityBus"}, {"value", "true"}}));
  EXPECT_TRUE(run.Has("text", {{"object", "Canvas/VehicleName"}, {"value", "Van - Locked"}}));

  // A second run on the same store opens the mode screen directly. Its Back leads to the garage
  // and not to the menu.
  GameRun modes = game.Run({"--seconds", "8", "--scene", "ModeSelection"}, R"({"t":1,"press":"Canvas/BackButton"})");
  ASSERT_EQ(modes.status, 0) << Dump(modes);
  EXPECT_TRUE(modes.Has("scene", {{"name", "CharaterSelection"}, {"op", "activated"}})) << Dump(modes);
}

// The quality the player chose is in force from the start, not only once the menu has run: a run
// that starts in the city (--scene) draws at it too.
TEST(Game, TheStoredQualityIsInForceInWhicheverSceneTheRunStarts) {
  GameProcess game;
  // Each pass uses --fresh, so the second level does not build on what the first one stored. A
  // pair joins the stored number with the name the log must give it: 1 has to appear as Quality
  // level 1 (Medium).
  for (const auto& [level, name] : {std::pair{"0", "Low"}, std::pair{"1", "Medium"}}) {
    GameRun run = game.Run({"--fresh", "--seconds", "1", "--scene", "Brakvold", "--pref", std::string("QualityIndex=") + level});
    ASSERT_EQ(run.status, 0) << Dump(run);
    const std::string want = std::string("Quality level ") + level + " (" + name + ")";
    bool applied = false;
    for (const Json& line : run.Events("log")) applied = applied || line["text"] == want;
    EXPECT_TRUE(applied) << want << "\n" << Dump(run);
  }
}

// Coins is planted as the text 2500 where a number belongs. Json does not treat that text and the
// number as equal, so the match on the prefs line proves a rewrite as a number with the amount
// kept, and not just the trace of the option's own write.
TEST(Game, BadStoredFrontEndValuesAreReportedAndNoCoinsAreLost) {
  GameProcess game;
  GameRun run = game.Run({"--fresh", "--seconds", "12", "--scene", "MainMenu", "--pref", "PrivacyPolicy=1", "--pref", "DevMode=1",
                          "--pref-string", "Coins=2500", "--pref", "QualityIndex=9", "--pref-string", "First_Time=played"},
                         R"({"t":1,"press":"Canvas/PlayButton"})");
  ASSERT_EQ(run.status, 0) << Dump(run);
  EXPECT_TRUE(run.Has("prefs", {{"key", "Coins"}, {"value", 2500}})) << Dump(run);
  EXPECT_TRUE(run.Has("text", {{"object", "Canvas/CoinsText"}, {"value", "2500"}}));
  bool qualityReported = false;
  for (const Json& line : run.Events("log")) qualityReported = qualityReported || line["text"].get<std::string>().find("QualityIndex") != std::string::npos;
  EXPECT_TRUE(qualityReported) << Dump(run);
  // The press of Play leads on to the garage, which must show the same amount: the corrected value
  // is used there and not only stored.
  EXPECT_NE(run.IndexOf("text", {{"object", "Canvas/currency"}, {"value", "2500"}}), std::string::npos) << Dump(run);
  EXPECT_EQ(run.trace.back()["coins"], 2500);
}
