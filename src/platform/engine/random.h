#pragma once
// The engine's random source, one per world (made with the default seed, on the world's first
// draw), seeded from the command line so that a run repeats. The numbers
// come from std::mt19937, whose output the standard fixes, through formulas written out here: the
// standard distributions differ from one library to the next (libstdc++ natively, libc++ in the
// web build), and the same seed must play the same game on every platform.
#include <cstdint>
#include <cmath>
#include <random>

class Random {
 public:
  static constexpr std::uint32_t kDefaultSeed = 12345u;  // the seed of a fresh engine

  // These draw from the current world's source.
  static void InitState(std::uint32_t seed);
  static int Range(int minInclusive, int maxExclusive);         // min when the range is empty
  static float Range(float minInclusive, float maxInclusive);
  static float value() { return Range(0.0f, 1.0f); }

  // The mappings, for a source of its own (the ad demand's).
  static int Range(std::mt19937& engine, int minInclusive, int maxExclusive);
  static float Range(std::mt19937& engine, float minInclusive, float maxInclusive);
  static double Unit(std::mt19937& engine);  // [0, 1)

 private:
  struct Source {
    std::mt19937 engine{kDefaultSeed};
  };
  static std::mt19937& Current();
};
