// The loading screen of the real game, stage by stage: the world rows it
// unpacks into the grid, the sounds it loads and plays, and what it shows.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../unit/sound_files.h"
#include "brondel.h"
#include "cmap.h"
#include "driver.h"
#include "loading.h"
#include "vorn.h"

namespace {

// Slot numbers matched against an image entry's first parameter in Committed(), except kJingle,
// which indexes bb_vorn_VORN_SFX; the logo is kLogoTiles by kLogoTiles tiles, so 32 x 32 = 1024
// entries.
constexpr int kFontSlot = 99;
constexpr int kLogoSlot = 95;
constexpr int kLogoTiles = 32;
constexpr int kJingle = 96;

struct MapRow {
  String site;
  String height;
};

// Row n as the generator packed it, unpacked.
MapRow Expected(int n) {
  // The call must come before the reads: the two globals read on the next line are what it leaves
  // for row n, so reading them first would give the previous row.
  bb_cmap_GetCmp(n);
  return {bb_vorn_Uncrunch(bb_cmap_cmpa), bb_vorn_Uncrunch(bb_cmap_cmpb)};
}

// The grid is row-major with kWorldSize cells per row and kGridLayers floats per cell, so row 2,
// cell 3, layer 1 is at (2 * kWorldSize + 3) * kGridLayers + 1.
float Cell(int row, int i, int layer) {
  const size_t cell = static_cast<size_t>(row) * kWorldSize + static_cast<size_t>(i);
  return bb_vorn_grid[cell * kGridLayers + static_cast<size_t>(layer)];
}

::testing::AssertionResult RowLoaded(int n) {
  const MapRow row = Expected(n);
  for (int i = 0; i < kWorldSize; ++i) {
    // Each code unit minus 64 is the cell's value: 'A' (65) gives 1, 'B' gives 2 and '@' gives 0.
    const float site = static_cast<float>(row.site.At(i) - 64);
    const float height = static_cast<float>(row.height.At(i) - 64);
    if (Cell(n, i, kLayerSite) != site || Cell(n, i, kLayerHeight) != height) {
      return ::testing::AssertionFailure()
             << "row " << n << " cell " << i << ": grid " << Cell(n, i, kLayerSite) << ", "
             << Cell(n, i, kLayerHeight) << " map " << site << ", " << height;
    }
  }
  // Only the site and height layers may be written by loading; any other layer left non-zero fails
  // the row.
  for (int i = 0; i < kWorldSize; ++i) {
    for (int layer = kLayerHeight + 1; layer < kGridLayers; ++layer) {
      if (Cell(n, i, layer) != 0)
        return ::testing::AssertionFailure() << "row " << n << " layer " << layer << " written";
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult RowEmpty(int n) {
  for (int i = 0; i < kWorldSize; ++i) {
    if (Cell(n, i, kLayerSite) != 0 || Cell(n, i, kLayerHeight) != 0)
      return ::testing::AssertionFailure() << "row " << n << " cell " << i << " written";
  }
  return ::testing::AssertionSuccess();
}

// The entries committed by the last update.
std::vector<const float*> Committed(int slot) {
  std::vector<const float*> entries;
  // Only the first bb_vorn_Bufferup entries of the buffer belong to the last update; the pointers
  // returned point into that buffer and keep the entries in queued order.
  for (int i = 0; i < bb_vorn_Bufferup; ++i) {
    const float* e = bb_vorn_VORN_Buffer.data() + static_cast<size_t>(i) * kDrawStride;
    if (e[kDrawKind] == kKindImage && e[kDrawParam] == static_cast<float>(slot))
      entries.push_back(e);
  }
  return entries;
}

// The font glyphs read back as text, one string per line (spaces draw nothing).
std::vector<std::string> Captions() {
  std::vector<std::string> lines;
  // The sentinel makes the first glyph open a line; after that, a new line starts whenever a
  // glyph's y changes, and frame + 32 gives its character, so frame 33 reads as 'A'.
  float lineY = -1e9f;
  for (const float* e : Committed(kFontSlot)) {
    if (e[kDrawParam + 2] != lineY) lines.emplace_back();
    lineY = e[kDrawParam + 2];
    lines.back() += static_cast<char>(e[kDrawParam + 3] + 32);
  }
  return lines;
}

// One update runs the first stage, which leaves the loader at 2 with rows 0 to 4 unpacked and the
// rest untouched.
TEST(LoadingTest, TheFirstStageUnpacksRowsZeroToFourAndShowsNoProgress) {
  headless::Driver game;
  game.Update();

  EXPECT_EQ(bb_vorn_VORN_Loader, 2);
  for (int n = 0; n < 5; ++n) EXPECT_TRUE(RowLoaded(n));
  for (int n = 5; n < kWorldSize; ++n) ASSERT_TRUE(RowEmpty(n));
  EXPECT_EQ(Captions(), (std::vector<std::string>{"LoadingWorld0%", "PleaseWait"}));
}

// At five rows a stage, 100 updates give rows 0 to 499, and 105 more reach stage 205, whose rows
// 1020 to 1024 include the last row, 1023.
TEST(LoadingTest, TheMapArrivesFiveRowsAStageAndEndsEqualToTheGeneratorsMap) {
  headless::Driver game;
  game.Update(100);
  for (int n = 0; n < 500; ++n) ASSERT_TRUE(RowLoaded(n));
  for (int n = 500; n < kWorldSize; ++n) ASSERT_TRUE(RowEmpty(n));
  EXPECT_EQ(Captions().front(), "LoadingWorld48%");

  // Row 1023 comes with stage 205; the stages after it decode nothing.
  game.Update(105);
  for (int n = 0; n < kWorldSize; ++n) ASSERT_TRUE(RowLoaded(n));
  EXPECT_EQ(bb_Brondel_dcmpb, Expected(1023).height);

  // Finishing the load must bring the loader to 0 without rewriting any of the rows already
  // checked.
  game.FinishLoading();
  ASSERT_EQ(bb_vorn_VORN_Loader, 0);
  for (int n = 0; n < kWorldSize; ++n) ASSERT_TRUE(RowLoaded(n));
}

// The site string covers only cells 0 to 2, so the rest read as 0; the height string is longer
// than a row, and row + 1 staying empty shows the extra units are dropped instead of spilling
// over.
TEST(LoadingTest, ARowThatUnpacksShortReadsAsEmptyCellsAndALongOneIsCut) {
  headless::Driver game;
  const int row = 600;
  // Three cells of castle, then nothing; 1,100 cells of height 2.
  loading::StoreRow(row, "AAA", String(std::u16string(1100, u'B')));

  EXPECT_EQ(Cell(row, 2, kLayerSite), kSiteCastle);
  for (int i = 3; i < kWorldSize; ++i) ASSERT_EQ(Cell(row, i, kLayerSite), 0) << i;
  for (int i = 0; i < kWorldSize; ++i) ASSERT_EQ(Cell(row, i, kLayerHeight), 2) << i;
  EXPECT_TRUE(RowEmpty(row + 1));
}

// Nothing is drawn at stage 1; at stage 2 every tile starts above the screen, and 40 updates later
// each one has settled.
TEST(LoadingTest, TheLogoTilesFallFromAboveAndSettleCentredOnTheScreen) {
  headless::Driver game;
  game.Update();
  EXPECT_TRUE(Committed(kLogoSlot).empty());

  game.Update();
  std::vector<const float*> tiles = Committed(kLogoSlot);
  ASSERT_EQ(tiles.size(), static_cast<size_t>(kLogoTiles * kLogoTiles));
  for (const float* tile : tiles) EXPECT_LT(tile[kDrawParam + 2], 0);  // still above the top

  game.Update(40);
  tiles = Committed(kLogoSlot);
  ASSERT_EQ(tiles.size(), static_cast<size_t>(kLogoTiles * kLogoTiles));
  // 239.85 is 15 x 15.99, so tile 15 lands on the centre: on an 800-wide screen, left is 400 -
  // 239.85 = 160.15 and tile 15's x is 400.
  const float left = static_cast<float>(bb_vorn_jscrw / 2) - 239.85f;
  const float top = static_cast<float>(bb_vorn_jscrh / 2) - 239.85f;
  for (int j = 0; j < kLogoTiles; ++j) {
    for (int i = 0; i < kLogoTiles; ++i) {
      const float* tile = tiles[static_cast<size_t>(j * kLogoTiles + i)];
      EXPECT_FLOAT_EQ(tile[kDrawParam + 1], static_cast<float>(j) * 15.99f + left);
      EXPECT_FLOAT_EQ(tile[kDrawParam + 2], static_cast<float>(i) * 15.99f + top);
      // Tiles are queued column by column (index j * 32 + i, with j the x step), while their
      // frames count along rows: j + 32 * i.
      EXPECT_EQ(tile[kDrawParam + 3], static_cast<float>(j + kLogoTiles * i));
      EXPECT_EQ(tile[kDrawSizeX], 0.5f);
    }
  }
}

TEST(LoadingTest, SoundsLoadAtTheirStagesAndTheJinglePlaysAtStageFive) {
  const sound_test::ScratchDataRoot data;
  for (int n = 0; n < kSoundSlots; ++n) {
    // Names are padded to three digits: n = 7 gives "007" and n = 42 gives "042".
    const std::string number = (n < 10 ? "00" : "0") + std::to_string(n);
    data.WriteWav("511/sfx/" + number + ".wav");
    data.WriteWav("common/" + number + ".wav");
  }
  headless::Driver game;
  auto plays = [&game] {
    int count = 0;
    for (const headless::AudioCall& call : game.host().AudioLog()) count += call.op == "play";
    return count;
  };

  game.Update();
  ASSERT_NE(bb_vorn_VORN_SFX[kJingle], nullptr);
  // The sample id is kept so the second stage can be shown to load the jingle again under a new
  // id.
  const sys::SampleId first = bb_vorn_VORN_SFX[kJingle]->sample;
  game.Update();
  ASSERT_NE(bb_vorn_VORN_SFX[kJingle], nullptr);
  EXPECT_NE(bb_vorn_VORN_SFX[kJingle]->sample, first);  // the jingle is loaded twice

  // Updates 3 and 4 play nothing; the fifth plays once, and it plays the jingle's current sample,
  // which is the one from the second load.
  game.Update(2);
  EXPECT_EQ(plays(), 0);
  game.Update();
  ASSERT_EQ(plays(), 1);
  for (const headless::AudioCall& call : game.host().AudioLog()) {
    if (call.op != "play") continue;
    EXPECT_EQ(call.sample, bb_vorn_VORN_SFX[kJingle]->sample);
  }

  while (bb_vorn_VORN_Loader > 0) game.Update();
  std::set<int> loaded;
  for (int n = 0; n < kSoundSlots; ++n) {
    if (bb_vorn_VORN_SFX[static_cast<size_t>(n)] != nullptr) loaded.insert(n);
  }
  // Sound 9 has never been loaded, even with its file in place.
  EXPECT_EQ(loaded, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 10, 11, 96, 98, 99}));
}

}  // namespace
