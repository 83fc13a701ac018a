// A fight in the window under a virtual display (Xvfb): the bot plays through the screen's buttons
// while the play is recorded; the window shows the hero's health bar, and the recording replays
// headless to the same trace and the same account. Skipped where xvfb-run is not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <stb_image.h>

namespace fs = std::filesystem;

namespace {
std::string Quote(const std::string& text) { return "'" + text + "'"; }

std::vector<std::string> Lines(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The colour at a pixel of a PNG, as 0xRRGGBB; 0 when it cannot be read.
unsigned PixelAt(const fs::path& png, int x, int y) {
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(png.c_str(), &width, &height, &channels, 3);
  if (pixels == nullptr || x >= width || y >= height) return 0;
  const unsigned char* p = pixels + 3 * (y * width + x);
  const unsigned colour = p[0] << 16 | p[1] << 8 | p[2];
  stbi_image_free(pixels);
  return colour;
}

TEST(WindowFightTest, AFightInTheWindowShowsItsBarsAndItsRecordingReplaysHeadlessToTheSameAccount) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const char* bin = std::getenv("BRAKVOLD_BIN");
  ASSERT_NE(bin, nullptr) << "BRAKVOLD_BIN is not set";
  const fs::path dir = fs::temp_directory_path() / ("brakvold-fight-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "shots");
  std::ofstream(dir / "shot.jsonl") << R"({"t":18,"key":"F12"})" << "\n";
  const std::string player = " --fresh --scene Brakvold --pref GameLaunch=1 --pref-string First_Time=played";
  const std::string window = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' " +
                             Quote(bin) + " --window --bot --seconds 25" + player + " --data-dir " + Quote((dir / "data").string()) +
                             " --script " + Quote((dir / "shot.jsonl").string()) + " --record " + Quote((dir / "play.jsonl").string()) +
                             " --trace " + Quote((dir / "window.jsonl").string()) + " --screenshot " + Quote((dir / "shots").string()) +
                             " > " + Quote((dir / "out.txt").string()) + " 2>&1";
  ASSERT_EQ(std::system(window.c_str()), 0) << "see " << (dir / "out.txt");

  const std::vector<std::string> played = Lines(dir / "window.jsonl");
  int deaths = 0;
  for (const auto& line : played) deaths += line.find("\"ev\":\"death\"") != std::string::npos ? 1 : 0;
  EXPECT_GE(deaths, 1) << "the bot fought in the window";
  fs::path shot;
  for (const auto& entry : fs::directory_iterator(dir / "shots")) {
    if (entry.path().filename().string().starts_with("Brakvold-f")) shot = entry.path();
  }
  ASSERT_FALSE(shot.empty()) << "the script's F12 took no screenshot";
  const unsigned bar = PixelAt(shot, 500, 36);  // the hero's health bar, top centre (1280 wide)
  EXPECT_GT((bar >> 8) & 0xff, 150u) << std::hex << bar << ": the health bar is green while the hero is well";

  const std::string replay = Quote(bin) + " --headless" + player + " --data-dir " + Quote((dir / "replay-data").string()) +
                             " --script " + Quote((dir / "play.jsonl").string()) + " --trace " + Quote((dir / "replay.jsonl").string()) +
                             " > " + Quote((dir / "replay.txt").string()) + " 2>&1";
  ASSERT_EQ(std::system(replay.c_str()), 0) << "see " << (dir / "replay.txt");
  const std::vector<std::string> replayed = Lines(dir / "replay.jsonl");
  ASSERT_EQ(replayed.size(), played.size());
  for (std::size_t i = 0; i < played.size(); ++i) ASSERT_EQ(replayed[i], played[i]) << "line " << i + 1;
  fs::remove_all(dir);
}
}  // namespace
