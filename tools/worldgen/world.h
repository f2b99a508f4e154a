// The map the generator builds: a site and a height for every cell of the
// 1024 x 1024 world, with the values the overworld gives meaning to.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace worldgen {

constexpr int kSize = 1024;
constexpr int kCells = kSize * kSize;

// Site layer values.
enum Site : uint8_t {
  kEmpty = 0,
  kCastle = 1,
  kPath = 3,
  kTree = 4,
  kPine = 5,
  kBush = 6,
  kBoulder = 7,
  kHouse = 8,
  kTower = 9,
  kStandingStone = 10,
  kWindmill = 11,
};

// Height classes as the overworld draws them.
constexpr int kLowestHeight = -20;
constexpr int kDeepTop = -6;     // this and below: deep water, the hero swims
constexpr int kShallowLow = -5;  // -5..-1: shallow water
constexpr int kHighGround = 24;  // this and above: hills
constexpr int kHighestHeight = 30;

inline bool IsWater(int height) { return height < 0; }
inline bool IsDeep(int height) { return height <= kDeepTop; }
inline bool IsShallow(int height) { return height >= kShallowLow && height < 0; }
inline bool IsLowland(int height) { return height >= 0 && height < kHighGround; }
inline bool IsObject(int site) { return site >= kTree && site <= kWindmill; }

struct Point {
  int x = 0;
  int y = 0;
};

inline int ChebyshevDistance(Point a, Point b) {
  return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

inline int SquaredDistance(Point a, Point b) {
  const int dx = a.x - b.x;
  const int dy = a.y - b.y;
  return dx * dx + dy * dy;
}

inline bool Inside(int x, int y) { return x >= 0 && y >= 0 && x < kSize && y < kSize; }

// One value per cell, row-major: row y, column x, as the world rows are stored.
template <typename T>
class Grid {
 public:
  explicit Grid(T fill = T()) : cells_(kCells, fill) {}
  T& at(int x, int y) { return cells_[static_cast<size_t>(y) * kSize + x]; }
  const T& at(int x, int y) const { return cells_[static_cast<size_t>(y) * kSize + x]; }
  T& at(Point p) { return at(p.x, p.y); }
  const T& at(Point p) const { return at(p.x, p.y); }
  // Outside the world reads as the fill a caller names.
  T get(int x, int y, T outside) const { return Inside(x, y) ? at(x, y) : outside; }

 private:
  std::vector<T> cells_;
};

struct World {
  Grid<int8_t> height;
  Grid<uint8_t> site;
};

// The four and the eight neighbours of a cell, as offsets.
constexpr Point kSides[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
constexpr Point kAround[8] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};

}  // namespace worldgen
