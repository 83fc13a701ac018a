#pragma once
// The one engine random source, seeded from the command line so that a run repeats.
#include <cstdint>
#include <cmath>
#include <random>

class Random {
 public:
  static constexpr std::uint32_t kDefaultSeed = 12345u;  // the seed of a fresh engine

  static void InitState(std::uint32_t seed) { engine_.seed(seed); }
  static int Range(int minInclusive, int maxExclusive);         // min when the range is empty
  static float Range(float minInclusive, float maxInclusive);
  static float value() { return Range(0.0f, 1.0f); }

 private:
  static inline std::mt19937 engine_{kDefaultSeed};
};
