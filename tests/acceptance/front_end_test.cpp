// The window front end is a module the game loads only when a window is wanted: a headless run
// maps none of the window and sound libraries, and a window asked for without its module leaves
// the run headless with a line that names the module.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "acceptance/game_run.h"

TEST(FrontEnd, AHeadlessRunLoadsNoWindowOrSoundLibrary) {
  GameProcess game;
  game.launcher = {"env", "LD_DEBUG=libs"};  // the dynamic loader reports every library it maps
  const GameRun run = game.Run({"--fresh", "--seconds", "2"});
  ASSERT_EQ(run.status, 0) << run.stderrText.substr(0, 4000);
  ASSERT_NE(run.stderrText.find("calling init"), std::string::npos) << "the loader's report is missing";
  for (const char* library : {"libSDL2", "libGL", "libOpenGL", "libpulse", "libasound", "libX11", "brakvold_window"}) {
    EXPECT_EQ(run.stderrText.find(library), std::string::npos) << library << " was loaded by a headless run";
  }
}

TEST(FrontEnd, AWindowWithoutItsModuleRunsHeadlessAndSaysWhichModuleIsMissing) {
  GameProcess game;
  const std::string missing = game.dir() + "/no_such_window.so";
  const std::string trace = game.dir() + "/trace.jsonl";
  game.launcher = {"env", "BRAKVOLD_WINDOW_MODULE=" + missing};
  const GameRun run =
      game.RunBare({"--window", "--fresh", "--data-dir", game.dataDir(), "--seconds", "2", "--trace", trace});
  EXPECT_EQ(run.status, 0) << run.stderrText;
  std::ifstream lines(trace);
  std::string warning;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("Cannot open a window") != std::string::npos) warning = line;
  }
  EXPECT_NE(warning.find(missing), std::string::npos) << "no log line names the missing module";
  EXPECT_NE(warning.find("running headless"), std::string::npos) << warning;
}
