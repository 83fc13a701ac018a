// The mode being played is asked by its name, never compared with a number: only the script and
// store boundary turns a number into a mode. The checker is tried on small trees holding the fault.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mode_comparisons.h"
#include "platform/engine/assets.h"

namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

TEST(ModeComparisonsTest, TheGameAsksEveryModeByName) {
  const structure::SourceFiles files = structure::ReadSourceTree(std::string(Assets::SourceTreeRoot()) + "/../src");
  ASSERT_TRUE(files.count("core/game_mode.h")) << "the source tree was not found beside the assets";
  const std::vector<std::string> faults = structure::ModesComparedWithNumbers(files);
  EXPECT_TRUE(faults.empty()) << Joined(faults);
}

TEST(ModeComparisonsTest, TheCheckerFindsAModeComparedWithANumberWhicheverWayItIsWritten) {
  struct Case {
    const char* text;
    bool fault;
  };
  const Case cases[] = {
      {"  if (GameMode::ModeIndex == 3) Hunt();", true},
      {"if (GameMode::ModeIndex!=2) return;", true},                               // no blanks
      {"return 4 == GameMode::ModeIndex;", true},                                  // the number first
      {"return ModeIndex >= 0 && ModeIndex <= 2;", true},                          // a range
      {"if (static_cast<int>(GameMode::ModeIndex) == 4) {}", true},                // cast to its number
      {"if (3 < static_cast<int>(ModeIndex)) {}", true},
      {"const bool story = GameMode::Number(GameMode::ModeIndex) == 1;", true},     // the boundary's own turn
      {"if (PrefData::ModeNumber() > -1) {}", true},                               // the stored number
      {"if (Mode() == 1 || Mode() == 2) ShowAll();", true},                        // a helper's mode
      {"if (GameMode::Is(GameMode::Mode::Target)) Hunt();", false},
      {"if (GameMode::ModeIndex == GameMode::Mode::Story) {}", false},
      {"using Mode = GameMode::Mode; Mode mode = Mode::Free;", false},
      {"GameMode::ModeIndex = GameMode::FromNumber(3);", false},                    // the boundary
      {"PrefData::ModeNumber(GameMode::Number(GameMode::ModeIndex));", false},
      {"return number < 0 ? \"Brakvold\" : SceneOf(GameMode::FromNumber(number));", false},  // a number, not a mode
      {"// ModeIndex == 3 was the hunt", false},                                   // a comment
      {"Debug::Log(\"ModeIndex == 3\");", false},                                  // a string
      {"if (kModeIndexes == 3 || Row::Number() == 2) {}", false},                  // other names
      {"std::cout << ModeNumber() << 2;", false},                                  // a stream, no comparison
  };
  for (const Case& c : cases) {
    const std::vector<std::string> faults = structure::ModesComparedWithNumbers({{"modes/a.cpp", c.text}});
    EXPECT_EQ(faults.size(), c.fault ? 1u : 0u) << c.text << Joined(faults);
  }
  const std::vector<std::string> faults =
      structure::ModesComparedWithNumbers({{"enemies/a.cpp", "void A() {}\n  if (GameMode::ModeIndex == 3) Count();\n"}});
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0], "enemies/a.cpp:2 compares a mode with a number; ask it by name, as GameMode::Is(GameMode::Mode::Story) does");
}

}  // namespace
