// A window run on the deterministic clock (--fixed-clock) steps the game by --frame-step each
// frame, whatever the display's pace, so that two builds' screenshots show the same moment.
// Skipped where xvfb-run is not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {
std::string Quote(const std::string& text) { return "'" + text + "'"; }

// The frame number and time of the trace's last line (the run's summary).
nlohmann::json LastLine(const fs::path& trace) {
  std::ifstream in(trace);
  std::string line, last;
  while (std::getline(in, line)) {
    if (!line.empty()) last = line;
  }
  return nlohmann::json::parse(last, nullptr, false);
}

TEST(FixedClockTest, AWindowOnTheFixedClockStepsTheGameByTheFrameStepEachFrame) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const char* bin = std::getenv("BRAKVOLD_BIN");
  ASSERT_NE(bin, nullptr) << "BRAKVOLD_BIN is not set";
  const fs::path dir = fs::temp_directory_path() / ("brakvold-fixed-clock-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // A step of 0.25 s: 8 frames for 2 s of game, where the real clock at the display's pace takes dozens.
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' " + Quote(bin) +
                              " --window --fixed-clock --frame-step 0.25 --fresh --scene MainMenu --seconds 2 --trace " +
                              Quote((dir / "trace.jsonl").string()) + " --data-dir " + Quote((dir / "data").string()) + " > " +
                              Quote((dir / "out.txt").string()) + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << "see " << (dir / "out.txt");
  const nlohmann::json summary = LastLine(dir / "trace.jsonl");
  ASSERT_TRUE(summary.is_object()) << "no trace in " << (dir / "trace.jsonl");
  EXPECT_EQ(summary["ev"], "summary");
  EXPECT_DOUBLE_EQ(summary["t"].get<double>(), 2.0);
  EXPECT_EQ(summary["f"].get<int>(), 8);
  if (!HasFailure()) fs::remove_all(dir);
}
}  // namespace
