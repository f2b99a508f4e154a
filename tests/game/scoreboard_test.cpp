// The score table on the title screen follows the highlighted game type.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../unit/glyph_reader.h"
#include "driver.h"
#include "vorn.h"

namespace {

constexpr int kKeyEnter = 13;
constexpr int kKeyUp = 38;

// The committed frame's lines on the board's side of the screen, well right
// of the menu items (even "Name - " and a long name).
std::vector<std::string> BoardLines() {
  std::vector<Glyph> board;
  for (const Glyph& g : CommittedGlyphs()) {
    if (g.x > static_cast<float>(bb_vorn_jscrw) * 0.7f) board.push_back(g);
  }
  return Lines(board);
}

TEST(TitleScoreboard, SlidesInWithTheGameTypesAndFollowsTheHighlight) {
  headless::Driver game;
  game.FinishLoading();
  for (int type = 1; type <= 3; ++type) {
    for (int row = 0; row < kScoreRanks; ++row) {
      const size_t block = static_cast<size_t>(kScoreBlock * type);
      bb_vorn_VORN_Score[block + kScoreBest + static_cast<size_t>(row)] = 1000 * type * (5 - row);
      bb_vorn_VORN_Score[block + kScoreRecent + static_cast<size_t>(row)] = 100 * type + row;
    }
  }
  game.Step(30);
  EXPECT_TRUE(BoardLines().empty());

  game.Press(kKeyEnter);
  game.Step(30);
  std::vector<std::string> lines = BoardLines();
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "Normal");
  EXPECT_EQ(lines[2], "1. 10000 200");
  EXPECT_EQ(lines[6], "5. 2000 204");

  game.Press(kKeyUp);
  lines = BoardLines();
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "Easy");
  EXPECT_EQ(lines[3], "2. 4000 101");
}

}  // namespace
