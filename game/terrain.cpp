#include "terrain.h"

#include "brondel.h"
#include "degrees.h"
#include "sheet_frames.h"
#include "vorn.h"

namespace {

constexpr int kTilesSlot = 5;
// A cell's visible square sits this far up and left of its frame's handle,
// since the neighbours drawn after it cover the frame's right and bottom.
constexpr float kVisibleCentre = -4.5f;
constexpr int kDx[sheet::kSides] = {0, 1, 0, -1};
constexpr int kDy[sheet::kSides] = {-1, 0, 1, 0};

// Draws a frame painted for the side above turned clockwise by quarters, kept
// on the cell's visible square rather than on the frame's centre.
void DrawTurned(int frame, float sx, float sy, int clockwiseQuarters) {
  const float degrees = -90.0f * static_cast<float>(clockwiseQuarters);
  const float c = vorn::CosDeg(degrees), s = vorn::SinDeg(degrees);
  const float v = kVisibleCentre;
  bb_vorn_SetRot(degrees);
  bb_vorn_DrawImg(kTilesSlot, sx + v - (c * v + s * v), sy + v - (-s * v + c * v), frame);
  bb_vorn_SetRot(0);
}

bool JoinsRoad(int site) { return site == kSitePath || site == kSitePath2 || site == kSiteCastle; }

void DrawRoad(c_MyGame& game, int x, int y, float sx, float sy) {
  int mask = 0;
  for (int side = 0; side < sheet::kSides; ++side)
    if (JoinsRoad(game.p_isAt(x + kDx[side], y + kDy[side], kLayerSite))) mask |= sheet::SideBit(side);
  const sheet::RoadPiece piece = sheet::RoadFrame(mask);
  DrawTurned(piece.frame, sx, sy, piece.clockwiseQuarters);
}

// Foam on a water cell toward land, a lighter fringe on deep water toward
// the shallows; a rim or a face on a cell toward lower
// ground, and the shadow of a face on the cell beneath it.
void DrawEdges(c_MyGame& game, int x, int y, float sx, float sy, int h) {
  const bool water = sheet::IsWater(h);
  for (int side = 0; side < sheet::kSides; ++side) {
    const int n = game.p_isAt(x + kDx[side], y + kDy[side], kLayerHeight);
    if (water && !sheet::IsWater(n)) DrawTurned(sheet::kShore, sx, sy, side);
    if (sheet::IsDeep(h) && sheet::IsWater(n) && !sheet::IsDeep(n)) DrawTurned(sheet::kShallowsEdge, sx, sy, side);
    if (!water && n < h) bb_vorn_DrawImg(kTilesSlot, sx, sy, sheet::BankFrame(side));
    if (!water && side == sheet::kSideAbove && n > h) bb_vorn_DrawImg(kTilesSlot, sx, sy, sheet::kBankShadow);
  }
}

}  // namespace

namespace terrain {

void DrawCell(c_MyGame& game, int x, int y, float sx, float sy) {
  const int h = game.p_isAt(x, y, kLayerHeight);
  bb_vorn_DrawImg(kTilesSlot, sx, sy, sheet::GroundLook(h, x, y));
  DrawEdges(game, x, y, sx, sy, h);
  const int site = game.p_isAt(x, y, kLayerSite);
  if (site == kSitePath2) bb_vorn_DrawImg(kTilesSlot, sx, sy, sheet::PathFrame(site));
  if (site == kSitePath) DrawRoad(game, x, y, sx, sy);
}

}  // namespace terrain
