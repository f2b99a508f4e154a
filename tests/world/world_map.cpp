/*
 * Builds the world once by selecting each row through cmap, keeping the packed site and height
 * texts and their unpacked forms, and then reads cells as character code minus 64.
 */
#include "world_map.h"

#include "cmap.h"
#include "uncrunch.h"

namespace world_test {
namespace {

// '@' reads 0, 'A' reads 1 (kCastle) and 'C' reads 3 (kPath).
constexpr int kCharacterOffset = 64;

WorldMap Load() {
  WorldMap map;
  for (int row = 0; row < kSize; ++row) {
    // GetCmp leaves the selected row in bb_cmap_cmpa and bb_cmap_cmpb, so they are copied before
    // the next row is selected.
    bb_cmap_GetCmp(row);
    map.packed_site.push_back(bb_cmap_cmpa);
    map.packed_height.push_back(bb_cmap_cmpb);
    map.site_row.push_back(bb_vorn_Uncrunch(bb_cmap_cmpa));
    map.height_row.push_back(bb_vorn_Uncrunch(bb_cmap_cmpb));
  }
  return map;
}

}  // namespace

int WorldMap::Value(const std::vector<String>& rows, int x, int y) {
  if (x < 0 || y < 0 || x >= kSize || y >= kSize) return 0;
  return rows[static_cast<size_t>(y)].At(x) - kCharacterOffset;
}

std::vector<Cell> WorldMap::CellsWithSite(int site) const {
  std::vector<Cell> cells;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (Site(x, y) == site) cells.push_back({x, y});
  return cells;
}

const WorldMap& LoadedWorld() {
  // A function-local static is built on the first call only, and every later call shares it.
  static const WorldMap map = Load();
  return map;
}

}  // namespace world_test
