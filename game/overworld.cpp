// The overworld step: the window of cells around the hero, walking, castle
// entry, aim and shots, and the object pass over the world.
#include <cmath>

#include "brondel.h"
#include "hero.h"
#include "sheet_frames.h"
#include "terrain.h"
#include "vorn.h"

using hero::Plr;

namespace {

constexpr int kTilesSlot = 5;
// Nine cells each way around the hero: a 19 x 19 window.
constexpr int kReach = 9;
// The world's outer ring is never drawn.
constexpr int kFirstDrawn = 1;
constexpr int kLastDrawn = kWorldSize - 2;
constexpr float kEdgeLow = 0.5f;
constexpr float kEdgeHigh = 1022.5f;
constexpr int kDeepWaterBelow = -5;

// A castle opens only to a hero standing near the middle of its cell.
constexpr float kEntryReach = 0.3f;
constexpr int kEntryCounter = 100;
constexpr int kEntrySound = 2;
constexpr int kColourPhases = 7;
constexpr float kColourPhaseStep = 45.0f;
constexpr int kArenaFloorClearance = 128;
constexpr int kWorldPass = 1;

bool Drawn(int x, int y) {
  return x >= kFirstDrawn && x <= kLastDrawn && y >= kFirstDrawn && y <= kLastDrawn;
}

float ScreenX(int x) { return static_cast<float>(x) * hero::kWorldCell - bb_vorn_scrx; }
float ScreenY(int y) { return static_cast<float>(y) * hero::kWorldCell - bb_vorn_scry; }

// The window runs from trunc(cell - 9) while the cell number stays within cell + 9.
int WindowFirst(float cell) { return bb::Trunc(cell - kReach); }
bool InWindow(int n, float cell) { return static_cast<float>(n) <= cell + kReach; }

void DrawGroundCell(c_MyGame& game, int x, int y) { terrain::DrawCell(game, x, y, ScreenX(x), ScreenY(y)); }

void DrawGround(c_MyGame& game) {
  bb_vorn_ResetDraw();
  bb_vorn_SetSize(2, 2);
  const float cellX = Plr(kPlrCellX);
  const float cellY = Plr(kPlrCellY);
  for (int x = WindowFirst(cellX); InWindow(x, cellX); ++x) {
    for (int y = WindowFirst(cellY); InWindow(y, cellY); ++y) {
      if (Drawn(x, y)) DrawGroundCell(game, x, y);
    }
  }
}

void DrawSite(c_MyGame& game, int x, int y, int now) {
  const int site = game.p_isAt(x, y, kLayerSite);
  if (site <= kSiteEmpty || site == kSitePath2 || site == kSitePath) return;
  const int frame = sheet::SiteFrame(site, game.p_isAt(x, y, kLayerCastleCounter), now);
  if (frame == sheet::kNoSiteObject) return;
  bb_vorn_DrawImg(kTilesSlot, ScreenX(x), ScreenY(y) + sheet::SiteYOffset(site), frame);
}

// Row by row, so objects of lower rows stand in front of the hero.
void DrawSitesAndHero(c_MyGame& game) {
  bb_vorn_ResetDraw();
  bb_vorn_SetSize(2, 2);
  const int now = bb_app_Millisecs();
  const float cellX = Plr(kPlrCellX);
  const float cellY = Plr(kPlrCellY);
  for (int y = WindowFirst(cellY); InWindow(y, cellY); ++y) {
    for (int x = WindowFirst(cellX); InWindow(x, cellX); ++x) {
      if (Drawn(x, y)) DrawSite(game, x, y, now);
    }
    if (static_cast<float>(y) == cellY) game.p_DrawPlayer();
  }
}

// The stick component that would carry the hero off the world is dropped.
float HoldAtEdge(float stick, float position) {
  if (position < kEdgeLow && stick < 0) return 0;
  if (position > kEdgeHigh && stick > 0) return 0;
  return stick;
}

void EnterCastle(c_MyGame& game, int cx, int cy) {
  // Every entry shuts the castle entered for 99 further entries and brings
  // every other shut castle one entry nearer to opening.
  game.p_isPut(cx, cy, kLayerCastleCounter, kEntryCounter);
  vorn::CountDownCastles();
  Plr(kPlrPlace) = hero::kPlaceCastle;
  Plr(kPlrClearedTimer) = 0;
  bb_vorn_PlaySFX(kEntrySound);
  Plr(kPlrColourPhase) = static_cast<float>(bb_vorn_Rand(0, kColourPhases)) * kColourPhaseStep;
  bb_vorn_StopTune();
  bb_vorn_PlayTune("Intense", 1);
  // The hero comes in at the bottom middle of the arena.
  const float halfWidth = static_cast<float>(bb_vorn_jscrw / 2);
  Plr(kPlrCastleCellX) = std::floor(halfWidth / hero::kArenaCell);
  Plr(kPlrCastleCellY) =
      std::floor(static_cast<float>(bb_vorn_jscrh - kArenaFloorClearance) / hero::kArenaCell);
  Plr(kPlrCastleOffX) = 0;
  Plr(kPlrCastleOffY) = 0;
  game.p_FillCastle();
}

void TryCastleEntry(c_MyGame& game) {
  const int cx = bb::Trunc(Plr(kPlrCellX));
  const int cy = bb::Trunc(Plr(kPlrCellY));
  if (cx < 0 || cx >= kWorldSize || cy < 0 || cy >= kWorldSize) return;
  if (game.p_isAt(cx, cy, kLayerSite) != kSiteCastle) return;
  if (game.p_isAt(cx, cy, kLayerCastleCounter) != 0) return;
  if (std::fabs(Plr(kPlrOffX)) >= kEntryReach || std::fabs(Plr(kPlrOffY)) >= kEntryReach) return;
  EnterCastle(game, cx, cy);
}

// The index of cell (x, y), layer `layer`, or -1 off the world or the grid.
long long GridIndex(int x, int y, int layer) {
  if (static_cast<unsigned>(x) >= kWorldSize || static_cast<unsigned>(y) >= kWorldSize) return -1;
  const long long index =
      (static_cast<long long>(x) + static_cast<long long>(y) * kWorldSize) * kGridLayers + layer;
  if (index < 0 || index >= static_cast<long long>(bb_vorn_grid.size())) return -1;
  return index;
}

}  // namespace

int c_MyGame::p_isAt(int x, int y, int layer) {
  const long long index = GridIndex(x, y, layer);
  if (index < 0) return 0;
  return bb::Trunc(bb_vorn_grid[static_cast<size_t>(index)]);
}

int c_MyGame::p_isPut(int x, int y, int layer, int value) {
  const long long index = GridIndex(x, y, layer);
  if (index < 0) return 0;
  bb_vorn_grid[static_cast<size_t>(index)] = static_cast<float>(value);
  const bool castle = layer == kLayerSite && value == kSiteCastle;
  if (castle || (layer == kLayerCastleCounter && value > 0)) vorn::ListCastleCell(x + y * kWorldSize);
  return 0;
}

int c_MyGame::p_DrawPlayer() {
  int frame = hero::WalkFrame();
  const int height = p_isAt(bb::Trunc(Plr(kPlrCellX)), bb::Trunc(Plr(kPlrCellY)), kLayerHeight);
  if (height < kDeepWaterBelow) frame += sheet::kSwimOffset;
  const float sx = hero::PositionX(hero::kOnWorld) * hero::kWorldCell - bb_vorn_scrx;
  const float sy = hero::PositionY(hero::kOnWorld) * hero::kWorldCell - bb_vorn_scry;
  Plr(kPlrPixelX) = bb_vorn_scrx + sx;
  Plr(kPlrPixelY) = bb_vorn_scry + sy;
  bb_vorn_DrawImg(hero::kImageSlot, sx, sy, frame);
  return 0;
}

int c_MyGame::p_Overworld() {
  bb_vorn_SetCLSCol(0, 12, 180, 1);
  hero::AimCameraAtHero(false);
  DrawGround(*this);
  DrawSitesAndHero(*this);

  hero::Stick stick = hero::ReadStick();
  hero::Face(stick);
  // The hero stands still under the end banner.
  if (bb_vorn_VORN_EndofGame >= 1) stick = {0, 0};
  hero::Walk(stick);
  stick.x = HoldAtEdge(stick.x, hero::PositionX(hero::kOnWorld));
  stick.y = HoldAtEdge(stick.y, hero::PositionY(hero::kOnWorld));

  // Tested before the move, so the hero takes one more step on the world.
  TryCastleEntry(*this);
  hero::Move(stick, hero::kOnWorld);
  hero::TurnAim(stick, kPlrAim, kPlrAimTarget);
  p_Shoot(Plr(kPlrPixelX), Plr(kPlrPixelY), Plr(kPlrAim));
  hero::CarryCells(hero::kOnWorld);
  p_DrawObjs(kWorldPass);
  return 0;
}
