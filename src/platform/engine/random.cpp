/*
 * Draws whole and fractional numbers from one shared engine, so each call shifts what later calls
 * return.
 */
#include "platform/engine/random.h"

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  // The distribution leaves out its upper bound, so the bound moves up one float to let
  // maxInclusive itself be drawn.
  return std::uniform_real_distribution<float>(minInclusive, std::nextafter(maxInclusive, 1e30f))(engine_);
}
