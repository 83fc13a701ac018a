// The game built for another target (the WebAssembly program under Node) plays the native game:
// the same trace, line for line, from the same seed. Run when BRAKVOLD_NATIVE_BIN names the native
// game beside the BRAKVOLD_BIN under test (./test does so for the Node build).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "acceptance/game_run.h"

namespace {

// Numbers agree to the last digits a float holds; everything else exactly.
bool Agree(const Json& a, const Json& b) {
  if (a.is_number() && b.is_number()) {
    const double x = a.get<double>(), y = b.get<double>();
    return std::fabs(x - y) <= 1e-5 * std::max({1.0, std::fabs(x), std::fabs(y)});
  }
  if (a.type() != b.type() || a.size() != b.size()) return false;
  if (a.is_object()) {
    for (const auto& [key, value] : a.items()) {
      if (!b.contains(key) || !Agree(value, b[key])) return false;
    }
    return true;
  }
  if (a.is_array()) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!Agree(a[i], b[i])) return false;
    }
    return true;
  }
  return a == b;
}

void ExpectTheSamePlay(const std::vector<std::string>& args) {
  const char* native = std::getenv("BRAKVOLD_NATIVE_BIN");
  if (native == nullptr) GTEST_SKIP() << "BRAKVOLD_NATIVE_BIN is not set: nothing to compare with";
  GameProcess other, reference;
  reference.binary = native;
  const GameRun tested = other.Run(args), expected = reference.Run(args);
  ASSERT_EQ(expected.status, 0) << Dump(expected);
  ASSERT_EQ(tested.status, expected.status) << tested.stderrText;
  ASSERT_FALSE(expected.trace.empty());
  EXPECT_EQ(tested.trace.back(), expected.trace.back()) << "the account at the end";
  const std::size_t lines = std::min(tested.trace.size(), expected.trace.size());
  for (std::size_t i = 0; i < lines; ++i) {
    ASSERT_TRUE(Agree(tested.trace[i], expected.trace[i]))
        << "line " << i + 1 << " differs\n  tested:   " << tested.trace[i].dump() << "\n  expected: " << expected.trace[i].dump();
  }
  EXPECT_EQ(tested.trace.size(), expected.trace.size());
}
}  // namespace

TEST(NativeMatch, ANewPlayersTwoMinutesPlayTheSameGame) { ExpectTheSamePlay({"--fresh", "--seconds", "120"}); }
