/*
 * Checks when FreshStart::MayEmpty lets a directory be emptied, and whether it asks first. Each
 * case prepares a temporary directory, supplies the typed answer through a string stream and
 * inspects the verdict and the printed text. A named directory, or one without a save, needs no
 * question; an existing save needs a yes, and without a terminal it is refused unasked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/fresh_start.h"

namespace fs = std::filesystem;

namespace {
struct Case {
  // Becomes part of both the directory name and the test name, so it must be unique and made of
  // letters, digits or underscores.
  const char* name;
  bool named;        // --data-dir was given
  bool holdsASave;   // the directory already holds a preference store
  bool interactive;  // a terminal to ask on
  // The entire input: "\n" is a bare return, while "" ends at once like a closed input.
  const char* answer;
  bool mayEmpty;
  bool asks;
};

class FreshStartTest : public ::testing::TestWithParam<Case> {};

TEST_P(FreshStartTest, ThePlayersOwnSaveIsErasedOnlyWhenTheyConfirm) {
  const Case& c = GetParam();
  const fs::path dir = fs::temp_directory_path() / ("brakvold-fresh-" + std::string(c.name));
  // A prefs.db left by an interrupted run would turn the case without a save into one with a save.
  fs::remove_all(dir);
  fs::create_directories(dir);
  if (c.holdsASave) std::ofstream(dir / "prefs.db") << "saved";
  std::istringstream in(c.answer);
  std::ostringstream out;
  EXPECT_EQ(FreshStart::MayEmpty(dir.string(), c.named, c.interactive, in, out), c.mayEmpty);
  // A question is recognized by the directory's path appearing in the output.
  EXPECT_EQ(out.str().find(dir.string()) != std::string::npos, c.asks) << out.str();
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FreshStartTest,
    ::testing::Values(Case{"named", true, true, false, "", true, false},
                      Case{"nothingSavedYet", false, false, false, "", true, false},
                      Case{"noTerminal", false, true, false, "y\n", false, false},
                      Case{"confirmed", false, true, true, "y\n", true, true},
                      Case{"confirmedInWords", false, true, true, " Yes \n", true, true},
                      Case{"declined", false, true, true, "n\n", false, true},
                      Case{"justReturn", false, true, true, "\n", false, true},
                      Case{"inputClosed", false, true, true, "", false, true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
}  // namespace
