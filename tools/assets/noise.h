// Seeded randomness for the painters and synthesisers: the same seed gives the
// same numbers on every build, so the generated files never change by chance.
#pragma once

#include <cmath>
#include <cstdint>

#include "../common/splitmix64.h"

// A splitmix64 stream.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}

  uint64_t Next() { return SplitMix64(state_); }
  // Uniform in [0, 1).
  float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
  // Uniform in [lo, hi], both ends included.
  int Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1)); }

 private:
  uint64_t state_;
};

// A fixed pseudo-random value in [0, 1) for a lattice point.
inline float Hash2(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^
               seed * 0xCB1AB31Fu;
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x1000000);
}

// Smooth value noise in [0, 1) that repeats every `period` lattice cells, so
// a tile painted with it joins its own copies.
inline float TiledNoise(float x, float y, int period, uint32_t seed) {
  const int x0 = static_cast<int>(std::floor(x));
  const int y0 = static_cast<int>(std::floor(y));
  const float fx = x - x0;
  const float fy = y - y0;
  auto at = [&](int ix, int iy) {
    auto wrap = [period](int v) { return ((v % period) + period) % period; };
    return Hash2(wrap(ix), wrap(iy), seed);
  };
  auto smooth = [](float t) { return t * t * (3.0f - 2.0f * t); };
  const float sx = smooth(fx);
  const float sy = smooth(fy);
  const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return top + (bottom - top) * sy;
}
