#include "terrain.h"

#include "brondel.h"
#include "sheet_frames.h"
#include "vorn.h"

namespace {

constexpr int kTilesSlot = 5;
// Height steps are marked lightly, so the ground shows through the mark.
constexpr float kEdgeAlpha = 0.4f;

// The sides of cell (x, y) whose neighbour lies at another height.
int EdgeMask(c_MyGame& game, int x, int y, int h) {
  int mask = 0;
  if (game.p_isAt(x, y - 1, kLayerHeight) != h) mask |= sheet::kEdgeAbove;
  if (game.p_isAt(x + 1, y, kLayerHeight) != h) mask |= sheet::kEdgeRight;
  if (game.p_isAt(x, y + 1, kLayerHeight) != h) mask |= sheet::kEdgeBelow;
  if (game.p_isAt(x - 1, y, kLayerHeight) != h) mask |= sheet::kEdgeLeft;
  return mask;
}

}  // namespace

namespace terrain {

void DrawCell(c_MyGame& game, int x, int y, float sx, float sy) {
  const int h = game.p_isAt(x, y, kLayerHeight);
  bb_vorn_DrawImg(kTilesSlot, sx, sy, sheet::GroundFrame(h));
  const int site = game.p_isAt(x, y, kLayerSite);
  if (site == kSitePath2 || site == kSitePath) bb_vorn_DrawImg(kTilesSlot, sx, sy, sheet::PathFrame(site));
  const int mask = EdgeMask(game, x, y, h);
  if (mask == 0) return;
  bb_vorn_Alpha(kEdgeAlpha);
  bb_vorn_DrawImg(kTilesSlot, sx, sy, sheet::EdgeFrame(mask));
  bb_vorn_Alpha(1);
}

}  // namespace terrain
