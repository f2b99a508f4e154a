// A small seeded generator whose sequence is the same on every machine, unlike
// the standard distributions.
#pragma once

#include <cstdint>

#include "../common/splitmix64.h"

namespace worldgen {

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}

  uint64_t Next() { return SplitMix64(state_); }
  // In [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  // In [0, n).
  int Below(int n) { return static_cast<int>(Unit() * n); }
  int Between(int low, int high) { return low + Below(high - low + 1); }
  bool Chance(double p) { return Unit() < p; }

 private:
  uint64_t state_;
};

}  // namespace worldgen
