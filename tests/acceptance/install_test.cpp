// cmake --install into a prefix of the test's own: the files land in the freedesktop places, and
// the installed game runs from another folder on the data installed beside it (or the folder
// BRAKVOLD_ASSETS names), not on the checkout it was built from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "acceptance/game_run.h"

namespace fs = std::filesystem;

namespace {
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class InstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefix_ = fs::path(game_.dir()) / "prefix";
    const std::string command = std::string("'") + BRAKVOLD_CMAKE + "' --install '" + BRAKVOLD_BUILD_DIR + "' --strip --prefix '" +
                                prefix_.string() + "' >'" + game_.dir() + "/install.txt' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadAll(game_.dir() + "/install.txt");
    game_.binary = (prefix_ / "bin/brakvold").string();
    game_.launcher = {"env", "-C", "/"};  // started from elsewhere than its folder or the checkout
  }

  GameProcess game_;
  fs::path prefix_;
};
}  // namespace

TEST_F(InstallTest, PutsTheGameItsModuleDataEntryAndIconsInTheirPlaces) {
  for (const char* file : {"bin/brakvold", "lib/brakvold/brakvold_window.so", "share/brakvold/RemoteSettings.json",
                           "share/brakvold/ad-demand.json", "share/brakvold/sounds/click.wav",
                           "share/brakvold/sounds/gameplaymusic.wav", "share/applications/com.orvane.brakvold.desktop",
                           "share/icons/hicolor/48x48/apps/com.orvane.brakvold.png",
                           "share/icons/hicolor/256x256/apps/com.orvane.brakvold.png"})
    EXPECT_TRUE(fs::is_regular_file(prefix_ / file)) << file;
  EXPECT_FALSE(fs::exists(prefix_ / "share/brakvold/desktop")) << "the entry's sources are not game data";
  const std::string entry = ReadAll(prefix_ / "share/applications/com.orvane.brakvold.desktop");
  EXPECT_NE(entry.find("[Desktop Entry]\nType=Application\nName=Brakvold\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nExec=" + (prefix_ / "bin/brakvold").string() + " --window\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nIcon=com.orvane.brakvold\n"), std::string::npos) << entry;
}

TEST_F(InstallTest, TheInstalledGamePlaysHeadlessOnItsOwnData) {
  const GameRun run = game_.Run({"--fresh", "--seconds", "20"});
  ASSERT_EQ(run.status, 0) << Dump(run);
  EXPECT_TRUE(run.Has("scene", {{"name", "MainMenu"}, {"op", "activated"}})) << Dump(run);
  EXPECT_EQ(run.stderrText.find("could not be read"), std::string::npos) << run.stderrText;
  // Its own copy of the data is what it reads: spoiling it stops the start with that file named.
  std::ofstream(prefix_ / "share/brakvold/ad-demand.json") << "{ not json";
  const GameRun spoilt = game_.Run({"--seconds", "1"});
  EXPECT_EQ(spoilt.status, 2) << Dump(spoilt);
  EXPECT_NE(spoilt.stderrText.find((prefix_ / "share/brakvold/ad-demand.json").string()), std::string::npos) << spoilt.stderrText;
}

TEST_F(InstallTest, BrakvoldAssetsNamesAnotherDataFolder) {
  const fs::path other = fs::path(game_.dir()) / "other-data";
  fs::copy(prefix_ / "share/brakvold", other, fs::copy_options::recursive);
  std::ofstream(other / "ad-demand.json") << "{ not json";
  game_.launcher.push_back("BRAKVOLD_ASSETS=" + other.string());
  const GameRun run = game_.Run({"--seconds", "1"});
  EXPECT_EQ(run.status, 2) << Dump(run);
  EXPECT_NE(run.stderrText.find((other / "ad-demand.json").string()), std::string::npos) << run.stderrText;
}
