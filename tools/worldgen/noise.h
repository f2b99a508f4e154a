// Smooth gradient noise: the terrain, coasts and forests follow its level
// curves, which is what keeps their borders clean lines rather than speckle.
#pragma once

#include <cstdint>

namespace worldgen {

class Noise {
 public:
  explicit Noise(uint32_t seed) : seed_(seed) {}

  // About -1..1, varying over one unit.
  float At(float x, float y) const;
  // Octaves at doubling frequency and halving weight, in about -1..1.
  float Fbm(float x, float y, int octaves) const;
  // Near 1 along the noise's zero curves and falling away from them: ridges.
  float Ridge(float x, float y, int octaves) const;

 private:
  float Corner(int ix, int iy, float fx, float fy) const;

  uint32_t seed_;
};

}  // namespace worldgen
