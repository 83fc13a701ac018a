// The window's size and full screen under a virtual display: --window-size sets the window, a
// stored full screen opens the game full screen, and F11 switches it during play and stores it.
// Skipped where xvfb-run is not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include <stb_image.h>

namespace fs = std::filesystem;

namespace {
// Single quotes make the shell take a path as one argument, spaces included; the text must hold no
// single quote itself.
std::string Quote(const std::string& text) { return "'" + text + "'"; }

// One row of the suite. The name becomes part of the test's name and of its folder, so it must be
// unique and hold only letters, digits or underscores.
struct Mode {
  const char* name;
  const char* options;
  const char* script;  // the picture is taken on its F12
  int width, height;   // of the picture
};

// GoogleTest prints a parameter through this operator; without it, a failure would show the
// struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const Mode& m) { return out << m.name; }

class WindowModeTest : public ::testing::TestWithParam<Mode> {};

TEST_P(WindowModeTest, TheWindowHasTheSizeAndModeAsked) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const char* bin = std::getenv("BRAKVOLD_BIN");
  ASSERT_NE(bin, nullptr) << "BRAKVOLD_BIN is not set";
  const Mode& mode = GetParam();
  // The case's name and the process id keep cases that run at the same time out of each other's
  // folders.
  const fs::path dir = fs::temp_directory_path() / ("brakvold-mode-" + std::string(mode.name) + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "shots");
  // The temporary stream closes at the end of this statement, so the script is fully on disk
  // before the game starts.
  std::ofstream(dir / "script.jsonl") << mode.script;
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' " + Quote(bin) +
                              " --window --fresh --scene MainMenu --seconds 3 " + mode.options + " --script " +
                              Quote((dir / "script.jsonl").string()) + " --trace " + Quote((dir / "trace.jsonl").string()) +
                              " --data-dir " + Quote((dir / "data").string()) + " --screenshot " + Quote((dir / "shots").string()) +
                              " > " + Quote((dir / "out.txt").string()) + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << "see " << (dir / "out.txt");
  fs::path png;
  for (const auto& entry : fs::directory_iterator(dir / "shots")) {
    if (entry.path().filename().string().find("-f") != std::string::npos) png = entry.path();
  }
  ASSERT_FALSE(png.empty()) << "no F12 picture in " << (dir / "shots");
  int width = 0, height = 0, channels = 0;
  // Reads the size from the PNG's header without decoding the pixels.
  ASSERT_TRUE(stbi_info(png.c_str(), &width, &height, &channels)) << png;
  EXPECT_EQ(width, mode.width) << png;
  EXPECT_EQ(height, mode.height) << png;
  std::ifstream trace(dir / "trace.jsonl");
  std::stringstream text;
  text << trace.rdbuf();
  // A plain text match, so it depends on the trace's key order and on its having no spaces.
  const bool storedOn = text.str().find(R"("ev":"prefs","key":"FullScreen","value":1)") != std::string::npos;
  // A width of 1280 marks the full screen rows; the 800 wide row must leave no such record.
  EXPECT_EQ(storedOn, mode.width == 1280) << "full screen is kept for the next launch";
  // After a failure the folder stays, with the game's output and pictures to look at.
  if (!HasFailure()) fs::remove_all(dir);
}

// Full screen rows expect the virtual display's 1280x720, not the 800x600 asked for. In the last
// row F11 comes at 1 and F12 at 2, so the picture shows the window after the switch.
INSTANTIATE_TEST_SUITE_P(
    Modes, WindowModeTest,
    ::testing::Values(Mode{"Windowed", "--window-size 800x600", "{\"t\":2,\"key\":\"F12\"}\n", 800, 600},
                      Mode{"StoredFullScreen", "--window-size 800x600 --pref FullScreen=1", "{\"t\":2,\"key\":\"F12\"}\n", 1280, 720},
                      Mode{"F11", "--window-size 800x600", "{\"t\":1,\"key\":\"F11\"}\n{\"t\":2,\"key\":\"F12\"}\n", 1280, 720}),
    [](const ::testing::TestParamInfo<Mode>& info) { return std::string(info.param.name); });
}  // namespace
