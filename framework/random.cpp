/*
 * Steps the shared seed in unsigned arithmetic, so its wraparound is defined, and scales each step
 * to a draw.
 */
#include "random.h"

#include <cstdint>

int bb_random_Seed = 1234;

namespace {
constexpr uint32_t kMultiplier = 1664525u;
constexpr uint32_t kIncrement = 1013904223u;
constexpr float kTwoToMinus24 = 5.9604645e-8f;
}  // namespace

float bb_random_Rnd() {
  const uint32_t seed = static_cast<uint32_t>(bb_random_Seed) * kMultiplier + kIncrement;
  bb_random_Seed = static_cast<int>(seed);
  // 24 bits scaled by 2^-24 always stays below 1.
  return static_cast<float>(seed >> 8) * kTwoToMinus24;
}

float bb_random_Rnd2(float lo, float hi) { return lo + bb_random_Rnd() * (hi - lo); }
