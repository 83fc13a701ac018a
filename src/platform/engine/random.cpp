#include "platform/engine/random.h"

#include <cstdint>

#include "platform/engine/world.h"

// The formulas are those of GCC's standard library, written out so that every build draws what the
// native game has always drawn: Lemire's nearly divisionless method for integers, and one 32-bit
// draw scaled into [0, 1) for a float (two for a double), as generate_canonical does.

std::mt19937& Random::Current() { return World::Current().Part<Source>().engine; }

void Random::InitState(std::uint32_t seed) { Current().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) { return Range(Current(), minInclusive, maxExclusive); }

float Random::Range(float minInclusive, float maxInclusive) { return Range(Current(), minInclusive, maxInclusive); }

int Random::Range(std::mt19937& engine, int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<std::uint32_t>(static_cast<std::uint32_t>(maxExclusive) - static_cast<std::uint32_t>(minInclusive));
  std::uint64_t product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(engine())) * span;
  auto low = static_cast<std::uint32_t>(product);
  if (low < span) {
    // Products whose low half falls below 2^32 mod span are drawn again: every value is as likely.
    const std::uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(engine())) * span;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<int>(static_cast<std::uint32_t>(minInclusive) + static_cast<std::uint32_t>(product >> 32));
}

float Random::Range(std::mt19937& engine, float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  // The upper bound is reached: the span ends one float above it.
  const float end = std::nextafter(maxInclusive, 1e30f);
  float unit = static_cast<float>(static_cast<std::uint32_t>(engine())) / 4294967296.0f;
  if (unit >= 1.0f) unit = std::nextafter(1.0f, 0.0f);
  return unit * (end - minInclusive) + minInclusive;
}

double Random::Unit(std::mt19937& engine) {
  const double low = static_cast<double>(static_cast<std::uint32_t>(engine()));
  const double high = static_cast<double>(static_cast<std::uint32_t>(engine()));
  const double unit = (low + high * 4294967296.0) / 18446744073709551616.0;  // 2^32, 2^64
  return unit < 1.0 ? unit : std::nextafter(1.0, 0.0);
}
