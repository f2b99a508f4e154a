// splitmix64: the seeded generator behind every build-time tool. Its sequence
// is the same on every machine and compiler, unlike the standard
// distributions, so the generated files never change by chance.
#pragma once

#include <cstdint>

inline uint64_t SplitMix64(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
