// The window build under a virtual display (Xvfb, Mesa's software OpenGL): every scene, and a
// fight in the city, leaves a screenshot that shows a picture (many colours, not one flat fill)
// with its screen's buttons painted over it. Skipped where xvfb-run is not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

#include <stb_image.h>

#include "content/screen_layout.h"
#include "look/ui_painter.h"
#include "platform/engine/world.h"
#include "platform/screen/ui_layout.h"

namespace fs = std::filesystem;

namespace {
std::string Quote(const std::string& text) { return "'" + text + "'"; }

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;

  explicit Picture(const fs::path& png) {
    int channels = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &width, &height, &channels, 3);
    if (pixels != nullptr) rgb.assign(pixels, pixels + 3 * width * height);
    stbi_image_free(pixels);
  }
  // How many distinct colours it has, at most a thousand counted.
  int DistinctColours() const {
    std::set<unsigned> colours;
    for (std::size_t i = 0; i + 2 < rgb.size() && colours.size() < 1000; i += 3 * 7) colours.insert(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
    return static_cast<int>(colours.size());
  }
  // How many pixels are within a few levels of a colour (a button's flat face).
  int PixelsOf(const glm::vec4& colour) const {
    const glm::ivec3 want(glm::vec3(colour) * 255.0f + 0.5f);
    int n = 0;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) n += std::abs(rgb[i] - want.r) <= 3 && std::abs(rgb[i + 1] - want.g) <= 3 && std::abs(rgb[i + 2] - want.b) <= 3;
    return n;
  }
};

struct Shot {
  const char* scene;
  const char* hudButton;  // a button of the screen, by its placement; "" for the default face
  const char* script;     // input lines; a fight takes its picture on F12
};

std::ostream& operator<<(std::ostream& out, const Shot& s) { return out << s.scene << (*s.script ? " (fight)" : ""); }

glm::vec4 FaceOf(const Shot& shot) {
  if (*shot.hudButton == '\0') return UiPainter::kButtonFace;
  const World world;  // the table is a world's
  InstallScreenLayout();  // the game's table, as the game installs it
  const UiPlacement* placement = UiLayout::Find(shot.hudButton);
  return placement != nullptr ? placement->background : glm::vec4(-1);
}

class WindowScreenshotTest : public ::testing::TestWithParam<Shot> {};

TEST_P(WindowScreenshotTest, TheSceneIsDrawnWithItsButtonsOverIt) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const char* bin = std::getenv("BRAKVOLD_BIN");
  ASSERT_NE(bin, nullptr) << "BRAKVOLD_BIN is not set";
  const Shot& shot = GetParam();
  const bool fight = *shot.script != '\0';
  const fs::path dir = fs::temp_directory_path() / ("brakvold-window-" + std::string(shot.scene) + std::to_string(fight) + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "shots");
  std::string options = " --scene " + std::string(shot.scene) + " --seconds " + (fight ? "10" : "3");
  if (fight) {
    std::ofstream(dir / "fight.jsonl") << shot.script;
    options += " --bot --pref PlayerRank=7 --script " + Quote((dir / "fight.jsonl").string());
  }
  // The system's GL and D-Bus libraries keep allocations for the life of the process; a sanitizer
  // build would report them as leaks of ours.
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' " + Quote(bin) +
                              " --window --fresh --pref GameLaunch=1" + options + " --data-dir " + Quote((dir / "data").string()) +
                              " --screenshot " + Quote((dir / "shots").string()) + " > " + Quote((dir / "out.txt").string()) + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << "see " << (dir / "out.txt");
  fs::path png;
  const std::string wanted = fight ? std::string(shot.scene) + "-f" : "-" + std::string(shot.scene) + ".png";
  for (const auto& entry : fs::directory_iterator(dir / "shots")) {
    if (entry.path().filename().string().find(wanted) != std::string::npos) png = entry.path();
  }
  ASSERT_FALSE(png.empty()) << "no screenshot of " << shot << " in " << (dir / "shots");
  const Picture picture(png);
  ASSERT_EQ(picture.width, 1280);
  ASSERT_EQ(picture.height, 720);
  EXPECT_GT(picture.DistinctColours(), fight ? 400 : 150) << png << " has few colours: a placeholder or a flat fill";
  EXPECT_GT(picture.PixelsOf(FaceOf(shot)), 2000) << png << " shows no button of its screen";
  if (!HasFailure()) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(EveryScene, WindowScreenshotTest,
                         ::testing::Values(Shot{"Splash", "", ""}, Shot{"MainMenu", "", ""}, Shot{"CharaterSelection", "", ""},
                                           Shot{"ModeSelection", "_vrentaModeBtn", ""},
                                           // A level opens behind its first pop-up, which dims the HUD: its button is the one to see.
                                           Shot{"Brakvold", "CloseButton", ""}, Shot{"BossFight", "CloseButton", ""},
                                           Shot{"HideAndSeek", "CloseButton", ""}, Shot{"AdTest", "", ""},
                                           Shot{"Brakvold", "ActionButtons/AttackButton", "{\"t\":8.5,\"key\":\"F12\"}\n"}),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                           return std::string(info.param.scene) + (*info.param.script ? "Fight" : "");
                         });
}  // namespace
