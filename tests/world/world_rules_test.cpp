// The rules a world map must keep for the game to run and to play well. Every
// check but the castle gate's treats x and y alike; the gate faces down the
// screen, toward the next row, as the loading screen stores the rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "world_map.h"

namespace world_test {
namespace {

// The square the start cell of a run is drawn from, until it hits a path.
constexpr int kStartLow = 50;
constexpr int kStartHigh = 950;
constexpr int kMinStartPaths = 1000;
// The start square in blocks, each of which must hold paths of its own.
constexpr int kBlocksAcross = 4;
constexpr int kMinPathsPerBlock = 50;
// Castles on the outer two rings cannot be entered (or drawn).
constexpr int kCastleLow = 2;
constexpr int kCastleHigh = 1021;
constexpr int kMinCastles = 300;
constexpr int kMinCastleGap = 3;
constexpr int kCastleReach = 20;
constexpr int kObjectClearance = 2;
// The ocean that frames the world, in cells from its edge.
constexpr int kOceanFrame = 30;
constexpr int kLowestHeight = -20;
constexpr int kHighestHeight = 30;
// The overworld never draws the outermost ring.
constexpr int kDrawnLow = 1;
constexpr int kDrawnHigh = kSize - 2;

bool IsObject(int site) { return site >= kFirstObject && site <= kLastObject; }
bool IsLowland(int height) { return height >= 0 && height < kHighGround; }
bool Drawn(int x, int y) {
  return x >= kDrawnLow && y >= kDrawnLow && x <= kDrawnHigh && y <= kDrawnHigh;
}

// The cells that break a rule, for the failure message: how many, and the first few.
class Faults {
 public:
  void AddIf(bool broken, Cell c) {
    if (broken) cells_.push_back(c);
  }
  bool None() const { return cells_.empty(); }
  friend std::ostream& operator<<(std::ostream& out, const Faults& faults) {
    out << faults.cells_.size() << " cells:";
    for (size_t i = 0; i < faults.cells_.size() && i < kShown; ++i)
      out << " (" << faults.cells_[i].x << "," << faults.cells_[i].y << ")";
    return out;
  }

 private:
  static constexpr size_t kShown = 8;
  std::vector<Cell> cells_;
};

// The cells of the square low..high (both ways) for which broken(cell) holds.
template <typename Broken>
Faults ScanSquare(int low, int high, Broken broken) {
  Faults faults;
  for (int y = low; y <= high; ++y)
    for (int x = low; x <= high; ++x) faults.AddIf(broken(Cell{x, y}), {x, y});
  return faults;
}

template <typename Broken>
Faults ScanCells(const std::vector<Cell>& cells, Broken broken) {
  Faults faults;
  for (Cell c : cells) faults.AddIf(broken(c), c);
  return faults;
}

// Does a cell within `reach` (both ways) of c, other than c, hold a site for
// which is_site(site) holds?
template <typename IsSite>
bool SiteWithin(const WorldMap& world, Cell c, int reach, IsSite is_site) {
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx)
      if ((dx || dy) && is_site(world.Site(c.x + dx, c.y + dy))) return true;
  return false;
}

bool IsCastle(int site) { return site == kCastle; }
bool IsPathOrCastle(int site) { return site == kPath || site == kCastle; }
bool IsNeitherPathNorEmpty(int site) { return site != kPath && site != 0; }

TEST(WorldRules, SitesAndHeightsTakeOnlyKnownValues) {
  const WorldMap& world = LoadedWorld();
  const Faults sites = ScanSquare(0, kSize - 1, [&world](Cell c) {
    const int site = world.Site(c.x, c.y);
    return site != 0 && site != kCastle && site != kPath && !IsObject(site);
  });
  const Faults heights = ScanSquare(0, kSize - 1, [&world](Cell c) {
    const int height = world.Height(c.x, c.y);
    return height < kLowestHeight || height > kHighestHeight;
  });
  EXPECT_TRUE(sites.None()) << "unknown sites at " << sites;
  EXPECT_TRUE(heights.None()) << "heights out of range at " << heights;
}

TEST(WorldRules, CastlesStandWhereTheyCanBeEntered) {
  const std::vector<Cell> castles = LoadedWorld().CellsWithSite(kCastle);
  EXPECT_GE(static_cast<int>(castles.size()), kMinCastles);
  const Faults outside = ScanCells(castles, [](Cell c) {
    return c.x < kCastleLow || c.x > kCastleHigh || c.y < kCastleLow || c.y > kCastleHigh;
  });
  EXPECT_TRUE(outside.None()) << outside;
}

TEST(WorldRules, PathsCoverTheWholeStartSquare) {
  constexpr int kBlock = (kStartHigh - kStartLow + kBlocksAcross) / kBlocksAcross;
  int in_square = 0;
  std::vector<int> per_block(kBlocksAcross * kBlocksAcross, 0);
  for (Cell c : LoadedWorld().CellsWithSite(kPath)) {
    if (c.x < kStartLow || c.x > kStartHigh || c.y < kStartLow || c.y > kStartHigh) continue;
    ++in_square;
    ++per_block[(c.y - kStartLow) / kBlock * kBlocksAcross + (c.x - kStartLow) / kBlock];
  }
  EXPECT_GE(in_square, kMinStartPaths);
  for (int b = 0; b < kBlocksAcross * kBlocksAcross; ++b) {
    EXPECT_GE(per_block[b], kMinPathsPerBlock)
        << "block column " << b % kBlocksAcross << ", row " << b / kBlocksAcross;
  }
}

// A castle's gate is at the foot of its picture: its road comes up from the
// cell below, and no road runs along its walls or behind it.
bool PathAtGateOnly(const WorldMap& world, Cell c) {
  return world.Site(c.x, c.y + 1) == kPath && world.Site(c.x - 1, c.y) != kPath &&
         world.Site(c.x + 1, c.y) != kPath && world.Site(c.x, c.y - 1) != kPath;
}

TEST(WorldRules, CastlesStandApartAndClearWithARoadAtTheirGate) {
  const WorldMap& world = LoadedWorld();
  const std::vector<Cell> castles = world.CellsWithSite(kCastle);
  const Faults crowded = ScanCells(
      castles, [&world](Cell c) { return SiteWithin(world, c, kMinCastleGap - 1, IsCastle); });
  const Faults cluttered = ScanCells(
      castles, [&world](Cell c) { return SiteWithin(world, c, 1, IsNeitherPathNorEmpty); });
  const Faults off_gate = ScanCells(castles, [&world](Cell c) { return !PathAtGateOnly(world, c); });
  const Faults off_land =
      ScanCells(castles, [&world](Cell c) { return !IsLowland(world.Height(c.x, c.y)); });
  EXPECT_TRUE(crowded.None()) << "castles too close at " << crowded;
  EXPECT_TRUE(cluttered.None()) << "sites beside castles at " << cluttered;
  EXPECT_TRUE(off_gate.None()) << "castles whose road misses the gate at " << off_gate;
  EXPECT_TRUE(off_land.None()) << "castles off the lowland at " << off_land;
}

bool CastleNear(const WorldMap& world, Cell c) {
  for (int dy = -kCastleReach; dy <= kCastleReach; ++dy)
    for (int dx = -kCastleReach; dx <= kCastleReach; ++dx)
      if (dx * dx + dy * dy <= kCastleReach * kCastleReach &&
          world.Site(c.x + dx, c.y + dy) == kCastle)
        return true;
  return false;
}

TEST(WorldRules, EveryPathCellHasACastleNear) {
  const WorldMap& world = LoadedWorld();
  const Faults lonely =
      ScanCells(world.CellsWithSite(kPath), [&world](Cell c) { return !CastleNear(world, c); });
  EXPECT_TRUE(lonely.None()) << "no castle near the paths at " << lonely;
}

TEST(WorldRules, PathsRunOnLowland) {
  const WorldMap& world = LoadedWorld();
  const Faults off_land = ScanCells(
      world.CellsWithSite(kPath), [&world](Cell c) { return !IsLowland(world.Height(c.x, c.y)); });
  EXPECT_TRUE(off_land.None()) << off_land;
}

// The castles on the paths and castles joined to c by side steps.
int CastlesOnNetwork(const WorldMap& world, Cell start, std::vector<bool>& seen) {
  std::vector<Cell> network{start};
  seen[start.y * kSize + start.x] = true;
  int castles = 0;
  for (size_t i = 0; i < network.size(); ++i) {
    const Cell c = network[i];
    castles += world.Site(c.x, c.y) == kCastle;
    for (Cell side :
         {Cell{c.x + 1, c.y}, Cell{c.x - 1, c.y}, Cell{c.x, c.y + 1}, Cell{c.x, c.y - 1}}) {
      if (!IsPathOrCastle(world.Site(side.x, side.y)) || seen[side.y * kSize + side.x]) continue;
      seen[side.y * kSize + side.x] = true;
      network.push_back(side);
    }
  }
  return castles;
}

TEST(WorldRules, PathNetworksLinkCastles) {
  const WorldMap& world = LoadedWorld();
  std::vector<bool> seen(static_cast<size_t>(kSize) * kSize, false);
  const Faults dead_ends = ScanCells(world.CellsWithSite(kPath), [&](Cell c) {
    return !seen[c.y * kSize + c.x] && CastlesOnNetwork(world, c, seen) < 2;
  });
  EXPECT_TRUE(dead_ends.None()) << "paths reaching fewer than two castles, through " << dead_ends;
}

TEST(WorldRules, ObjectsKeepClearOfPathsAndCastles) {
  const WorldMap& world = LoadedWorld();
  const Faults crowding = ScanSquare(0, kSize - 1, [&world](Cell c) {
    return IsObject(world.Site(c.x, c.y)) && SiteWithin(world, c, kObjectClearance, IsPathOrCastle);
  });
  const Faults afloat = ScanSquare(0, kSize - 1, [&world](Cell c) {
    return IsObject(world.Site(c.x, c.y)) && world.Height(c.x, c.y) < 0;
  });
  EXPECT_TRUE(crowding.None()) << "objects beside paths or castles at " << crowding;
  EXPECT_TRUE(afloat.None()) << "objects in the water at " << afloat;
}

bool TouchesLand(const WorldMap& world, Cell c) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (Drawn(c.x + dx, c.y + dy) && world.Height(c.x + dx, c.y + dy) >= 0) return true;
  return false;
}

TEST(WorldRules, DeepWaterIsFringedByShallows) {
  const WorldMap& world = LoadedWorld();
  const Faults ashore = ScanSquare(kDrawnLow, kDrawnHigh, [&world](Cell c) {
    return world.Height(c.x, c.y) <= kDeepTop && TouchesLand(world, c);
  });
  EXPECT_TRUE(ashore.None()) << "deep water beside land at " << ashore;
}

TEST(WorldRules, AnOceanFramesTheWorld) {
  const WorldMap& world = LoadedWorld();
  const Faults shallow = ScanSquare(kDrawnLow, kDrawnHigh, [&world](Cell c) {
    const int edge = std::min({c.x, c.y, kSize - 1 - c.x, kSize - 1 - c.y});
    return edge <= kOceanFrame && world.Height(c.x, c.y) > kDeepTop;
  });
  EXPECT_TRUE(shallow.None()) << "no deep water near the edge at " << shallow;
}

// A lone cell of its own height would draw as a speck ringed by edge lines.
TEST(WorldRules, HeightsFormTerracesWithoutSpecks) {
  const WorldMap& world = LoadedWorld();
  const Faults specks = ScanSquare(kDrawnLow, kDrawnHigh, [&world](Cell c) {
    const int h = world.Height(c.x, c.y);
    return world.Height(c.x - 1, c.y) != h && world.Height(c.x + 1, c.y) != h &&
           world.Height(c.x, c.y - 1) != h && world.Height(c.x, c.y + 1) != h;
  });
  EXPECT_TRUE(specks.None()) << specks;
}

TEST(WorldRules, TheWorldHasSeasShallowsLandAndHills) {
  const WorldMap& world = LoadedWorld();
  constexpr int kMinCells = kSize * kSize / 100;
  int deep = 0, shallow = 0, lowland = 0, high = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const int h = world.Height(x, y);
      deep += h <= kDeepTop;
      shallow += h > kDeepTop && h < 0;
      lowland += IsLowland(h);
      high += h >= kHighGround;
    }
  }
  EXPECT_GE(deep, kMinCells);
  EXPECT_GE(shallow, kMinCells);
  EXPECT_GE(lowland, kMinCells);
  EXPECT_GE(high, kMinCells);
}

}  // namespace
}  // namespace world_test
