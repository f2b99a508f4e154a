/*
 * Holds the game's shared random stream, the resets of its world arrays, a list of castle cells
 * and small geometry helpers. Each reset zeroes an array only up to a fixed count of values.
 * FlushGame runs the chosen resets and always reseeds the stream from the clock through
 * ResetStars.
 */
#include "vorn.h"

#include <algorithm>
#include <cmath>

#include "app.h"
#include "random.h"

namespace {

constexpr int kWarmUpSteps = 21;
constexpr size_t kPlayerValues = 1024;
constexpr size_t kObjectResetValues = 5100;     // object slots 0..509
constexpr size_t kParticleResetValues = 2501;   // ring slots 0..249 and the kind of 250

// Clamped to the vector's size, so a count larger than the array zeroes all of it and writes
// nothing past its end.
void Zero(std::vector<float>& values, size_t count) {
  std::fill_n(values.begin(), std::min(count, values.size()), 0.0f);
}

}  // namespace

namespace vorn {

float NextRandom() { return bb_random_Rnd(); }

namespace {

constexpr int kWorldCells = kWorldSize * kWorldSize;

struct CastleList {
  std::vector<int> cells;
  // One flag per world cell, so a cell is pushed into cells at most once.
  std::vector<bool> listed = std::vector<bool>(kWorldCells);
};

CastleList& Castles() {
  static CastleList list;
  return list;
}

float* Cell(int cell) { return bb_vorn_grid.data() + static_cast<size_t>(cell) * kGridLayers; }

}  // namespace

void ListCastleCell(int cell) {
  // The unsigned cast turns a negative cell into a huge value, so one compare rejects both ends.
  if (static_cast<unsigned>(cell) >= static_cast<unsigned>(kWorldCells)) return;
  CastleList& list = Castles();
  if (list.listed[static_cast<size_t>(cell)]) return;
  list.listed[static_cast<size_t>(cell)] = true;
  list.cells.push_back(cell);
}

void ListCastlesInRow(int row) {
  if (static_cast<unsigned>(row) >= static_cast<unsigned>(kWorldSize)) return;
  for (int cell = row * kWorldSize; cell < (row + 1) * kWorldSize; ++cell) {
    if (Cell(cell)[kLayerSite] == kSiteCastle) ListCastleCell(cell);
  }
}

void CountDownCastles() {
  for (const int cell : Castles().cells) {
    float& counter = Cell(cell)[kLayerCastleCounter];
    if (counter > 0) counter -= 1;
  }
}

}  // namespace vorn

int bb_vorn_SeedRnd(int seed) {
  if (seed == kSeedFromClock) seed = bb_app_Millisecs();
  bb_vorn_VORN_Seed = seed;
  bb_random_Seed = seed;
  for (int i = 0; i < kWarmUpSteps; ++i) bb_random_Rnd();
  return 0;
}

int bb_vorn_Rand(float lo, float hi) {
  // With lo = 2, hi = 5 and u = 0.999: 2 + 0.999 × 3.99 ≈ 5.99, which floors to 5.
  const float u = vorn::NextRandom();
  // Widened by 0.99, not 1, so hi is included but hi + 1 never occurs.
  return bb::Floor(lo + u * (hi + 0.99f - lo));
}

int bb_vorn_Rand(float hi) { return bb_vorn_Rand(0, hi); }

int bb_vorn_ResetGrid() {
  Zero(bb_vorn_grid, kGridResetValues);
  return 0;
}

int bb_vorn_ResetPlrs() {
  Zero(bb_vorn_plr, kPlayerValues);
  return 0;
}

int bb_vorn_ResetObjs() {
  Zero(bb_vorn_obj, kObjectResetValues);
  return 0;
}

int bb_vorn_ResetParticles() {
  Zero(bb_vorn_part, kParticleResetValues);
  return 0;
}

int bb_vorn_ResetStars() {
  // Seeded from the clock, so each call lays out new stars and also restarts the stream every
  // other draw uses.
  bb_vorn_SeedRnd(kSeedFromClock);
  const float w = static_cast<float>(bb_vorn_jscrw + 256);
  const float h = static_cast<float>(bb_vorn_jscrh + 256);
  for (int s = 0; s < kStars; ++s) {
    float* star = bb_vorn_astar.data() + static_cast<size_t>(s) * kStarStride;
    star[kStarFrame] = static_cast<float>(bb::Floor(vorn::NextRandom() * 15.99f));
    // Positions cover the screen plus 128 pixels beyond each edge: x runs from -128 up to jscrw +
    // 128.
    star[kStarX] = vorn::NextRandom() * w - 128.0f;
    star[kStarY] = vorn::NextRandom() * h - 128.0f;
    star[kStarSize] = vorn::NextRandom() * 0.65f + 0.25f;
    star[kStarRot] = vorn::NextRandom() * 360.0f;
    star[kStarSpin] = vorn::NextRandom() * 4.0f - 2.0f;
  }
  return 0;
}

int bb_vorn_FlushGame(int grid, int players, int objects) {
  // Only the exact value 1 resets a table; particles, stars and the end-of-game fields are reset
  // on every call.
  if (grid == 1) bb_vorn_ResetGrid();
  if (players == 1) bb_vorn_ResetPlrs();
  if (objects == 1) bb_vorn_ResetObjs();
  bb_vorn_ResetParticles();
  bb_vorn_ResetStars();
  bb_vorn_VORN_EndofGame = 0;
  bb_vorn_VORN_EndReason = 0;
  return 0;
}

int bb_vorn_FreeObj(int max, int stride) {
  if (max < 0) return -1;
  const long long size = static_cast<long long>(bb_vorn_obj.size());
  for (int s = 0; s <= max; ++s) {
    const long long index = static_cast<long long>(s) * stride;
    // Never read past the object table, whatever the caller asks.
    if (index < 0 || index >= size) return -1;
    if (bb_vorn_obj[static_cast<size_t>(index)] == 0) return s * kObjStride;
  }
  return -1;
}

int bb_vorn_WhichWayDoIGo(float from, float to, int lo, int hi) {
  const float span = static_cast<float>(hi - lo + 1);
  if (span <= 0) return 0;
  auto wrap = [span](float v) {
    float r = std::fmod(v, span);
    if (r < 0) r += span;
    return r;
  };
  const float a = wrap(from);
  const float b = wrap(to);
  // With lo = 0, hi = 359, from 350 and to 10: wrap(-340) = 20, under 179, so 20; from 10 to 350
  // gives 340, over 179, so -20.
  float step = wrap(b - a) + static_cast<float>(lo);
  if (step > static_cast<float>(lo + (hi - lo) / 2)) step -= span;
  return bb::Trunc(step);
}

float bb_vorn_Dist(float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}
