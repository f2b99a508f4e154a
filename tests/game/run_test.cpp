// A run from the title menu: the start, walking the overworld and its edges,
// and entering a castle.
#include <cmath>
#include <utility>
#include <vector>

#include "run_fixture.h"

namespace {

using run::Obj;
using run::Plr;
using RunStartTest = run::RunTest;

// The hero's position in cells: the whole cell plus the offset within it.
float HeroX() { return Plr(kPlrCellX) + Plr(kPlrOffX); }
float HeroY() { return Plr(kPlrCellY) + Plr(kPlrOffY); }

TEST_F(RunStartTest, ARunStartsOnAPathCellWithThreeLivesAndTheOverworldTune) {
  game.FinishLoading();
  // Enter opens the type list on Normal and Up moves to type 1; the log is cleared before the
  // choosing Enter so only the start's own music call is counted.
  game.Press(run::kEnter);
  game.Press(run::kUp);
  game.host().ClearAudioLog();
  game.Press(run::kEnter);
  EXPECT_EQ(bb_vorn_VORN_GameType, 1);
  EXPECT_EQ(bb_vorn_VORN_GameMode, kModePlaying);
  EXPECT_EQ(Plr(kPlrLives), 3);
  const int x = static_cast<int>(Plr(kPlrCellX));
  const int y = static_cast<int>(Plr(kPlrCellY));
  EXPECT_GE(x, 50);
  EXPECT_LE(x, 950);
  EXPECT_GE(y, 50);
  EXPECT_LE(y, 950);
  const float site = run::Grid(x, y, kLayerSite);
  EXPECT_TRUE(site == kSitePath2 || site == kSitePath) << site;
  EXPECT_EQ(bb_vorn_VORN_LastTune, String("Homeward"));
  EXPECT_EQ(probe::MusicCalls(game.host(), "music"), 1);
  EXPECT_EQ(bb_vorn_VORN_MusicPlaying, 1);
  // The aim follows the hero at 63 units a cell, less 400.
  EXPECT_FLOAT_EQ(bb_vorn_aimx, HeroX() * 63 - 400);
  EXPECT_EQ(Plr(kPlrPlace), 0);
}

// After the three ramp updates each update moves exactly 0.05, a twentieth of a cell; once
// released and settled, five more updates leave the hero still, with facing 1 and walk animation
// 0.
TEST_F(RunStartTest, TheHeroWalksATwentiethOfACellPerUpdateAtFullStick) {
  StartRun();
  const float y = HeroY();
  game.Hold(run::kRight);
  game.Step(3);  // the keyboard stick ramps up over three updates
  for (int i = 0; i < 20; ++i) {
    const float before = HeroX();
    game.Step();
    ASSERT_NEAR(HeroX() - before, 0.05f, 1e-4) << i;
  }
  game.Release(run::kRight);
  game.Step(10);  // the mixed keyboard and pad stick settles over seven updates
  const float stopped = HeroX();
  game.Step(5);
  EXPECT_EQ(HeroX(), stopped);
  EXPECT_EQ(HeroY(), y);
  EXPECT_EQ(Plr(kPlrFacing), 1);
  EXPECT_EQ(Plr(kPlrWalkAnim), 0);
}

TEST_F(RunStartTest, TheWorldEdgeStopsTheHeroButNotTheOtherAxis) {
  StartRun();
  // Starting one cell in from each side, 60 updates could carry the hero 3 cells, yet it stops
  // within 0.05 of 0.5 or 1022.5, while Up still carries it more than two cells from 500.
  const struct {
    float cellX;
    int key;
  } edges[] = {{1, run::kLeft}, {1022, run::kRight}};
  for (const auto& edge : edges) {
    Plr(kPlrCellX) = edge.cellX;
    Plr(kPlrCellY) = 500;
    Plr(kPlrOffX) = Plr(kPlrOffY) = 0;
    game.Hold(edge.key);
    game.Hold(run::kUp);
    game.Step(60);
    game.Release(edge.key);
    game.Release(run::kUp);
    if (edge.key == run::kLeft) {
      EXPECT_GE(HeroX(), 0.45f);
      EXPECT_LT(HeroX(), 0.5f);
    } else {
      EXPECT_LE(HeroX(), 1022.55f);
      EXPECT_GT(HeroX(), 1022.5f);
    }
    EXPECT_LT(HeroY(), 498);  // still walked up the edge
    // Ten updates let the stick settle so the next edge starts from rest.
    game.Step(10);
  }
}

TEST_F(RunStartTest, WalkingOntoAnOpenCastleStartsTheFight) {
  StartRun();
  const run::Cell castle = BesideACastle();
  game.host().ClearAudioLog();
  WalkIn();
  EXPECT_EQ(run::Grid(castle.x, castle.y, kLayerCastleCounter), 99);
  EXPECT_EQ(bb_vorn_VORN_LastTune, String("Intense"));
  EXPECT_EQ(probe::MusicCalls(game.host(), "music"), 1);
  // The entering update already ran the first castle step.
  EXPECT_EQ(Plr(kPlrBannerTimer), 119);

  const float level = Plr(kPlrCastleLevel);
  EXPECT_GE(level, 1);
  EXPECT_LE(level, 3);
  // Level 1 gives 3 enemies and levels 2 and 3 give 4, since 3 * 0.5 + 3 = 4.5 truncates to 4.
  const int wave = static_cast<int>(level * 0.5f + 3);
  for (int s = 0; s <= 50; ++s) {
    // Easy with a level of 3 or less allows only the first kind.
    EXPECT_EQ(Obj(s)[kObjKind], s < wave ? 1 : 0) << s;
  }
  EXPECT_EQ(Plr(kPlrCastleCellX), 6);
  EXPECT_EQ(Plr(kPlrCastleCellY), 7);

  // Positions are taken right after entry; through 110 of the banner's updates no enemy moves, and
  // only after 130, with the timer at zero, does any move.
  float x[51], y[51];
  for (int s = 0; s < wave; ++s) {
    x[s] = Obj(s)[kObjX];
    y[s] = Obj(s)[kObjY];
  }
  game.Step(50);  // the word stands in the middle
  EXPECT_NE(probe::Text(probe::Committed()).find("FIGHT"), std::string::npos);
  game.Step(60);
  for (int s = 0; s < wave; ++s) {
    EXPECT_EQ(Obj(s)[kObjX], x[s]) << s;
    EXPECT_EQ(Obj(s)[kObjY], y[s]) << s;
  }
  game.Step(20);
  EXPECT_EQ(Plr(kPlrBannerTimer), 0);
  EXPECT_EQ(probe::Text(probe::Committed()).find("FIGHT"), std::string::npos);
  bool moved = false;
  for (int s = 0; s < wave; ++s) moved |= Obj(s)[kObjX] != x[s] || Obj(s)[kObjY] != y[s];
  EXPECT_TRUE(moved);
}

TEST_F(RunStartTest, AVisitedCastleStaysShutAndCountersCarryIntoTheNextRun) {
  StartRun();
  const run::Cell castle = BesideACastle();
  WalkIn();
  // Out again at once: the next entry is blocked by the counter.
  for (int s = 0; s <= 100; ++s) Obj(s)[kObjKind] = 0;
  // With every slot emptied the fight ends, and 125 updates bring the hero back out to the
  // overworld.
  game.Step(125);
  ASSERT_EQ(Plr(kPlrPlace), 0);
  // Standing on the castle cell itself does not enter it, since its counter is above zero.
  Plr(kPlrCellX) = static_cast<float>(castle.x);
  Plr(kPlrOffX) = Plr(kPlrOffY) = 0;
  game.Step(10);
  EXPECT_EQ(Plr(kPlrPlace), 0);

  // A new run keeps the grid, so the counter is still 99: the start neither resets nor counts it
  // down.
  bb_vorn_VORN_GameMode = kModeStart;
  game.Step();
  EXPECT_EQ(run::Grid(castle.x, castle.y, kLayerCastleCounter), 99);
}

// Entering counts down only listed cells; the outcome must be the whole-grid
// sweep's for every cell, including cells whose site changed after loading.
TEST_F(RunStartTest, AnEntryCountsDownEveryShutCellAsASweepWould) {
  StartRun();
  c_MyGame& world = *bb_Brondel_Game();
  int shut = 0;
  // The first 40 castle cells in grid order get counters 1, 2, 3, 1, and so on, so some reopen
  // after this entry and some stay shut.
  for (int cell = 0; cell < kWorldSize * kWorldSize && shut < 40; ++cell) {
    if (run::Grid(cell % kWorldSize, cell / kWorldSize, kLayerSite) != kSiteCastle) continue;
    world.p_isPut(cell % kWorldSize, cell / kWorldSize, kLayerCastleCounter, 1 + shut % 3);
    ++shut;
  }
  ASSERT_EQ(shut, 40);
  world.p_isPut(3, 3, kLayerSite, kSiteCastle);  // a new castle, shut
  world.p_isPut(3, 3, kLayerCastleCounter, 5);
  // The expected sweep lowers every positive counter whatever the cell's site, so this plain cell
  // goes from 2 to 1 and the new castle from 5 to 4.
  world.p_isPut(7, 1000, kLayerCastleCounter, 2);  // a counter on a plain cell
  const run::Cell castle = BesideACastle();
  // Built before entering, from the grid as it stands; zero counters stay zero, and only the
  // entered castle becomes 99.
  std::vector<float> expected(bb_vorn_grid.size() / kGridLayers);
  for (size_t cell = 0; cell < expected.size(); ++cell) {
    const float counter = bb_vorn_grid[cell * kGridLayers + kLayerCastleCounter];
    expected[cell] = counter > 0 ? counter - 1 : counter;
  }
  expected[static_cast<size_t>(castle.x + castle.y * kWorldSize)] = 99;
  WalkIn();
  for (size_t cell = 0; cell < expected.size(); ++cell) {
    ASSERT_EQ(bb_vorn_grid[cell * kGridLayers + kLayerCastleCounter], expected[cell]) << cell;
  }
}

TEST_F(RunStartTest, GridReadsAndWritesStayInsideTheWorld) {
  c_MyGame& world = *bb_Brondel_Game();
  world.p_isPut(5, 5, kLayerHeight, 7);
  EXPECT_EQ(world.p_isAt(5, 5, kLayerHeight), 7);
  EXPECT_EQ(run::Grid(5, 5, kLayerHeight), 7);
  const std::vector<float> before(bb_vorn_grid.begin(), bb_vorn_grid.begin() + 100);
  // Each of these lies past an edge of the world; reads give 0, and the writes must leave the grid
  // unchanged, checked on its first 100 floats.
  for (const auto& cell : {std::pair{-1, 5}, {1024, 5}, {5, -1}, {5, 1024}, {-1024, 0}}) {
    EXPECT_EQ(world.p_isAt(cell.first, cell.second, 0), 0);
    world.p_isPut(cell.first, cell.second, 0, 9);
  }
  EXPECT_EQ(std::vector<float>(bb_vorn_grid.begin(), bb_vorn_grid.begin() + 100), before);
  EXPECT_EQ(world.p_isAt(5, 5, 1 << 30), 0);  // no layer reads past the grid
}

TEST_F(RunStartTest, AWorldWithoutStartCellsStillStartsARun) {
  game.FinishLoading();
  // One path cell left, where random draws will hardly ever land.
  for (size_t cell = 0; cell < bb_vorn_grid.size() / kGridLayers; ++cell) {
    bb_vorn_grid[cell * kGridLayers + kLayerSite] = 0;
  }
  // (700, 950) is the only path cell left, so the start must still find it there.
  bb_vorn_grid[(700 + 950 * kWorldSize) * kGridLayers + kLayerSite] = kSitePath;
  bb_vorn_VORN_GameMode = kModeStart;
  game.Update();
  EXPECT_EQ(bb_vorn_VORN_GameMode, kModePlaying);
  EXPECT_EQ(Plr(kPlrCellY), 950);
  EXPECT_EQ(Plr(kPlrCellX), 700);

  // With no path cell at all, the hero is put at (512, 512).
  bb_vorn_grid[(700 + 950 * kWorldSize) * kGridLayers + kLayerSite] = 0;
  bb_vorn_VORN_GameMode = kModeStart;
  game.Update();
  EXPECT_EQ(Plr(kPlrCellX), 512);
  EXPECT_EQ(Plr(kPlrCellY), 512);
}

TEST_F(RunStartTest, TheHeroStandsInFrame0AndSwimsInDeepWater) {
  StartRun();
  const auto heroFrames = [] {
    std::vector<int> frames;
    // Frames of the images drawn in slot 1 of the committed frame; exactly one is expected each
    // update.
    for (const float* e : probe::Images(probe::Committed(), 1)) {
      frames.push_back(static_cast<int>(e[kDrawParam + 3]));
    }
    return frames;
  };
  game.Step();
  EXPECT_EQ(heroFrames(), std::vector<int>{0});
  const int x = static_cast<int>(Plr(kPlrCellX));
  const int y = static_cast<int>(Plr(kPlrCellY));
  // A height of -6 under the hero switches it to the swimming frame 14, and walking left adds 3.
  bb_Brondel_Game()->p_isPut(x, y, kLayerHeight, -6);
  game.Step();
  EXPECT_EQ(heroFrames(), std::vector<int>{14});
  game.Hold(run::kLeft);
  game.Step(2);
  EXPECT_EQ(heroFrames(), std::vector<int>{14 + 3});  // walking left
  game.Release(run::kLeft);
}

}  // namespace
