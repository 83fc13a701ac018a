/*
 * Feeds made-up argument lists to ParseCommandLine and checks which of two results comes back: an
 * Options filled from the arguments, or an int with the status to exit with. The tests go through
 * Parse, which lays the arguments out as main would receive them. Status 2 marks a refused
 * argument, status 0 a request such as help that needs no game.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "app/command_line.h"

namespace {
std::variant<Options, int> Parse(std::vector<std::string> args) {
  // The program's name takes slot 0, as in a real argv. It goes in before the pointers are taken,
  // because a later insertion could move the strings and leave argv dangling.
  args.insert(args.begin(), "brakvold");
  std::vector<char*> argv;
  // By reference, since a pointer into a copy would dangle after each turn.
  for (auto& a : args) argv.push_back(a.data());
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}
}  // namespace

TEST(CommandLine, ReadsEveryOptionOfTheGame) {
  auto parsed = Parse({"--headless", "--fresh", "--seconds", "30", "--scene", "Brakvold", "--pref", "Coins=30",
                       "--pref-string", "First_Time=ok", "--trace", "-", "--seed", "7", "--frame-step", "0.02",
                       "--offline", "--device-memory", "1536", "--language", "German", "--data-dir", "/tmp/x"});
  ASSERT_TRUE(std::holds_alternative<Options>(parsed));
  const Options& o = std::get<Options>(parsed);
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.fresh);
  EXPECT_DOUBLE_EQ(o.seconds, 30);
  EXPECT_EQ(o.scene, "Brakvold");
  ASSERT_EQ(o.prefs.size(), 2u);
  EXPECT_EQ(o.prefs[0].key, "Coins");
  EXPECT_EQ(o.prefs[0].value, "30");
  EXPECT_FALSE(o.prefs[0].forceString);
  EXPECT_TRUE(o.prefs[1].forceString);
  EXPECT_EQ(o.trace, "-");
  EXPECT_EQ(o.seed, 7u);
  EXPECT_DOUBLE_EQ(o.frameStep, 0.02);
  EXPECT_TRUE(o.offline);
  EXPECT_EQ(o.deviceMemory, 1536);
  EXPECT_EQ(o.language, "German");
  EXPECT_EQ(o.dataDir, "/tmp/x");
}

TEST(CommandLine, BadOptionsEndWithStatusTwo) {
  // The value "=1" has an equals sign but an empty key; nan and inf are spellings that C++ number
  // parsers accept, so they need a refusal of their own.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--no-such-option"}, {"--seconds", "soon"}, {"--pref", "NoEquals"}, {"--pref", "=1"}, {"--frame-step", "0"},
           {"--seconds", "nan"}, {"--seconds", "inf"}, {"--frame-step", "nan"}, {"--data-dir", ""}, {"--script", ""}}) {
    auto parsed = Parse(args);
    ASSERT_TRUE(std::holds_alternative<int>(parsed)) << args[0];
    EXPECT_EQ(std::get<int>(parsed), 2) << args[0];
  }
}

TEST(CommandLine, TheWindowSizeIsWidthByHeightInPixelsWithinWhatAWindowCanBe) {
  auto parsed = Parse({"--window-size", "1600x900"});
  ASSERT_TRUE(std::holds_alternative<Options>(parsed));
  EXPECT_EQ(std::get<Options>(parsed).windowWidth, 1600);
  EXPECT_EQ(std::get<Options>(parsed).windowHeight, 900);
  EXPECT_EQ(std::get<Options>(Parse({})).windowWidth, 1280) << "the default";
  // "16OOx900" holds two letters O where the zeros belong.
  for (const char* bad : {"1600", "1600x", "x900", "1600x900x2", "16OOx900", "-1600x900", "100x100", "99999x900", "1600 x 900"}) {
    auto refused = Parse({"--window-size", bad});
    ASSERT_TRUE(std::holds_alternative<int>(refused)) << bad;
    EXPECT_EQ(std::get<int>(refused), 2) << bad;
  }
}

TEST(CommandLine, HelpEndsWithStatusZero) {
  auto parsed = Parse({"--help"});
  ASSERT_TRUE(std::holds_alternative<int>(parsed));
  EXPECT_EQ(std::get<int>(parsed), 0);
}

TEST(CommandLine, VersionPrintsTheNameAndTheBuildsVersionAndEndsWithStatusZero) {
  testing::internal::CaptureStdout();
  auto parsed = Parse({"--version", "--seconds", "5"});
  // Pushes out what std::cout may still buffer before the capture is read.
  std::cout.flush();
  const std::string printed = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(std::holds_alternative<int>(parsed));
  EXPECT_EQ(std::get<int>(parsed), 0);
  EXPECT_EQ(printed, "Brakvold " BRAKVOLD_VERSION "\n");
}
