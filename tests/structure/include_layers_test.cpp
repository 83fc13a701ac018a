// The folders' layers: every include under src/ runs down the layer order (platform, the painters,
// core, the game's subsystem folders, content, app), and the engine's subfolders include each other without
// a circle. The checker itself is tried on small trees that hold the faults it must catch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "include_layers.h"
#include "platform/engine/assets.h"

namespace {

using structure::SourceFiles;

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

SourceFiles ShippedSources() { return structure::ReadSourceTree(std::string(Assets::SourceTreeRoot()) + "/../src"); }

TEST(IncludeLayersTest, TheGameIncludesOnlyDownward) {
  const SourceFiles files = ShippedSources();
  ASSERT_TRUE(files.count("gameplay/game_manager.h")) << "the source tree was not found beside the assets";
  const std::vector<std::string> faults = structure::UpwardIncludes(files, structure::kLayers);
  EXPECT_TRUE(faults.empty()) << Joined(faults);
}

TEST(IncludeLayersTest, TheEngineSubfoldersIncludeEachOtherWithoutACircle) {
  const std::vector<std::string> circles = structure::CirclesBetweenSubfolders(ShippedSources(), "platform");
  EXPECT_TRUE(circles.empty()) << Joined(circles);
}

TEST(IncludeLayersTest, TheCheckerFindsEveryIncludeThatRunsUpward) {
  const std::vector<std::string> layers = {"platform", "core", "player", "gameplay"};
  struct Case {
    const char* file;
    const char* text;
    bool fault;
  };
  const Case cases[] = {
      {"player/a.cpp", "#include \"gameplay/game_manager.h\"\n", true},    // up one layer
      {"core/a.h", "  #  include \"player/player.h\"  // indented\n", true},  // the preprocessor reads it too
      {"platform/x/a.h", "#include \"core/level.h\"\n", true},            // the engine names the game
      {"player/a.cpp", "#include \"ads/ads_manager.h\"\n", true},         // a folder without a layer
      {"gameplay/a.cpp", "#include \"player/player.h\"\n#include \"platform/x/y.h\"\n", false},
      {"player/a.cpp", "#include \"player/b.h\"\n", false},                // its own folder
      {"player/a.cpp", "#include <gameplay/x.h>\n#include \"local.h\"\n// #include is a word\n", false},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> faults = structure::UpwardIncludes({{c.file, c.text}}, layers);
    EXPECT_EQ(faults.size(), c.fault ? 1u : 0u) << c.file << ": " << c.text << Joined(faults);
  }
  const std::vector<std::string> faults = structure::UpwardIncludes({{"player/a.cpp", "#include \"gameplay/gm.h\"\n"}}, layers);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0], "player/a.cpp includes gameplay/gm.h: player/ may include only platform, core (lower folders "
                       "tell a higher one things through an interface in core/)");
}

TEST(IncludeLayersTest, TheCheckerNamesTheSubfoldersOfACircle) {
  const SourceFiles circle = {
      {"platform/a/a.h", "#include \"platform/b/b.h\"\n"},
      {"platform/b/b.h", "#include \"platform/c/c.h\"\n#include \"platform/d/d.h\"\n"},
      {"platform/c/c.cpp", "#include \"platform/c/c.h\"\n#include \"platform/a/a.h\"\n"},
      {"platform/d/d.h", "#include \"platform/e/e.h\"\n"},
      {"platform/top.h", "#include \"platform/a/a.h\"\n"},  // a file directly in the folder is no subfolder
      {"core/x.h", "#include \"platform/a/a.h\"\n"},
  };
  const std::vector<std::string> circles = structure::CirclesBetweenSubfolders(circle, "platform");
  ASSERT_EQ(circles.size(), 1u) << Joined(circles);
  EXPECT_EQ(circles[0], "these folders include each other in a circle: platform/a, platform/b, platform/c");

  const SourceFiles chain = {{"platform/a/a.h", "#include \"platform/b/b.h\"\n"}, {"platform/b/b.h", "#include \"platform/c/c.h\"\n"}};
  EXPECT_TRUE(structure::CirclesBetweenSubfolders(chain, "platform").empty());
}

}  // namespace
