// The packed form of the world rows and the row selector that hands them out.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "cmap.h"
#include "world_map.h"

namespace world_test {
namespace {

constexpr int kLongestRun = 52;
constexpr int kRunsPerGroup = 10;
const String kBlankRow = "z@z@z@z@z@z@z@z@z@z@ z@z@z@z@z@z@z@z@z@j@";

// Count letters of the rows: 'A'..'Z' for 1..26, 'a'..'z' for 27..52; 0 for
// anything else, the old spellings '['..'`' included.
int RowCount(char16_t letter) {
  if (letter >= 'A' && letter <= 'Z') return letter - 'A' + 1;
  if (letter >= 'a' && letter <= 'z') return letter - 'a' + 27;
  return 0;
}

// Why a text breaks the convention of the rows (greedy runs, a space between
// every ten runs and nowhere else, no lone count letter), or "" if it keeps it.
std::string ConventionFault(const String& text) {
  const std::u16string& units = text.Units();
  int runs = 0;
  int previous_count = 0;
  char16_t previous_unit = 0;
  for (size_t i = 0; i < units.size(); i += 2, ++runs) {
    if (runs > 0 && runs % kRunsPerGroup == 0 && units[i++] != ' ')
      return "no space after run " + std::to_string(runs);
    if (i + 1 >= units.size()) return "text does not end with a whole run";
    const int count = RowCount(units[i]);
    if (count == 0) return "no count letter at " + std::to_string(i);
    if (runs > 0 && units[i + 1] == previous_unit && previous_count < kLongestRun)
      return "run " + std::to_string(runs) + " could have joined the one before";
    previous_count = count;
    previous_unit = units[i + 1];
  }
  return "";
}

TEST(PackedRows, EveryTextKeepsTheRowConvention) {
  const WorldMap& world = LoadedWorld();
  for (int row = 0; row < kSize; ++row) {
    EXPECT_EQ(ConventionFault(world.packed_site[row]), "") << "site text of row " << row;
    EXPECT_EQ(ConventionFault(world.packed_height[row]), "") << "height text of row " << row;
  }
}

TEST(PackedRows, EveryTextUnpacksToAWholeRow) {
  const WorldMap& world = LoadedWorld();
  for (int row = 0; row < kSize; ++row) {
    EXPECT_EQ(world.site_row[row].Length(), kSize) << "site layer of row " << row;
    EXPECT_EQ(world.height_row[row].Length(), kSize) << "height layer of row " << row;
  }
}

TEST(PackedRows, RowZeroHeightsAreTheBlankRow) {
  EXPECT_EQ(LoadedWorld().packed_height[0], kBlankRow);
}

TEST(RowSelector, RowsOutsideTheWorldChangeNothing) {
  bb_cmap_GetCmp(5);
  const String site = bb_cmap_cmpa;
  const String height = bb_cmap_cmpb;
  for (int row : {-1, kSize, INT_MIN, INT_MAX}) {
    EXPECT_EQ(bb_cmap_GetCmp(row), 0);
    EXPECT_EQ(bb_cmap_cmpa, site) << row;
    EXPECT_EQ(bb_cmap_cmpb, height) << row;
  }
}

TEST(RowSelector, RowsWithTheSameTextShareIt) {
  // Rows 1 and 2 lie in the open sea, with no site on them.
  bb_cmap_GetCmp(1);
  const String first = bb_cmap_cmpa;
  bb_cmap_GetCmp(2);
  ASSERT_EQ(bb_cmap_cmpa, first);
  EXPECT_EQ(&bb_cmap_cmpa.Units(), &first.Units());
}

}  // namespace
}  // namespace world_test
