/*
 * Builds a distance map in two raster sweeps. Marked cells start at 0 and all others at kFar. Each
 * sweep pulls in a neighbour's distance plus a straight or diagonal step cost.
 */
#include "distance.h"

#include <algorithm>

namespace worldgen {
namespace {

constexpr float kFar = 1e6f;
constexpr float kStraight = 1.0f;
constexpr float kDiagonalStep = 1.41421356f;

// Lowers the value at (x, y) to the neighbour's value at (dx, dy) plus step. A neighbour off the
// grid leaves it unchanged.
void Relax(Grid<float>& d, int x, int y, int dx, int dy, float step) {
  const int nx = x + dx;
  const int ny = y + dy;
  if (!Inside(nx, ny)) return;
  d.at(x, y) = std::min(d.at(x, y), d.at(nx, ny) + step);
}

}  // namespace

Grid<float> DistanceTo(const Grid<uint8_t>& marked) {
  Grid<float> d(kFar);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (marked.at(x, y)) d.at(x, y) = 0;
  // Two sweeps: the first carries distances down and right, the second up and left.
  for (int y = 0; y < kSize; ++y) {
    // Only neighbours already visited in this sweep are read: left, above, above-left and
    // above-right. With (0,0) marked, (1,0) gets 1 and (1,1) gets kDiagonalStep.
    for (int x = 0; x < kSize; ++x) {
      Relax(d, x, y, -1, 0, kStraight);
      Relax(d, x, y, 0, -1, kStraight);
      Relax(d, x, y, -1, -1, kDiagonalStep);
      Relax(d, x, y, 1, -1, kDiagonalStep);
    }
  }
  // The backward sweep mirrors those four directions, so distances spread up and to the left.
  for (int y = kSize - 1; y >= 0; --y) {
    for (int x = kSize - 1; x >= 0; --x) {
      Relax(d, x, y, 1, 0, kStraight);
      Relax(d, x, y, 0, 1, kStraight);
      Relax(d, x, y, 1, 1, kDiagonalStep);
      Relax(d, x, y, -1, 1, kDiagonalStep);
    }
  }
  return d;
}

}  // namespace worldgen
