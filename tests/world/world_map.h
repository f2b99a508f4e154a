// The world map as the game loads it: every row fetched from cmap and
// unpacked, each character turned into its value (code - 64).
#pragma once

#include <vector>

#include "runtime.h"

namespace world_test {

constexpr int kSize = 1024;

// Site values.
constexpr int kCastle = 1;
constexpr int kPath = 3;
constexpr int kFirstObject = 4;
constexpr int kLastObject = 11;

// Heights.
constexpr int kDeepTop = -6;
constexpr int kHighGround = 24;

struct Cell {
  int x;
  int y;
};

class WorldMap {
 public:
  std::vector<String> packed_site;    // per row
  std::vector<String> packed_height;  // per row
  std::vector<String> site_row;       // per row, unpacked
  std::vector<String> height_row;     // per row, unpacked

  // Row y is world y, character x is world x; outside the world reads 0.
  int Site(int x, int y) const { return Value(site_row, x, y); }
  int Height(int x, int y) const { return Value(height_row, x, y); }

  // Every cell whose site is `site`, in row order.
  std::vector<Cell> CellsWithSite(int site) const;

 private:
  static int Value(const std::vector<String>& rows, int x, int y);
};

// Loaded once for all tests.
const WorldMap& LoadedWorld();

}  // namespace world_test
