// The game in a real window under X: started from the title menu with keys
// sent by xdotool, then screenshots of the overworld and of a castle fight,
// checked for the pixels of the hero, the ground and the enemies.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "app.h"
#include "brondel.h"
#include "files.h"
#include "glfw_host.h"
#include "windowed_game.h"
#include "sheet.h"
#include "sheet_frames.h"
#include "vorn.h"

namespace {

using windowed::kHeight;
using windowed::kWidth;
using windowed::Plr;
using windowed::WindowedGame;

// Device pixels per virtual pixel at 640 x 480.
constexpr float kScale = 0.8f;
// Blending and rounding differ a little between drivers.
constexpr int kTolerance = 3;

float* Obj(int s) { return bb_vorn_obj.data() + static_cast<size_t>(s) * kObjStride; }

struct Rgb {
  int r, g, b;
  bool Near(const Rgb& o) const {
    return std::abs(r - o.r) <= kTolerance && std::abs(g - o.g) <= kTolerance &&
           std::abs(b - o.b) <= kTolerance;
  }
  bool operator<(const Rgb& o) const { return r != o.r ? r < o.r : g != o.g ? g < o.g : b < o.b; }
};

Rgb PixelOf(const glfwhost::Screenshot& shot, int x, int y) {
  const uint32_t p = shot.At(x, y);
  return {static_cast<int>(p & 0xFF), static_cast<int>(p >> 8 & 0xFF),
          static_cast<int>(p >> 16 & 0xFF)};
}

// The opaque colours of one frame of a sheet, optionally seen at half alpha
// over a background colour.
std::set<Rgb> FrameColours(const char* file, const sheet::Layout& layout, int frame,
                           float alpha = 1, Rgb under = {0, 0, 0}) {
  std::set<Rgb> colours;
  const auto png = sys::ReadPng(sys::DataPath(file));
  if (!png) return colours;
  const int fx = frame % layout.columns * layout.frameWidth;
  const int fy = frame / layout.columns * layout.frameHeight;
  for (int y = fy; y < fy + layout.frameHeight; ++y) {
    for (int x = fx; x < fx + layout.frameWidth; ++x) {
      const uint8_t* p = &png->rgba[(static_cast<size_t>(y) * png->width + x) * 4];
      if (p[3] != 255) continue;
      const auto mix = [&](int c, int u) { return static_cast<int>(c * alpha + u * (1 - alpha)); };
      colours.insert({mix(p[0], under.r), mix(p[1], under.g), mix(p[2], under.b)});
    }
  }
  return colours;
}

// Every opaque colour of a whole sheet.
std::set<Rgb> SheetColours(const char* file) {
  std::set<Rgb> colours;
  const auto png = sys::ReadPng(sys::DataPath(file));
  if (!png) return colours;
  for (size_t i = 0; i + 3 < png->rgba.size(); i += 4) {
    if (png->rgba[i + 3] == 255) colours.insert({png->rgba[i], png->rgba[i + 1], png->rgba[i + 2]});
  }
  return colours;
}

// The colours of `mine` that nothing of `theirs` could be mistaken for.
std::set<Rgb> Without(const std::set<Rgb>& mine, const std::set<Rgb>& theirs) {
  std::set<Rgb> kept;
  for (const Rgb& c : mine) {
    bool shared = false;
    for (const Rgb& o : theirs) shared = shared || c.Near(o);
    if (!shared) kept.insert(c);
  }
  return kept;
}

// How many pixels of the box around virtual (vx, vy) show one of the colours.
int Matching(const glfwhost::Screenshot& shot, float vx, float vy, float halfSide,
             const std::set<Rgb>& colours) {
  int found = 0;
  const int x0 = static_cast<int>((vx - halfSide) * kScale);
  const int x1 = static_cast<int>((vx + halfSide) * kScale);
  const int y0 = static_cast<int>((vy - halfSide) * kScale);
  const int y1 = static_cast<int>((vy + halfSide) * kScale);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const Rgb pixel = PixelOf(shot, x, y);
      for (const Rgb& c : colours) {
        if (!pixel.Near(c)) continue;
        ++found;
        break;
      }
    }
  }
  return found;
}

void ExpectHeroOnTheGround(const glfwhost::Screenshot& shot) {
  const float heroX = Plr(kPlrPixelX) - bb_vorn_scrx;
  const float heroY = Plr(kPlrPixelY) - bb_vorn_scry;
  // Only colours the world's tiles do not have count for the hero; an object
  // in the row below may hide its lower half.
  const auto hero = Without(FrameColours("511/gfx.png", sheet::kGfxLayout, sheet::kHeroStand),
                            SheetColours("511/tiles.png"));
  ASSERT_FALSE(hero.empty());
  EXPECT_GT(Matching(shot, heroX, heroY, 30, hero), 40);

  // The ground of the world around it, whatever its kind.
  std::set<Rgb> ground;
  for (int frame = sheet::kDeepWater; frame <= sheet::kHighGround; ++frame) {
    const auto colours = FrameColours("511/tiles.png", sheet::kTilesLayout, frame);
    ground.insert(colours.begin(), colours.end());
  }
  EXPECT_GT(Matching(shot, 400, 300, 300, ground), kWidth * kHeight / 4);
}

void ExpectAFight(const glfwhost::Screenshot& shot) {
  // The floor lies at half alpha over the castle's colour.
  const float* style = bb_vorn_VORN_DrawStyle.data();
  const Rgb clear{static_cast<int>(style[kStyleClearRed]),
                  static_cast<int>(style[kStyleClearGreen]),
                  static_cast<int>(style[kStyleClearBlue])};
  std::set<Rgb> floor;
  for (int frame :
       {sheet::kArenaTopLeft, sheet::kArenaTop, sheet::kArenaTopRight, sheet::kArenaLeft,
        sheet::kArenaFloor, sheet::kArenaRight, sheet::kArenaBottomLeft, sheet::kArenaBottom,
        sheet::kArenaGate, sheet::kArenaBottomRight}) {
    const auto colours = FrameColours("511/tiles2.png", sheet::kTiles2Layout, frame, 0.5f, clear);
    floor.insert(colours.begin(), colours.end());
  }
  EXPECT_GT(Matching(shot, 400, 300, 300, floor), kWidth * kHeight / 4);

  // The arena's first cell centre lies at (48, 56) on an 800 x 600 screen.
  const float heroX = Plr(kPlrCastlePixelX) + 48;
  const float heroY = Plr(kPlrCastlePixelY) + 56;
  const auto hero =
      Without(FrameColours("511/gfx.png", sheet::kGfxLayout, sheet::kHeroStand), floor);
  ASSERT_FALSE(hero.empty());
  EXPECT_GT(Matching(shot, heroX, heroY, 30, hero), 100);

  // Enemies, told from the floor and from their health bars.
  std::set<Rgb> enemy;
  for (int frame = 0; frame < sheet::kEnemyAnimFrames; ++frame) {
    const auto colours = FrameColours("511/nme.png", sheet::kNmeLayout, frame);
    enemy.insert(colours.begin(), colours.end());
  }
  std::set<Rgb> notEnemy = floor;
  notEnemy.insert({{0, 0, 0}, {0, 255, 0}});
  enemy = Without(enemy, notEnemy);
  ASSERT_FALSE(enemy.empty());
  int enemiesSeen = 0;
  for (int s = 0; s <= 50; ++s) {
    if (Obj(s)[kObjKind] < 1 || Obj(s)[kObjKind] >= kObjShot) continue;
    enemiesSeen += Matching(shot, Obj(s)[kObjScreenX], Obj(s)[kObjScreenY], 30, enemy) > 50;
  }
  EXPECT_GE(enemiesSeen, 1);
}

TEST(GameScreens, ARunShowsTheHeroOnTheWorldAndInACastleFight) {
  WindowedGame game;
  ASSERT_TRUE(game.Open()) << "no window: run under xvfb-run";
  ASSERT_TRUE(windowed::StartEasyRun(game));
  {
    SCOPED_TRACE("overworld");
    ExpectHeroOnTheGround(game.Shoot());
  }
  ASSERT_TRUE(windowed::WalkIntoACastle(game));
  SCOPED_TRACE("castle");
  ExpectAFight(game.Shoot());
}

}  // namespace
