// The window build under a virtual display (Xvfb, Mesa's software OpenGL): eight seconds on a
// script that picks the open world leave a screenshot of the city that shows something, not one
// flat colour. Skipped where xvfb-run is not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

#include <stb_image.h>

namespace fs = std::filesystem;

namespace {
std::string Quote(const std::string& text) { return "'" + text + "'"; }

// How many distinct colours the picture has, at most a few hundred counted.
int DistinctColours(const fs::path& png) {
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(png.c_str(), &width, &height, &channels, 3);
  if (pixels == nullptr) return 0;
  std::set<unsigned> colours;
  for (int i = 0; i < width * height && colours.size() < 300; i += 7) {
    const unsigned char* p = pixels + 3 * i;
    colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
  }
  stbi_image_free(pixels);
  return static_cast<int>(colours.size());
}

TEST(WindowScreenshotTest, TheCityIsDrawnAndSavedUnderAVirtualDisplay) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const char* bin = std::getenv("BRAKVOLD_BIN");
  ASSERT_NE(bin, nullptr) << "BRAKVOLD_BIN is not set";
  const fs::path dir = fs::temp_directory_path() / ("brakvold-window-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "shots");
  // The system's GL and D-Bus libraries keep allocations for the life of the process; a sanitizer
  // build would report them as leaks of ours.
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' " + Quote(bin) +
                              " --window --fresh --seconds 3 --scene Brakvold --pref GameLaunch=1 --data-dir " +
                              Quote((dir / "data").string()) + " --screenshot " + Quote((dir / "shots").string()) +
                              " > " + Quote((dir / "out.txt").string()) + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << "see " << (dir / "out.txt");
  fs::path city;
  for (const auto& entry : fs::directory_iterator(dir / "shots")) {
    if (entry.path().filename().string().ends_with("-Brakvold.png")) city = entry.path();
  }
  ASSERT_FALSE(city.empty()) << "no screenshot of the city in " << (dir / "shots");
  EXPECT_GT(DistinctColours(city), 20) << city << " is (nearly) a single colour";
  fs::remove_all(dir);
}
}  // namespace
