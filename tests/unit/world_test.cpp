/*
 * Checks the world helpers against fixed results: the seeded random sequence and its range, one
 * generator step, the turn direction between angles, the free-slot search, the grid reset and
 * FlushGame.
 */
#include "host_fixture.h"
#include "random.h"

using WorldTest = HostFixture;

TEST_F(WorldTest, SeedingRepeatsTheSequence) {
  bb_vorn_SeedRnd(5);
  const int a = bb_vorn_Rand(0, 9), b = bb_vorn_Rand(0, 9);
  bb_vorn_SeedRnd(5);
  EXPECT_EQ(bb_vorn_Rand(0, 9), a);
  EXPECT_EQ(bb_vorn_Rand(0, 9), b);
  EXPECT_EQ(bb_vorn_VORN_Seed, 5);
  bb_vorn_SeedRnd(6);
  std::vector<int> other, first;
  for (int i = 0; i < 8; ++i) other.push_back(bb_vorn_Rand(0, 1000));
  bb_vorn_SeedRnd(5);
  for (int i = 0; i < 8; ++i) first.push_back(bb_vorn_Rand(0, 1000));
  EXPECT_NE(first, other);
}

TEST_F(WorldTest, RandCoversItsRangeInclusively) {
  bb_vorn_SeedRnd(1);
  int lo = 100, hi = -100;
  for (int i = 0; i < 5000; ++i) {
    const int v = bb_vorn_Rand(0, 7);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 7);
}

TEST_F(WorldTest, TheGeneratorStepIsTheSharedLinearCongruence) {
  // From state 0, one step must leave exactly 1013904223. The float returned is the top 24 bits of
  // that state divided by 2^24.
  bb_random_Seed = 0;
  const float u = vorn::NextRandom();
  EXPECT_EQ(static_cast<uint32_t>(bb_random_Seed), 1013904223u);
  EXPECT_FLOAT_EQ(u, static_cast<float>(1013904223u >> 8) / 16777216.0f);
}

TEST_F(WorldTest, WhichWayTakesTheShortTurn) {
  const struct {
    float from, to;
    int step;
  } cases[] = {{350, 10, 20}, {10, 350, -20}, {0, 180, -180}, {0, 179, 179}, {-90, 90, -180}};
  for (const auto& c : cases) {
    EXPECT_EQ(bb_vorn_WhichWayDoIGo(c.from, c.to, 0, 359), c.step) << c.from << "->" << c.to;
  }
}

TEST_F(WorldTest, FreeObjFindsTheFirstFreeSlotAndNeverReadsPastTheTable) {
  // Marks slots 0 to 4 as taken through the first field of each block. With slot 5 the first free
  // one, the call answers 50. A negative or 3 first argument gets -1, and so does a full table.
  for (int s = 0; s < 5; ++s) bb_vorn_obj[static_cast<size_t>(s) * kObjStride] = 1;
  EXPECT_EQ(bb_vorn_FreeObj(100, 10), 50);
  EXPECT_EQ(bb_vorn_FreeObj(-1, 10), -1);
  EXPECT_EQ(bb_vorn_FreeObj(3, 10), -1);
  std::fill(bb_vorn_obj.begin(), bb_vorn_obj.end(), 1.0f);
  EXPECT_EQ(bb_vorn_FreeObj(5000, 10), -1);
}

TEST_F(WorldTest, TheGridResetLeavesTheTailOfRow976) {
  std::fill(bb_vorn_grid.begin(), bb_vorn_grid.end(), 7.0f);
  bb_vorn_ResetGrid();
  const auto at = [](int x, int y) { return bb_vorn_grid[static_cast<size_t>((x + y * 1024) * 5)]; };
  // The reset clears row 976 only up to cell 575, and it leaves later rows alone.
  EXPECT_EQ(at(575, 976), 0);
  EXPECT_EQ(at(576, 976), 7);
  EXPECT_EQ(at(10, 1000), 7);
}

TEST_F(WorldTest, FlushGameKeepsTheGridWhenAsked) {
  bb_vorn_grid[0] = 3;
  bb_vorn_plr[kPlrScore] = 40;
  bb_vorn_obj[kObjKind] = 50;
  bb_vorn_part[kPartKind] = 1;
  bb_vorn_VORN_EndofGame = 5;
  bb_vorn_VORN_EndReason = 2;
  bb_vorn_FlushGame(0, 1, 1);
  EXPECT_EQ(bb_vorn_grid[0], 3);
  EXPECT_EQ(bb_vorn_plr[kPlrScore], 0);
  EXPECT_EQ(bb_vorn_obj[kObjKind], 0);
  EXPECT_EQ(bb_vorn_part[kPartKind], 0);
  EXPECT_EQ(bb_vorn_VORN_EndofGame, 0);
  EXPECT_EQ(bb_vorn_VORN_EndReason, 0);
}
