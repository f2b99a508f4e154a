// The overworld's ground as it is drawn: each cell's frames follow from the
// cell and its four neighbours alone, never from the game's random numbers.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "run_fixture.h"
#include "sheet_frames.h"
#include "terrain.h"

namespace {

constexpr int kTilesSlot = 5;
constexpr int kLand = 5;
constexpr int kLower = 3;
constexpr int kWater = -8;
constexpr int kShallow = -3;

struct Drawn {
  int frame;
  int degrees;
  bool operator<(const Drawn& o) const { return std::pair(frame, degrees) < std::pair(o.frame, o.degrees); }
};

class TerrainTest : public run::RunTest {
 protected:
  void SetUp() override { StartRun(); }

  // A plus of five cells around (x, y): the middle and its four neighbours,
  // given as (height, site) above, right, below, left.
  void Lay(int x, int y, std::pair<int, int> middle, const std::pair<int, int> (&sides)[4]) {
    constexpr int kDx[] = {0, 1, 0, -1};
    constexpr int kDy[] = {-1, 0, 1, 0};
    Put(x, y, middle);
    for (int s = 0; s < 4; ++s) Put(x + kDx[s], y + kDy[s], sides[s]);
  }

  // The tile frames one cell draws, with their turn.
  std::set<Drawn> DrawCell(int x, int y) {
    const int before = bb_vorn_Sprtup;
    terrain::DrawCell(*bb_Brondel_Game(), x, y, 100, 100);
    std::set<Drawn> drawn;
    const probe::Entries list = probe::Pending();
    for (int i = before; i < list.count; ++i) {
      const float* e = list.At(i);
      if (e[kDrawKind] != kKindImage || e[kDrawParam] != kTilesSlot) continue;
      drawn.insert({static_cast<int>(e[kDrawParam + 3]), static_cast<int>(e[kDrawRot])});
    }
    return drawn;
  }

 private:
  static void Put(int x, int y, std::pair<int, int> cell) {
    bb_Brondel_Game()->p_isPut(x, y, kLayerHeight, cell.first);
    bb_Brondel_Game()->p_isPut(x, y, kLayerSite, cell.second);
  }
};

TEST_F(TerrainTest, RoadsJoinTheirNeighboursAndEdgesFaceTheLowerSide) {
  const std::pair<int, int> land{kLand, kSiteEmpty}, path{kLand, kSitePath}, castle{kLand, kSiteCastle};
  const std::pair<int, int> lower{kLower, kSiteEmpty}, water{kWater, kSiteEmpty}, shallows{kShallow, kSiteEmpty};
  struct Case {
    const char* what;
    std::pair<int, int> middle;
    std::pair<int, int> sides[4];
    std::vector<Drawn> expected;
  };
  const Case cases[] = {
      {"a road running across", path, {land, path, land, path}, {{sheet::kRoadStraight, -90}}},
      {"a road turning from the castle above to the right", path, {castle, path, land, land}, {{sheet::kRoadCorner, 0}}},
      {"a lone path", path, {land, land, land, land}, {{sheet::PathFrame(kSitePath), 0}}},
      {"a bank toward lower ground below and to the left", land, {land, land, lower, lower},
       {{sheet::BankFrame(sheet::kSideBelow), 0}, {sheet::BankFrame(sheet::kSideLeft), 0}}},
      {"in the shadow of the bank above", lower, {land, lower, lower, lower}, {{sheet::kBankShadow, 0}}},
      {"foam toward the land on the right", water, {water, land, water, water}, {{sheet::kShore, -90}}},
      {"deep water thinning toward the shallows below", water, {water, water, shallows, water},
       {{sheet::kShallowsEdge, -180}}},
  };
  const int x = 300, y = 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lay(x, y, c.middle, c.sides);
    const std::set<Drawn> drawn = DrawCell(x, y);
    EXPECT_TRUE(drawn.count({sheet::GroundLook(c.middle.first, x, y), 0}));
    EXPECT_EQ(drawn.size(), c.expected.size() + 1);
    for (const Drawn& d : c.expected) EXPECT_TRUE(drawn.count(d)) << "frame " << d.frame << " at " << d.degrees;
  }
}

TEST_F(TerrainTest, TheGroundVariesByCellAndDrawsNoRandomNumbers) {
  const int seed = bb_vorn_VORN_Seed;
  std::set<int> looks;
  for (int x = 100; x < 120; ++x) {
    bb_Brondel_Game()->p_isPut(x, 100, kLayerHeight, kLand);
    looks.insert(sheet::GroundLook(kLand, x, 100));
    for (const Drawn& d : DrawCell(x, 100)) EXPECT_TRUE(d.frame == sheet::GroundLook(kLand, x, 100) || d.frame >= sheet::kBankFirst);
  }
  EXPECT_EQ(looks.size(), 1u + sheet::kLandAlternates);
  EXPECT_EQ(bb_vorn_VORN_Seed, seed);
}

}  // namespace
