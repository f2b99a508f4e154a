// The start of a run and the gameplay step that drives it.
#include <algorithm>

#include "brondel.h"
#include "hero.h"
#include "vorn.h"

using hero::Plr;

namespace {

constexpr float kStartLives = 3;
constexpr int kDeathSound = 11;

// Start cells lie in 50..950 on each axis.
constexpr int kStartFirst = 50;
constexpr float kStartSpan = 900.99f;
constexpr float kStartBase = 50.0f;
// A map without a start cell must not hang the game: after this many random
// tries the first start cell found by scanning serves, else the world's centre.
constexpr int kStartTries = 100000;
constexpr int kStartLast = 950;
constexpr int kWorldCentre = kWorldSize / 2;

// The castle-start banner: bars open in its last 30 updates, the word slides
// in over its first 40 and out over its last 40.
constexpr int kBarsOpen = 30;
constexpr int kWordIn = 40;
constexpr int kWordOut = 80;
constexpr float kBannerSpeed = 32.0f;
constexpr float kBarSpeed = 64.0f;

int StartCoordinate() {
  // Extended precision, as the start cells were always drawn.
  const double u = vorn::NextRandom();
  return bb::Floor(u * static_cast<double>(kStartSpan) + static_cast<double>(kStartBase));
}

struct Cell {
  int x, y;
};

Cell ScanForStart(c_MyGame& game) {
  for (int y = kStartFirst; y <= kStartLast; ++y) {
    for (int x = kStartFirst; x <= kStartLast; ++x) {
      const int site = game.p_isAt(x, y, kLayerSite);
      if (site == kSitePath2 || site == kSitePath) return {x, y};
    }
  }
  return {kWorldCentre, kWorldCentre};
}

Cell FindStart(c_MyGame& game) {
  for (int tries = 0; tries < kStartTries; ++tries) {
    const int x = StartCoordinate();
    const int y = StartCoordinate();
    const int site = game.p_isAt(x, y, kLayerSite);
    if (site == kSitePath2 || site == kSitePath) return {x, y};
  }
  return ScanForStart(game);
}

void DrawFightBanner() {
  float& timer = Plr(kPlrBannerTimer);
  timer -= 1;
  const float t = timer;
  const float w = static_cast<float>(bb_vorn_jscrw);
  const float halfH = static_cast<float>(bb_vorn_jscrh / 2);
  const float bars = t < kBarsOpen ? -static_cast<float>(bb::Trunc(t - kBarsOpen)) * kBarSpeed : 0;
  bb_vorn_SetCol(0, 0, 0, 1);
  bb_vorn_Rect(-256, -256, (w + 512) - bars, halfH + 256);
  bb_vorn_Rect(bars - 256, halfH, w + 512, halfH + 256);

  const int word = t < kWordIn ? bb::Trunc(t - kWordIn) : std::max(0, bb::Trunc(t - kWordOut));
  bb_vorn_SetCol(255, 255, 255, 1);
  if (bb_vorn_VORN_Font == 0) return;
  bb_vorn_Text(static_cast<float>(bb_vorn_jscrw / 2) + static_cast<float>(word) * kBannerSpeed,
               halfH, "FIGHT", 1, 1);
}

}  // namespace

int c_MyGame::p_GotoGame() {
  // The grid stays: castles visited in earlier runs stay shut until their time.
  bb_vorn_FlushGame(0, 1, 1);
  Plr(kPlrLives) = kStartLives;
  Plr(kPlrFacing) = 1;
  const Cell start = FindStart(*this);
  Plr(kPlrCellX) = static_cast<float>(start.x);
  Plr(kPlrCellY) = static_cast<float>(start.y);
  hero::AimCameraAtHero(true);
  bb_vorn_PlayTune("Homeward", 1);
  bb_vorn_VORN_GameMode = kModePlaying;
  return 0;
}

int c_MyGame::p_Game() {
  // Entering a castle runs its first step in the same update.
  if (Plr(kPlrPlace) == hero::kPlaceWorld) p_Overworld();
  if (Plr(kPlrPlace) == hero::kPlaceCastle) p_Castle();

  if (Plr(kPlrLives) < 0 && bb_vorn_VORN_EndofGame == 0) {
    bb_vorn_StopTune();
    bb_vorn_EndGame(0);
    bb_vorn_PlaySFX(kDeathSound);
  }

  float& hurt = Plr(kPlrHurtTimer);
  hurt -= 1;
  if (hurt < 1) hurt = 0;

  if (Plr(kPlrBannerTimer) > 0) DrawFightBanner();
  bb_vorn_ShowScores(1, 1, 0, 0, 0, 0);
  return 0;
}
