#include "terrain.h"

#include <algorithm>
#include <cmath>

#include "blur.h"
#include "distance.h"
#include "noise.h"
#include "regions.h"

namespace worldgen {
namespace {

// Land: coasts are a level curve of warped noise, pushed under the sea near the
// world's edge so the world ends in open ocean.
constexpr float kContinentScale = 1.0f / 230;
constexpr float kWarpScale = 1.0f / 180;
constexpr float kWarpCells = 70;
constexpr float kLandBias = 0.2f;
// The ocean takes over from kBorderCalm cells (measured at the warped
// position) to kBorderSea cells from the edge, and whatever the warp, the
// last kOpenSea cells are always sea.
constexpr float kBorderCalm = 130;
constexpr float kBorderSea = 45;
constexpr float kOpenSea = 40;
constexpr float kBorderDrop = 2.0f;
constexpr int kMinLandmass = 80;

// Straits: narrow seas along the zero curves of a slow noise, which part the
// land into continents.
constexpr float kStraitScale = 1.0f / 420;
constexpr float kStraitDepth = 0.8f;
constexpr int kStraitNarrowing = 10;
// Islands: a finer noise lifts the sea floor off the coasts into islands.
constexpr float kIslandScale = 1.0f / 45;
constexpr float kIslandLevel = 0.25f;
constexpr float kIslandLift = 1.5f;

// Lakes: dips of another noise, only well inside the land.
constexpr float kLakeScale = 1.0f / 80;
constexpr float kLakeLevel = 0.45f;
constexpr float kLakeInland = 14;

// Water: a fixed shallow band along every shore and deep water beyond, each
// at one height, so the only edges drawn on water are its shores.
constexpr float kShallowBand = 2.5f;
constexpr int8_t kShallow = -3;
constexpr int8_t kDeep = -8;

// Land height: a rise away from the shore, rolling hills and mountain ridges,
// cut into terraces.
constexpr float kRiseCells = 35;
constexpr float kHillScale = 1.0f / 130;
constexpr float kRangeScale = 1.0f / 250;
// Where the range noise climbs from kRangeFoot to kRangeCore, ridges rise to full height.
constexpr float kRangeFoot = -0.1f;
constexpr float kRangeCore = 0.3f;
constexpr float kRidgeScale = 1.0f / 110;
constexpr float kPlainWeight = 0.2f;
constexpr float kHillWeight = 0.45f;
constexpr float kRidgeWeight = 0.55f;
// Broad terraces from the shore (1) up, six heights apart: four levels of
// lowland and, from 24 on, two of hills. Every step between terraces is
// drawn as an edge, so few and wide ones read as the lie of the land, where
// many narrow ones would hatch it with lines.
constexpr float kTerraceStep = 0.18f;
constexpr int kTerraceHeight = 6;
constexpr int kShoreHeight = 1;

constexpr int kSoftening = 3;  // cells of blur before the cut
constexpr int kMinTerrace = 14;

float SmoothStep(float edge0, float edge1, float v) {
  const float t = std::clamp((v - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

int EdgeDistance(int x, int y) { return std::min({x, y, kSize - 1 - x, kSize - 1 - y}); }

struct Fields {
  Noise continent;
  Noise warp_x;
  Noise warp_y;
  Noise lakes;
  Noise hills;
  Noise ranges;
  Noise ridges;
  Noise straits;
  Noise islands;
};

Fields MakeFields(uint32_t seed) {
  return {Noise(seed + 1), Noise(seed + 2), Noise(seed + 3), Noise(seed + 4), Noise(seed + 6),
          Noise(seed + 7), Noise(seed + 8), Noise(seed + 9), Noise(seed + 10)};
}

float Landness(const Fields& f, int x, int y) {
  if (EdgeDistance(x, y) < kOpenSea) return -1;
  const float wx = x + kWarpCells * f.warp_x.Fbm(x * kWarpScale, y * kWarpScale, 3);
  const float wy = y + kWarpCells * f.warp_y.Fbm(x * kWarpScale, y * kWarpScale, 3);
  // The warped position keeps the outline of the land from following the square edge.
  const float edge = static_cast<float>(EdgeDistance(static_cast<int>(wx), static_cast<int>(wy)));
  const float border = kBorderDrop * (1 - SmoothStep(kBorderSea, kBorderCalm, edge));
  const float strait =
      kStraitDepth *
      std::pow(f.straits.Ridge(x * kStraitScale, y * kStraitScale, 2), kStraitNarrowing);
  const float island =
      kIslandLift *
      std::max(0.0f, f.islands.Fbm(x * kIslandScale, y * kIslandScale, 3) - kIslandLevel);
  return f.continent.Fbm(wx * kContinentScale, wy * kContinentScale, 6) + kLandBias - border -
         strait + island;
}

Grid<uint8_t> ToMask(const Grid<int8_t>& values) {
  Grid<uint8_t> mask;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) mask.at(x, y) = values.at(x, y) != 0;
  return mask;
}

Grid<uint8_t> Invert(const Grid<uint8_t>& mask) {
  Grid<uint8_t> inverse;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) inverse.at(x, y) = !mask.at(x, y);
  return inverse;
}

// 1 on land, 0 on water.
Grid<uint8_t> ShapeLand(const Fields& f) {
  Grid<int8_t> land;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) land.at(x, y) = Landness(f, x, y) > 0;

  const Grid<float> to_sea = DistanceTo(Invert(ToMask(land)));
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (to_sea.at(x, y) > kLakeInland &&
          f.lakes.Fbm(x * kLakeScale, y * kLakeScale, 3) > kLakeLevel) {
        land.at(x, y) = 0;
      }
    }
  }
  MergeSmallPatches(land, kMinLandmass, [](int, int) { return true; });
  return ToMask(land);
}

int8_t WaterHeight(float to_land) { return to_land <= kShallowBand ? kShallow : kDeep; }

float Elevation(const Fields& f, int x, int y, float to_water) {
  const float rise = SmoothStep(0, kRiseCells, to_water);
  const float hills = 0.5f + 0.5f * f.hills.Fbm(x * kHillScale, y * kHillScale, 4);
  const float range =
      SmoothStep(kRangeFoot, kRangeCore, f.ranges.Fbm(x * kRangeScale, y * kRangeScale, 2));
  const float ridge = f.ridges.Ridge(x * kRidgeScale, y * kRidgeScale, 4);
  return rise * (kPlainWeight + kHillWeight * hills + kRidgeWeight * range * ridge);
}

int8_t Terrace(float elevation) {
  const int terrace = static_cast<int>(elevation / kTerraceStep);
  return static_cast<int8_t>(std::min(kShoreHeight + kTerraceHeight * terrace, kHighestHeight));
}

// Land elevation before it is cut into terraces; the sea counts as 0.
Grid<float> LandElevation(const Fields& f, const Grid<uint8_t>& land) {
  const Grid<float> to_water = DistanceTo(Invert(land));
  Grid<float> elevation(0.0f);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (land.at(x, y)) elevation.at(x, y) = Elevation(f, x, y, to_water.at(x, y));
  BoxBlur(elevation, kSoftening);
  return elevation;
}

// Land merges only into land and deep water only into water; the shallow
// band stays as it was drawn, so no deep water ever comes to touch land.
bool MayMerge(int from, int to) {
  if (from >= 0) return to >= 0;
  return IsDeep(from) && IsWater(to);
}

// The outermost ring is never drawn. Blank, it makes row 0 the blank text;
// blank on all four sides, it keeps the map alike read either way round.
void BlankRim(Grid<int8_t>& height) {
  for (int i = 0; i < kSize; ++i) {
    height.at(i, 0) = 0;
    height.at(i, kSize - 1) = 0;
    height.at(0, i) = 0;
    height.at(kSize - 1, i) = 0;
  }
}

}  // namespace

void MakeTerrain(World& world, uint32_t seed) {
  const Fields fields = MakeFields(seed);
  const Grid<uint8_t> land = ShapeLand(fields);
  const Grid<float> to_land = DistanceTo(land);
  const Grid<float> elevation = LandElevation(fields, land);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      world.height.at(x, y) =
          land.at(x, y) ? Terrace(elevation.at(x, y)) : WaterHeight(to_land.at(x, y));
    }
  }
  MergeSmallPatches(world.height, kMinTerrace, MayMerge);
  BlankRim(world.height);
}

}  // namespace worldgen
