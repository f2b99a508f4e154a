// The overworld's ground pass as one update of the real game draws it: for
// each cell, the ground of its height, then its path, then a light mark on
// the sides where a neighbour's height differs, all at twice the frame size
// and unturned, column by column, never on the world's outer ring.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "run_fixture.h"
#include "sheet_frames.h"

namespace {

constexpr int kTilesSlot = 5;
constexpr int kCell = 63;
constexpr int kHeroX = 300, kHeroY = 300;
// Far from every neighbour's height, so only what a case lays counts.
constexpr int kBackground = 11;
// Positions go through the camera's float offset and back.
constexpr float kNear = 0.01f;

// Ground, paths and edge marks; everything else on the sheet is an object.
bool GroundPassFrame(int frame) {
  return frame <= sheet::kHighGround || frame == sheet::PathFrame(kSitePath2) ||
         frame == sheet::PathFrame(kSitePath) || (frame >= sheet::kEdgeFirst && frame <= sheet::kEdgeLast);
}

struct Entry {
  int frame;
  float alpha;
};

// A cell of the ground pass and the entries it drew, in order.
struct DrawnCell {
  int x, y;
  std::vector<Entry> entries;
};

class GroundPassTest : public run::RunTest {
 protected:
  void SetUp() override {
    StartRun();
    for (int s = 0; s <= 100; ++s) run::Obj(s)[kObjKind] = 0;
  }

  static void Put(int x, int y, int height, int site) {
    bb_Brondel_Game()->p_isPut(x, y, kLayerHeight, height);
    bb_Brondel_Game()->p_isPut(x, y, kLayerSite, site);
  }

  static void Fill(int x0, int y0, int x1, int y1, int height) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) Put(x, y, height, kSiteEmpty);
  }

  void StandAt(int x, int y) {
    run::Plr(kPlrCellX) = static_cast<float>(x);
    run::Plr(kPlrCellY) = static_cast<float>(y);
    run::Plr(kPlrOffX) = run::Plr(kPlrOffY) = 0;
  }

  // One update, and the slot's entries of its ground pass grouped by the
  // cell they stand on; every entry is checked to sit on a cell's handle at
  // size 2 without a turn.
  std::vector<DrawnCell> GroundPass() {
    game.Update();
    std::vector<DrawnCell> cells;
    const probe::Entries list = probe::Committed();
    for (int i = 0; i < list.count; ++i) {
      const float* e = list.At(i);
      if (e[kDrawKind] != kKindImage || e[kDrawParam] != kTilesSlot) continue;
      const int frame = static_cast<int>(e[kDrawParam + 3]);
      // The site pass follows with the first object.
      if (!GroundPassFrame(frame)) break;
      const float wx = e[kDrawParam + 1] + bb_vorn_scrx, wy = e[kDrawParam + 2] + bb_vorn_scry;
      const int x = static_cast<int>(wx / kCell + 0.5f), y = static_cast<int>(wy / kCell + 0.5f);
      EXPECT_NEAR(wx, static_cast<float>(x * kCell), kNear);
      EXPECT_NEAR(wy, static_cast<float>(y * kCell), kNear);
      EXPECT_EQ(e[kDrawSizeX], 2);
      EXPECT_EQ(e[kDrawSizeY], 2);
      EXPECT_EQ(e[kDrawRot], 0);
      if (cells.empty() || cells.back().x != x || cells.back().y != y) cells.push_back({x, y, {}});
      cells.back().entries.push_back({frame, e[kDrawAlpha]});
    }
    return cells;
  }
};

// "frame@alpha" for each entry, in order.
std::string Listed(const std::vector<Entry>& entries) {
  std::string text;
  for (const Entry& e : entries) {
    char one[32];
    std::snprintf(one, sizeof one, "%s%d@%.2f", text.empty() ? "" : " ", e.frame, e.alpha);
    text += one;
  }
  return text;
}

const DrawnCell* Find(const std::vector<DrawnCell>& cells, int x, int y) {
  for (const DrawnCell& c : cells)
    if (c.x == x && c.y == y) return &c;
  return nullptr;
}

// Heights of the cell and its neighbours above, right, below and left, its
// site, and the frames expected with their alpha.
struct Case {
  int height;
  int sides[4];
  int site;
  std::vector<Entry> expected;
};

constexpr float kMark = 0.4f;

TEST_F(GroundPassTest, EachCellDrawsItsGroundPathAndEdgeMarkInOrder) {
  const Case cases[] = {
      // The ground frame follows the height alone, at every class boundary.
      {-20, {-20, -20, -20, -20}, kSiteEmpty, {{0, 1}}},
      {-6, {-6, -6, -6, -6}, kSiteEmpty, {{0, 1}}},
      {-5, {-5, -5, -5, -5}, kSiteEmpty, {{1, 1}}},
      {-1, {-1, -1, -1, -1}, kSiteEmpty, {{1, 1}}},
      {0, {0, 0, 0, 0}, kSiteEmpty, {{2, 1}}},
      {23, {23, 23, 23, 23}, kSiteEmpty, {{2, 1}}},
      {24, {24, 24, 24, 24}, kSiteEmpty, {{3, 1}}},
      {30, {30, 30, 30, 30}, kSiteEmpty, {{3, 1}}},
      // Every mask: a side counts whenever the raw heights differ, higher or
      // lower, in the same ground class or not.
      {5, {6, 5, 5, 5}, kSiteEmpty, {{2, 1}, {35, kMark}}},
      {5, {5, 4, 5, 5}, kSiteEmpty, {{2, 1}, {36, kMark}}},
      {5, {-3, 7, 5, 5}, kSiteEmpty, {{2, 1}, {37, kMark}}},
      {5, {5, 5, 25, 5}, kSiteEmpty, {{2, 1}, {38, kMark}}},
      {5, {3, 5, 7, 5}, kSiteEmpty, {{2, 1}, {39, kMark}}},
      {-3, {-3, 1, -8, -3}, kSiteEmpty, {{1, 1}, {40, kMark}}},
      {-8, {-10, -3, -7, -8}, kSiteEmpty, {{0, 1}, {41, kMark}}},
      {25, {25, 25, 25, 23}, kSiteEmpty, {{3, 1}, {42, kMark}}},
      {25, {27, 25, 25, 23}, kSiteEmpty, {{3, 1}, {43, kMark}}},
      {5, {5, 3, 5, 3}, kSiteEmpty, {{2, 1}, {44, kMark}}},
      {5, {3, 3, 5, 3}, kSiteEmpty, {{2, 1}, {45, kMark}}},
      {5, {5, 5, 3, 3}, kSiteEmpty, {{2, 1}, {46, kMark}}},
      {5, {3, 5, 3, 3}, kSiteEmpty, {{2, 1}, {47, kMark}}},
      {5, {5, 3, 3, 3}, kSiteEmpty, {{2, 1}, {48, kMark}}},
      {5, {3, 3, 3, 3}, kSiteEmpty, {{2, 1}, {48, kMark}}},
      // Paths lie between the ground and the mark; other sites wait for the
      // site pass.
      {5, {5, 5, 5, 5}, kSitePath, {{2, 1}, {9, 1}}},
      {5, {5, 5, 5, 5}, kSitePath2, {{2, 1}, {8, 1}}},
      {5, {5, 7, 5, 3}, kSitePath, {{2, 1}, {9, 1}, {44, kMark}}},
      {-3, {-3, -3, -3, -3}, kSitePath, {{1, 1}, {9, 1}}},
      {5, {5, 5, 5, 5}, kSiteCastle, {{2, 1}}},
      {5, {5, 5, 5, 5}, 7, {{2, 1}}},
  };
  constexpr int kDx[] = {0, 1, 0, -1};
  constexpr int kDy[] = {-1, 0, 1, 0};
  // One case to every third cell of the window, so no two share a neighbour.
  constexpr int kFirst = kHeroX - 8, kStride = 3, kAcross = 6;
  StandAt(kHeroX, kHeroY);
  Fill(kHeroX - 9, kHeroY - 9, kHeroX + 9, kHeroY + 9, kBackground);
  const auto at = [&](int i) { return std::pair{kFirst + kStride * (i % kAcross), kFirst + kStride * (i / kAcross)}; };
  const int count = static_cast<int>(std::size(cases));
  ASSERT_LE(count, kAcross * kAcross);
  for (int i = 0; i < count; ++i) {
    const auto [x, y] = at(i);
    Put(x, y, cases[i].height, cases[i].site);
    for (int s = 0; s < 4; ++s) Put(x + kDx[s], y + kDy[s], cases[i].sides[s], kSiteEmpty);
  }
  const std::vector<DrawnCell> cells = GroundPass();
  for (int i = 0; i < count; ++i) {
    const auto [x, y] = at(i);
    SCOPED_TRACE(testing::Message() << "case " << i << ", height " << cases[i].height << ", site " << cases[i].site);
    const DrawnCell* drawn = Find(cells, x, y);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(Listed(drawn->entries), Listed(cases[i].expected));
  }
}

// Columns outer, rows inner, 19 by 19 around the hero, the outer ring of the
// world left out; the window is cut by the ring in a corner of the world.
TEST_F(GroundPassTest, CoversTheWindowColumnByColumnButNeverTheOuterRing) {
  struct Where {
    int heroX, heroY, firstX, lastX, firstY, lastY;
  };
  const Where places[] = {
      {kHeroX, kHeroY, kHeroX - 9, kHeroX + 9, kHeroY - 9, kHeroY + 9},
      {1, 3, 1, 10, 1, 12},
      {kWorldSize - 2, kWorldSize - 5, kWorldSize - 11, kWorldSize - 2, kWorldSize - 14, kWorldSize - 2},
  };
  for (const Where& w : places) {
    SCOPED_TRACE(testing::Message() << "hero at " << w.heroX << ", " << w.heroY);
    StandAt(w.heroX, w.heroY);
    const std::vector<DrawnCell> cells = GroundPass();
    std::vector<std::pair<int, int>> order;
    for (int x = w.firstX; x <= w.lastX; ++x)
      for (int y = w.firstY; y <= w.lastY; ++y) order.push_back({x, y});
    ASSERT_EQ(cells.size(), order.size());
    for (size_t i = 0; i < cells.size(); ++i) {
      EXPECT_EQ(cells[i].x, order[i].first) << "cell " << i;
      EXPECT_EQ(cells[i].y, order[i].second) << "cell " << i;
    }
  }
}

}  // namespace
