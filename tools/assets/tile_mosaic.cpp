/*
 * Draws a piece of overworld from a tile sheet and a grid of per-cell heights and sites. FromRows
 * fills a WorldPatch by looking each row character up in a legend string through ValueOf, and
 * Index clamps every coordinate so reads beyond the grid return the nearest border cell.
 * ComposeOverworld then makes two passes: first ground, path and edge overlay for every cell, then
 * the site objects, so no object is ever painted over by ground.
 */
#include "tile_mosaic.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

constexpr int kDrawScale = 2;
constexpr float kEdgeAlpha = 0.4f;

// Frame `frame` at twice its size with its top-left corner at (x, y), nearest
// neighbour, at `alpha`.
void DrawFrame(Image& out, const Sheet& tiles, int frame, int x, int y, float alpha) {
  // Each art pixel (u/2, v/2) becomes a 2x2 block, so a frame covers twice its width and height.
  const Image art = tiles.Frame(frame);
  for (int v = 0; v < art.height() * kDrawScale; ++v)
    for (int u = 0; u < art.width() * kDrawScale; ++u)
      out.Blend(x + u, y + v, art.Get(u / kDrawScale, v / kDrawScale), alpha);
}

// Finds `c` followed by '=' at the start of the legend or after a space, and parses the text up to
// the next space. For "~=-8 -=-3" and '-', index 2 fails because '8' follows it, and index 5 gives
// "-3".
int ValueOf(char c, std::string_view legend) {
  for (size_t i = 0; i + 2 < legend.size(); ++i) {
    if (legend[i] != c || legend[i + 1] != '=' || (i > 0 && legend[i - 1] != ' ')) continue;
    const size_t end = legend.find(' ', i);
    // With no later space, npos as the length takes the rest of the legend; stoi throws on text
    // that is not a number.
    return std::stoi(std::string(legend.substr(i + 2, end == std::string_view::npos ? end : end - i - 2)));
  }
  throw std::invalid_argument(std::string("no value for '") + c + "'");
}

}  // namespace

WorldPatch::WorldPatch(int width, int height)
    : width_(width), height_(height), heights_(static_cast<size_t>(width) * height), sites_(heights_.size()) {}

WorldPatch WorldPatch::FromRows(std::span<const std::string_view> heightRows, std::string_view heightLegend,
                                std::span<const std::string_view> siteRows, std::string_view siteLegend) {
  // The width comes from the first row, so there must be at least one row and every row must be at
  // least that long.
  WorldPatch patch(static_cast<int>(heightRows[0].size()), static_cast<int>(heightRows.size()));
  for (int y = 0; y < patch.height_; ++y)
    for (int x = 0; x < patch.width_; ++x) {
      // Rows past the end of siteRows get site 0.
      const int site = y < static_cast<int>(siteRows.size()) ? ValueOf(siteRows[y][x], siteLegend) : 0;
      patch.Set(x, y, ValueOf(heightRows[y][x], heightLegend), site);
    }
  return patch;
}

size_t WorldPatch::Index(int x, int y) const {
  // Needs a width and height of at least 1, or the clamp range is empty.
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return static_cast<size_t>(y) * width_ + x;
}

void WorldPatch::Set(int x, int y, int height, int site) {
  heights_[Index(x, y)] = height;
  sites_[Index(x, y)] = site;
}

Image ComposeOverworld(const Sheet& tiles, const WorldPatch& patch) {
  Image out(patch.width() * kCellStep, patch.height() * kCellStep, Rgba{0, 0, 0, 255});
  for (int x = 0; x < patch.width(); ++x)
    for (int y = 0; y < patch.height(); ++y) {
      const int h = patch.Height(x, y), site = patch.Site(x, y);
      const int left = x * kCellStep, top = y * kCellStep;
      DrawFrame(out, tiles, sheet::GroundFrame(h), left, top, 1.0f);
      if (site == sheet::kSitePlaza || site == sheet::kSitePath)
        DrawFrame(out, tiles, sheet::PathFrame(site), left, top, 1.0f);
      // Each bit marks a neighbour at a different height. At the border the clamped read returns
      // the cell itself, so x = 0 never gets a left edge.
      const int mask = (patch.Height(x, y - 1) != h ? sheet::kEdgeAbove : 0) |
                       (patch.Height(x + 1, y) != h ? sheet::kEdgeRight : 0) |
                       (patch.Height(x, y + 1) != h ? sheet::kEdgeBelow : 0) |
                       (patch.Height(x - 1, y) != h ? sheet::kEdgeLeft : 0);
      if (mask != 0) DrawFrame(out, tiles, sheet::EdgeFrame(mask), left, top, kEdgeAlpha);
    }
  // Objects come after all the ground, so one shifted by SiteYOffset into a neighbouring cell
  // stays on top, and rows drawn later cover objects from the rows above.
  for (int y = 0; y < patch.height(); ++y)
    for (int x = 0; x < patch.width(); ++x) {
      const int site = patch.Site(x, y);
      const int frame = sheet::SiteFrame(site, 0, 0);
      if (frame == sheet::kNoSiteObject) continue;
      const int lift = static_cast<int>(sheet::SiteYOffset(site));
      DrawFrame(out, tiles, frame, x * kCellStep, y * kCellStep + lift, 1.0f);
    }
  return out;
}
