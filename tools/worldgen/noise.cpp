/*
 * Gradient noise. Hash maps a lattice corner and the seed to one of eight unit gradients. Corner
 * takes that gradient's dot product with the offset to the point, and At blends the four corners
 * with Fade. Fbm sums octaves of At and divides by their total weight; Ridge folds Fbm about zero
 * and squares it.
 */
#include "noise.h"

#include <cmath>

namespace worldgen {
namespace {

constexpr float kDiagonal = 0.70710678f;
constexpr float kGradients[8][2] = {{1, 0},
                                    {-1, 0},
                                    {0, 1},
                                    {0, -1},
                                    {kDiagonal, kDiagonal},
                                    {-kDiagonal, kDiagonal},
                                    {kDiagonal, -kDiagonal},
                                    {-kDiagonal, -kDiagonal}};

uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t h =
      seed ^ (static_cast<uint32_t>(x) * 0x27D4EB2Du) ^ (static_cast<uint32_t>(y) * 0x165667B1u);
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

// Zero slope and curvature at 0 and 1 keep blends smooth across cell borders; Fade(0.5) = 0.5.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

float Noise::Corner(int ix, int iy, float fx, float fy) const {
  // The low three bits of the hash choose the gradient. The offset is zero at the corner itself,
  // so At is 0 on every lattice point.
  const float* g = kGradients[Hash(ix, iy, seed_) & 7];
  return g[0] * fx + g[1] * fy;
}

float Noise::At(float x, float y) const {
  // floor, not truncation, keeps negative inputs in the right cell: x = -0.3 gives x0 = -1 and fx
  // = 0.7.
  const float x0 = std::floor(x);
  const float y0 = std::floor(y);
  const int ix = static_cast<int>(x0);
  const int iy = static_cast<int>(y0);
  const float fx = x - x0;
  const float fy = y - y0;
  const float top = Lerp(Corner(ix, iy, fx, fy), Corner(ix + 1, iy, fx - 1, fy), Fade(fx));
  const float bottom =
      Lerp(Corner(ix, iy + 1, fx, fy - 1), Corner(ix + 1, iy + 1, fx - 1, fy - 1), Fade(fx));
  // Gradient noise peaks near +-0.7; scale it to fill about -1..1.
  return Lerp(top, bottom, Fade(fy)) * 1.4f;
}

float Noise::Fbm(float x, float y, int octaves) const {
  float sum = 0;
  float weight = 1;
  float total = 0;
  for (int octave = 0; octave < octaves; ++octave) {
    // Shifting each octave keeps their lattice points from lining up.
    sum += weight * At(x + octave * 17.31f, y - octave * 11.97f);
    total += weight;
    weight *= 0.5f;
    x *= 2;
    y *= 2;
  }
  // Dividing by the total weight keeps one octave's range; three octaves give a total of 1.75.
  return sum / total;
}

float Noise::Ridge(float x, float y, int octaves) const {
  // Fbm near 0 gives nearly 1; squaring narrows the ridge, so Fbm 0.5 gives 0.25.
  const float ridge = 1 - std::fabs(Fbm(x, y, octaves));
  return ridge * ridge;
}

}  // namespace worldgen
