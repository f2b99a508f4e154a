// A run of the real game on the headless host, started from the title menu
// with keys, and the few places a test needs to reach quickly.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "../unit/play_probe.h"
#include "brondel.h"
#include "driver.h"
#include "vorn.h"

namespace run {

constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kDown = 40;
constexpr int kFire = 90;  // Z

inline float& Plr(int field) { return bb_vorn_plr[static_cast<size_t>(field)]; }
inline float* Obj(int s) { return bb_vorn_obj.data() + static_cast<size_t>(s) * kObjStride; }
inline float Grid(int x, int y, int layer) {
  return bb_vorn_grid[static_cast<size_t>((x + y * kWorldSize) * kGridLayers + layer)];
}

struct Cell {
  int x, y;
};

// The first open castle, scanning from (50, 50), with ground to walk in from the left.
inline std::optional<Cell> FindOpenCastle() {
  for (int y = 50; y < 970; ++y) {
    for (int x = 50; x < 970; ++x) {
      if (Grid(x, y, kLayerSite) == kSiteCastle && Grid(x, y, kLayerCastleCounter) == 0 &&
          Grid(x - 1, y, kLayerSite) != kSiteCastle) {
        return Cell{x, y};
      }
    }
  }
  return std::nullopt;
}

class RunTest : public ::testing::Test {
 protected:
  // Boots, loads, and picks "Start Game" and then the game type from the
  // title menu as a player would (the type list starts on "Normal").
  void StartRun(int type = 1) {
    game.FinishLoading();
    game.Press(kEnter);
    const int moves = type - 2;
    for (int i = 0; i < -moves; ++i) game.Press(kUp);
    for (int i = 0; i < moves; ++i) game.Press(kDown);
    game.Press(kEnter);
    ASSERT_EQ(bb_vorn_VORN_GameMode, kModePlaying);
    ASSERT_EQ(bb_vorn_VORN_GameType, type);
  }

  // Puts the hero one cell left of an open castle; walking right enters it.
  Cell BesideACastle() {
    const std::optional<Cell> castle = FindOpenCastle();
    if (!castle) ADD_FAILURE() << "the world holds no open castle";
    const Cell c = castle.value_or(Cell{512, 512});
    Plr(kPlrCellX) = static_cast<float>(c.x - 1);
    Plr(kPlrCellY) = static_cast<float>(c.y);
    Plr(kPlrOffX) = Plr(kPlrOffY) = 0;
    return c;
  }

  // Walks right until the hero is in the castle (at most five seconds).
  void WalkIn() {
    game.Hold(kRight);
    for (int i = 0; i < 300 && Plr(kPlrPlace) != 1; ++i) game.Step();
    game.Release(kRight);
    ASSERT_EQ(Plr(kPlrPlace), 1);
  }

  // Enters a castle and waits out its banner, with the generator seeded.
  void FightReady() {
    StartRun();
    BesideACastle();
    WalkIn();
    bb_vorn_SeedRnd(1);
    game.Step(130);
  }

  // Leaves one enemy of `kind`, standing still at arena cell (x, y).
  float* LoneEnemy(int kind, float hp, float x, float y) {
    for (int s = 0; s <= 100; ++s) Obj(s)[kObjKind] = 0;
    float* o = Obj(0);
    o[kObjKind] = static_cast<float>(kind);
    o[kObjHp] = hp;
    o[kObjX] = x;
    o[kObjY] = y;
    o[kObjSpeed] = 0;
    return o;
  }

  headless::Driver game;
};

}  // namespace run
