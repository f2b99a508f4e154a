// The castle arena: the wave that fills it, and the fight step.
#include <algorithm>
#include <cmath>

#include "brondel.h"
#include "degrees.h"
#include "hero.h"
#include "random.h"
#include "sheet_frames.h"
#include "vorn.h"

using hero::Plr;

namespace {

constexpr float kBannerUpdates = 120;
constexpr float kEntryHurt = 120;
constexpr int kWaveSlots = 51;
constexpr int kMaxKind = 10;
constexpr int kMoveLatch = 1;
constexpr float kRestZone = 0.3f;
constexpr int kFloorSlot = 6;
constexpr float kFloorAlpha = 0.5f;
constexpr float kLeaveAfter = 120;
constexpr int kArenaPass = 2;
// The hero blinks for 15 updates in every 30 while hurt.
constexpr float kBlinkPeriod = 30;
constexpr float kBlinkOn = 15;

struct EnemyKind {
  float hp;
  float topSpeed;  // tenths of a cell per update
};
constexpr EnemyKind kEnemyKinds[kMaxKind] = {{1, 0.15f}, {3, 0.2f}, {4, 0.4f}, {5, 0.5f},
                                             {8, 0.3f},  {6, 0.2f}, {4, 0.3f}, {8, 0.2f},
                                             {5, 0.4f},  {10, 0.3f}};

float* Obj(int s) { return bb_vorn_obj.data() + static_cast<size_t>(s) * kObjStride; }

// The arena is as many 64-pixel cells as fit on the virtual screen.
int ArenaColumns() { return bb::Trunc(static_cast<float>(bb_vorn_jscrw) * 0.015625f); }
int ArenaRows() { return bb::Trunc(static_cast<float>(bb_vorn_jscrh) * 0.015625f); }

// The strongest kind this fight may hold, by level and game type.
int KindCap() {
  float d = Plr(kPlrCastleLevel) + 2;
  if (bb_vorn_VORN_GameType == 2) {
    d *= 0.5f;
  } else if (bb_vorn_VORN_GameType != 3) {
    d /= 3;
  }
  return std::clamp(bb::Trunc(d), 1, kMaxKind);
}

void SpawnEnemy(float* o, int cap) {
  const int kind = bb_vorn_Rand(1, static_cast<float>(cap));
  const EnemyKind& stats = kEnemyKinds[std::clamp(kind, 1, kMaxKind) - 1];
  o[kObjKind] = static_cast<float>(kind);
  o[kObjHp] = stats.hp;
  const float right =
      static_cast<float>(bb::Trunc(static_cast<float>(bb_vorn_jscrw) * 0.015625f - 1));
  do {
    o[kObjX] = bb_random_Rnd2(1, right);
  } while (o[kObjX] <= 0);
  o[kObjY] = 0.5f;
  o[kObjAngle] = bb_random_Rnd2(0, 360);
  o[kObjSpeed] = bb_random_Rnd2(0.1f, stats.topSpeed);
  o[kObjFacing] = static_cast<float>(bb_vorn_Rand(0, 1));
  o[kObjAnim] = static_cast<float>(bb_vorn_Rand(0, 1));
}

// Floor frames: top, middle and bottom rows of the sheet, with their left and
// right ends, and the gate in the middle of the bottom row.
int FloorFrame(int c, int r, int columns, int rows) {
  int frame = sheet::kArenaFloor;
  if (r == 0) frame = sheet::kArenaTop;
  if (r == rows - 1) frame = sheet::kArenaBottom;
  if (c == 0) frame -= 1;
  if (c == columns - 1) frame += 2;
  if (r == rows - 1 && c == columns / 2) frame += 1;
  return frame;
}

void DrawFloor(int columns, int rows, float x0, float y0) {
  bb_vorn_Alpha(kFloorAlpha);
  bb_vorn_SetSize(2, 2);
  const int frames = std::max(bb_vorn_VORN_ImgD[kFloorSlot], 1);
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < rows; ++r) {
      float* entry = vorn::AppendEntry(kKindImage);
      if (entry == nullptr) continue;
      entry[kDrawParam] = kFloorSlot;
      entry[kDrawParam + 1] = x0 + hero::kArenaCell * static_cast<float>(c);
      entry[kDrawParam + 2] = y0 + hero::kArenaCell * static_cast<float>(r);
      entry[kDrawParam + 3] = static_cast<float>(FloorFrame(c, r, columns, rows) % frames);
    }
  }
  bb_vorn_Alpha(1);
}

void TintBackground() {
  const float phase = Plr(kPlrColourPhase);
  const auto level = [](float degrees) { return bb::Trunc(vorn::SinDeg(degrees) * 60 + 60); };
  bb_vorn_SetCLSCol(level(phase), level(phase + 120), level(phase + 240), 1);
}

// The stick, held back under the end banner and until the controls that
// carried the hero in have been let go.
hero::Stick ArenaStick() {
  hero::Stick stick = hero::ReadStick();
  if (bb_vorn_VORN_EndofGame > 0) stick = {0, 0};
  const bool atRest = std::fabs(stick.x) < kRestZone && std::fabs(stick.y) < kRestZone;
  if (atRest && bb_vorn_PlayKey(kCtlButton1, kPlayerOne) == 0) bb_vorn_kdis[kMoveLatch] = 0;
  if (bb_vorn_kdis[kMoveLatch] == 1) stick = {0, 0};
  return stick;
}

// The hero keeps half a cell off every wall.
float HoldAtWall(float stick, float position, int cells) {
  if (position < 0.5f && stick < 0) return 0;
  if (position > static_cast<float>(cells) - 1.5f && stick > 0) return 0;
  return stick;
}

void DrawHero() {
  float alpha = 1;
  const float hurt = Plr(kPlrHurtTimer);
  if (hurt > 0) alpha = std::fmod(hurt, kBlinkPeriod) < kBlinkOn ? 0.6f : 0.3f;
  bb_vorn_Alpha(alpha);
  if (Plr(kPlrLives) > -1) {
    bb_vorn_DrawImg(hero::kImageSlot, Plr(kPlrCastlePixelX) - bb_vorn_scrx,
                    Plr(kPlrCastlePixelY) - bb_vorn_scry, hero::WalkFrame());
  }
  bb_vorn_Alpha(1);
}

void LeaveCastle() {
  Plr(kPlrPlace) = hero::kPlaceWorld;
  bb_vorn_PlayTune("Homeward", 1);
  hero::AimCameraAtHero(true);
}

}  // namespace

int c_MyGame::p_FillCastle() {
  Plr(kPlrHurtTimer) = kEntryHurt;
  Plr(kPlrBannerTimer) = kBannerUpdates;
  Plr(kPlrCastleLevel) += static_cast<float>(bb_vorn_Rand(1, 3));
  const int cap = KindCap();
  const int wave = bb::Trunc(Plr(kPlrCastleLevel) * 0.5f + 3);
  // Slots past the wave keep what the last fight left there.
  for (int s = 0; s < kWaveSlots; ++s) {
    float* o = Obj(s);
    o[kObjKind] = kObjFree;
    if (s < wave) SpawnEnemy(o, cap);
  }
  bb_vorn_kdis[kMoveLatch] = 1;
  return 0;
}

int c_MyGame::p_Castle() {
  const int columns = ArenaColumns();
  const int rows = ArenaRows();
  const float x0 = static_cast<float>(bb_vorn_jscrw / 2 + (1 - columns) * 32);
  const float y0 = static_cast<float>(bb_vorn_jscrh + 32 - 64 * rows);

  TintBackground();
  DrawFloor(columns, rows, x0, y0);

  hero::Stick stick = ArenaStick();
  hero::Face(stick);
  hero::Walk(stick);
  stick.x = HoldAtWall(stick.x, hero::PositionX(hero::kInArena), columns);
  stick.y = HoldAtWall(stick.y, hero::PositionY(hero::kInArena), rows);
  hero::Move(stick, hero::kInArena);
  hero::TurnAim(stick, kPlrCastleAim, kPlrCastleAimTarget);
  p_Shoot(Plr(kPlrCastlePixelX), Plr(kPlrCastlePixelY), Plr(kPlrCastleAim));
  hero::CarryCells(hero::kInArena);

  // The arena's camera stands still, its origin on the first cell's centre.
  bb_vorn_scrx = -x0;
  bb_vorn_scry = -y0;
  bb_vorn_aimx = bb_vorn_aimy = 0;
  Plr(kPlrCastlePixelX) = hero::PositionX(hero::kInArena) * hero::kArenaCell;
  Plr(kPlrCastlePixelY) = hero::PositionY(hero::kInArena) * hero::kArenaCell;
  DrawHero();

  const int alive = p_DrawObjs(kArenaPass);
  if (alive == 0) {
    Plr(kPlrClearedTimer) += 1;
    if (Plr(kPlrClearedTimer) > kLeaveAfter) LeaveCastle();
  }
  bb_vorn_SetSize(2, 2);
  return 0;
}
