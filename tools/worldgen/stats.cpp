/*
 * Prints a summary of the finished world to standard output, each line starting "worldgen:".
 * PrintStats runs the reports in a fixed order: castle count, cell counts by kind, distance from
 * path cells to the nearest castle, the share of cells on height edges, the share of path cells
 * that are corners, then the packed text lengths for each layer. The cell reports each walk the
 * whole grid on their own and share no state. PrintEdges and PrintCorners skip the outer ring, so
 * every side neighbour they read with at() lies inside the grid.
 */
#include "stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "buckets.h"

namespace worldgen {
namespace {

// The square the hero's start cell is drawn from.
constexpr int kStartLow = 50;
constexpr int kStartHigh = 950;
// Nearest castles are looked for this far; farther reads as "none near".
constexpr int kSearchReach = 40;

struct LayerSizes {
  size_t total = 0;
  // Starts at the largest size_t so the first Add replaces it; with no rows the printed shortest
  // stays at that maximum.
  size_t shortest = std::numeric_limits<size_t>::max();
  size_t longest = 0;

  void Add(const std::string& text) {
    total += text.size();
    shortest = std::min(shortest, text.size());
    longest = std::max(longest, text.size());
  }
};

void PrintPacked(const char* layer, const LayerSizes& sizes) {
  std::printf("worldgen: %s texts %zu..%zu characters, %zu in all\n", layer, sizes.shortest,
              sizes.longest, sizes.total);
}

void PrintCells(const World& world) {
  int paths = 0, paths_in_start_square = 0, objects = 0, deep = 0, shallow = 0, high = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const int site = world.site.at(x, y);
      const int height = world.height.at(x, y);
      // Both bounds are inclusive, so with 50..950 the square is 901 cells on a side.
      const bool in_square = x >= kStartLow && x <= kStartHigh && y >= kStartLow && y <= kStartHigh;
      paths += site == kPath;
      paths_in_start_square += site == kPath && in_square;
      objects += IsObject(site);
      deep += IsDeep(height);
      shallow += IsShallow(height);
      high += height >= kHighGround;
    }
  }
  std::printf("worldgen: %d path cells, %d of them with x and y in %d..%d; %d objects\n", paths,
              paths_in_start_square, kStartLow, kStartHigh, objects);
  std::printf("worldgen: %d deep water, %d shallow water, %d high ground cells\n", deep, shallow,
              high);
}

void PrintReach(const World& world, const std::vector<Point>& castles) {
  const Buckets buckets(castles, kSearchReach);
  double sum = 0, worst = 0;
  int count = 0, beyond = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (world.site.at(x, y) != kPath) continue;
      // Starts one past the reach squared (1601 for a reach of 40). A path cell for which Near
      // returns no castle is therefore counted as beyond, and its distance, sqrt(1601) or about
      // 40.01, still goes into the mean and the max.
      int nearest = kSearchReach * kSearchReach + 1;
      for (int c : buckets.Near({x, y}))
        nearest = std::min(nearest, SquaredDistance({x, y}, castles[c]));
      if (nearest > kSearchReach * kSearchReach) ++beyond;
      const double d = std::sqrt(static_cast<double>(nearest));
      sum += d;
      worst = std::max(worst, d);
      ++count;
    }
  }
  std::printf("worldgen: nearest castle from a path cell: mean %.1f, max %.1f cells",
              count ? sum / count : 0.0, worst);
  if (beyond) std::printf(" (%d path cells none within %d)", beyond, kSearchReach);
  std::printf("\n");
}

// The share of land cells that the overworld marks with an edge (a side
// neighbour at another height), and of path cells that cross one.
void PrintEdges(const World& world) {
  int land = 0, land_marked = 0, paths = 0, paths_marked = 0;
  for (int y = 1; y < kSize - 1; ++y) {
    for (int x = 1; x < kSize - 1; ++x) {
      const int h = world.height.at(x, y);
      bool marked = false;
      // Only the four side neighbours are compared, so a cell that differs from a neighbour only
      // diagonally is not marked.
      for (Point d : kSides) marked = marked || world.height.at(x + d.x, y + d.y) != h;
      if (!IsWater(h)) {
        ++land;
        land_marked += marked;
      }
      if (world.site.at(x, y) == kPath) {
        ++paths;
        paths_marked += marked;
      }
    }
  }
  std::printf("worldgen: edge marks on %.1f%% of land cells and %.1f%% of path cells\n",
              100.0 * land_marked / std::max(1, land), 100.0 * paths_marked / std::max(1, paths));
}

// How often roads turn: a path cell with exactly two path neighbours that do
// not face each other is a corner.
void PrintCorners(const World& world) {
  int paths = 0, corners = 0;
  for (int y = 1; y < kSize - 1; ++y) {
    for (int x = 1; x < kSize - 1; ++x) {
      if (world.site.at(x, y) != kPath) continue;
      ++paths;
      const bool up = world.site.at(x, y - 1) == kPath, down = world.site.at(x, y + 1) == kPath;
      const bool left = world.site.at(x - 1, y) == kPath, right = world.site.at(x + 1, y) == kPath;
      // A cell with path above and to the left is a corner: two neighbours, and up differs from
      // down. Up and down together is a straight, and left and right together has up equal to down
      // (both false), so neither counts. A dead end or a junction fails the count of two.
      corners += up + down + left + right == 2 && up != down;
    }
  }
  std::printf("worldgen: %.1f%% of path cells are corners\n", 100.0 * corners / std::max(1, paths));
}

}  // namespace

void PrintStats(const World& world, const std::vector<Point>& castles,
                const std::vector<PackedRow>& rows, int distinct_texts) {
  std::printf("worldgen: %zu castles\n", castles.size());
  PrintCells(world);
  PrintReach(world, castles);
  PrintEdges(world);
  PrintCorners(world);
  LayerSizes site, height;
  for (const PackedRow& row : rows) {
    site.Add(row.site);
    height.Add(row.height);
  }
  PrintPacked("site", site);
  PrintPacked("height", height);
  // Each row carries two texts, site and height, so for 1024 rows the total is 2048.
  std::printf("worldgen: %d distinct texts of %zu\n", distinct_texts, rows.size() * 2);
}

}  // namespace worldgen
