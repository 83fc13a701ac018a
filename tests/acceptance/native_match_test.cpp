// The game built for another target (the WebAssembly program under Node) plays the native game
// from the same seed: the same account at the end and the same events in the same order. Run when
// BRAKVOLD_NATIVE_BIN names the native game beside the BRAKVOLD_BIN under test (./test does so for
// the Node build). The two standard maths libraries round a few results of sin, cos and atan2
// differently in the last bit; the game stays the same, but after a minute or so a blow can land a
// frame or two apart, so a line may come up to a few frames off, or swap with a neighbour of its
// frame, and the hero stand a little elsewhere when the run stops.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "acceptance/game_run.h"

namespace {

constexpr double kFramesApart = 0.1;   // seconds: six frames at the headless step
constexpr std::size_t kNeighbours = 8;  // how far a line may have swapped within its frame

bool IsPosition(const Json& line) { return line.value("ev", "") == "prefs" && line.value("key", "").rfind("PlayerPos", 0) == 0; }

// Numbers agree to the digits a float holds (a stored position of the hero to 5 %); the rest exactly.
bool Agree(const Json& a, const Json& b, double tolerance) {
  if (a.is_number() && b.is_number()) {
    const double x = a.get<double>(), y = b.get<double>();
    return std::fabs(x - y) <= tolerance * std::max({1.0, std::fabs(x), std::fabs(y)});
  }
  if (a.type() != b.type() || a.size() != b.size()) return false;
  if (a.is_object()) {
    for (const auto& [key, value] : a.items()) {
      if (key == "t" || key == "f") continue;
      if (!b.contains(key) || !Agree(value, b[key], tolerance)) return false;
    }
    return true;
  }
  if (a.is_array()) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!Agree(a[i], b[i], tolerance)) return false;
    }
    return true;
  }
  return a == b;
}

bool SameEvent(const Json& tested, const Json& expected) {
  const double tolerance = IsPosition(expected) ? 1.0 / 20 : 1e-5;
  return std::fabs(tested["t"].get<double>() - expected["t"].get<double>()) <= kFramesApart &&
         Agree(tested, expected, tolerance);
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
  ASSERT_EQ(tested.trace.size(), expected.trace.size());
  std::vector<bool> matched(tested.trace.size(), false);
  std::size_t exact = 0;
  for (std::size_t i = 0; i < expected.trace.size(); ++i) {
    const std::size_t from = i < kNeighbours ? 0 : i - kNeighbours;
    const std::size_t to = std::min(tested.trace.size(), i + kNeighbours + 1);
    std::size_t found = to;
    for (std::size_t j = from; j < to && found == to; ++j) {
      if (!matched[j] && SameEvent(tested.trace[j], expected.trace[i])) found = j;
    }
    ASSERT_NE(found, to) << "line " << i + 1 << " of the native trace has no counterpart near it\n  native: "
                         << expected.trace[i].dump() << "\n  here:   " << tested.trace[i].dump();
    matched[found] = true;
    exact += tested.trace[found] == expected.trace[i];
  }
  std::printf("%zu of %zu lines alike to the byte\n", exact, expected.trace.size());
}
}  // namespace

TEST(NativeMatch, ANewPlayersTwoMinutesPlayTheSameGame) { ExpectTheSamePlay({"--fresh", "--seconds", "120"}); }
