// A patch of overworld put together from the tile sheet as the game lays it
// out: frames at twice their size on a 63-pixel step, the ground pass column
// by column (ground, path, edge mark at 0.4), then the objects row by row.
// For reviewing and measuring the ground as a player sees it.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "sheet_writer.h"

// Heights and sites of a small piece of world; reads past its border give
// the nearest cell, so the border shows no height step of its own.
class WorldPatch {
 public:
  WorldPatch(int width, int height);
  // One character per cell for each row, looked up in `legend` ("c=value"
  // pairs such as "~=-8 -=-3"); a character missing from it throws.
  static WorldPatch FromRows(std::span<const std::string_view> heightRows, std::string_view heightLegend,
                             std::span<const std::string_view> siteRows, std::string_view siteLegend);

  int width() const { return width_; }
  int height() const { return height_; }
  int Height(int x, int y) const { return heights_[Index(x, y)]; }
  int Site(int x, int y) const { return sites_[Index(x, y)]; }
  void Set(int x, int y, int height, int site);

 private:
  size_t Index(int x, int y) const;
  int width_, height_;
  std::vector<int> heights_, sites_;
};

constexpr int kCellStep = 63;

// The patch drawn from `tiles`, one 63-pixel square per cell.
Image ComposeOverworld(const Sheet& tiles, const WorldPatch& patch);
