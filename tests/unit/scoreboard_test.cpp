/*
 * Tests the title screen's scoreboard for the game type under the board cursor. It shows the five
 * best and five recent scores. Once the online flag is set it adds the online top five with names.
 * The last run's scores are marked in a highlight colour. The board stays on screen in both
 * orientations and draws nothing off-screen or for a cursor outside the game types. The fixture
 * fills one score block and reads back the queued glyphs and draw entries.
 */
#include <algorithm>
#include <array>

#include "glyph_reader.h"
#include "host_fixture.h"

namespace {

// The game type whose block the fixture fills and the board shows.
constexpr int kNormal = 2;

class ScoreboardTest : public HostFixture {
 protected:
  ScoreboardTest() {
    bb_vorn_ResetDraw();
    bb_vorn_VORN_Font = 99;
    bb_vorn_VORN_ImgD[99] = 128;
    // The cursor holds the game type minus one, so kNormal - 1 selects the Normal block.
    bb_vorn_VORN_MenuPos[kMenuBoardCursor] = kNormal - 1;
    const int best[] = {52000, 41000, 30500, 8000, 0};
    const int recent[] = {30500, 1200, 52000, 0, 0};
    // Within a game type's block of kScoreBlock entries, the best scores start at kScoreBest and
    // the recent ones at kScoreRecent.
    for (int i = 0; i < kScoreRanks; ++i) {
      Score(kNormal, kScoreBest + i) = best[i];
      Score(kNormal, kScoreRecent + i) = recent[i];
    }
    Score(1, kScoreBest) = 777;  // another game type's block stays out of view
  }

  // Returns a reference to the entry at kScoreBlock * type + field, so tests can set and read the
  // same place.
  static int& Score(int type, int field) {
    return bb_vorn_VORN_Score[static_cast<size_t>(kScoreBlock * type + field)];
  }

  // Fills the online names and scores of the Normal block. OnlineBoard = 1 is what makes the board
  // add the online column.
  static void FillOnline() {
    const char* names[] = {"Alice", "Bartholomew the Brave", "Cy", "", ""};
    const int scores[] = {99000, 76000, 61000, 0, 0};
    for (int i = 0; i < kScoreRanks; ++i) {
      bb_vorn_VORN_OnName[static_cast<size_t>(kScoreBlock * kNormal + i)] = names[i];
      bb_vorn_VORN_OnScore[static_cast<size_t>(kScoreBlock * kNormal + i)] = scores[i];
    }
    bb_vorn_VORN_OnlineBoard = 1;
  }

  // Where the title screen puts the board once the game-type page is in.
  static void DrawInPlace() {
    bb_vorn_Draw_Scoreboard(static_cast<float>(bb_vorn_jscrw),
                            static_cast<float>(bb_vorn_jscrh - 190));
  }

  // Keeps only the glyphs drawn in the highlight colour (255, 210, 60) and groups them into text
  // lines.
  static std::vector<std::string> MarkedLines() {
    std::vector<Glyph> marked;
    for (const Glyph& g : QueuedGlyphs()) {
      if (g.red == 255 && g.green == 210 && g.blue == 60) marked.push_back(g);
    }
    return Lines(marked);
  }
};

TEST_F(ScoreboardTest, ShowsTheTopFiveAndTheLastFiveOfTheHighlightedGameType) {
  DrawInPlace();
  // Zero scores show as "-", and only the best column carries the rank numbers.
  EXPECT_EQ(QueuedLines(), (std::vector<std::string>{
                               "Normal",
                               "Best Recent",
                               "1. 52000 30500",
                               "2. 41000 1200",
                               "3. 30500 52000",
                               "4. 8000 -",
                               "5. - -",
                           }));
  EXPECT_TRUE(MarkedLines().empty());
}

TEST_F(ScoreboardTest, MarksTheRunJustEndedInBothColumns) {
  bb_vorn_VORN_LastPlay = kNormal;
  // LastRank is zero-based, so 2 marks the third best line. The recent column marks its first
  // entry, 30500.
  bb_vorn_VORN_LastRank = 2;
  DrawInPlace();
  EXPECT_EQ(MarkedLines(), (std::vector<std::string>{"30500", "3. 30500"}));

  // A run that missed the top five is still marked among the recent results.
  bb_vorn_Sprtup = 0;
  bb_vorn_VORN_LastRank = -1;
  DrawInPlace();
  EXPECT_EQ(MarkedLines(), (std::vector<std::string>{"30500"}));

  // A run of another game type marks nothing here.
  bb_vorn_Sprtup = 0;
  bb_vorn_VORN_LastPlay = 3;
  bb_vorn_VORN_LastRank = 0;
  DrawInPlace();
  EXPECT_TRUE(MarkedLines().empty());
}

TEST_F(ScoreboardTest, ShowsTheOnlineTopFiveWithNamesOnceTheServerAnswered) {
  FillOnline();
  DrawInPlace();
  const std::vector<std::string> lines = QueuedLines();
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[1], "Best Recent Online");
  EXPECT_EQ(lines[2], "1. 52000 30500 1. Alice 99000");
  // Bartholomew the Brave is cut to its first 10 characters.
  EXPECT_EQ(lines[3], "2. 41000 1200 2. Bartholome 76000");  // long names are cut
  // An empty online name shows as "-" and its score is left out.
  EXPECT_EQ(lines[5], "4. 8000 - 4. -");
}

TEST_F(ScoreboardTest, FitsTheScreenInBothOrientations) {
  FillOnline();
  struct Screen {
    int w, h, orientation;
  };
  // Two landscape sizes and one portrait size, where orientation is 1.
  for (const Screen& s : {Screen{800, 600, 0}, Screen{800, 450, 0}, Screen{450, 800, 1}}) {
    bb_vorn_jscrw = s.w;
    bb_vorn_jscrh = s.h;
    bb_vorn_VORN_Orientation = s.orientation;
    bb_vorn_Sprtup = 0;
    DrawInPlace();
    SCOPED_TRACE(testing::Message() << s.w << " x " << s.h);
    // At least one entry must be queued, or the bounds checks below would pass with nothing drawn.
    ASSERT_GT(bb_vorn_Sprtup, 0);
    for (int i = 0; i < bb_vorn_Sprtup; ++i) {
      const float* e = Entry(i);
      const float* p = e + kDrawParam;
      // Rectangles whole; glyphs by a half-cell box around their centre.
      const float half = e[kDrawKind] == kKindImage ? 20 * e[kDrawSizeX] : 0;
      const float left = e[kDrawKind] == kKindImage ? p[1] - half : p[0];
      const float top = e[kDrawKind] == kKindImage ? p[2] - half : p[1];
      const float right = e[kDrawKind] == kKindImage ? p[1] + half : p[0] + p[2];
      const float bottom = e[kDrawKind] == kKindImage ? p[2] + half : p[1] + p[3];
      EXPECT_GE(left, 0) << i;
      EXPECT_GE(top, 0) << i;
      EXPECT_LE(right, static_cast<float>(s.w)) << i;
      EXPECT_LE(bottom, static_cast<float>(s.h)) << i;
    }
    // Table rows stay at a readable size.
    for (const Glyph& g : QueuedGlyphs()) EXPECT_GE(g.size, 0.35f);
  }
}

TEST_F(ScoreboardTest, CostsNothingWhileWaitingOffScreen) {
  // An x of 2464 lies well to the right of the screens used here, so nothing is queued.
  bb_vorn_Draw_Scoreboard(3.0f * 800 + 64, 410);
  EXPECT_EQ(bb_vorn_Sprtup, 0);
}

TEST_F(ScoreboardTest, LeavesTheStyleAndTheGameAsItFoundThem) {
  bb_vorn_SetCol(10, 20, 30, 0.5f);
  bb_vorn_SetSize(2, 3);
  bb_vorn_SetRot(15);
  std::array<float, 50> style;
  // The 50 style values are saved before the draw and compared with the style afterwards.
  std::copy(bb_vorn_VORN_DrawStyle.begin(), bb_vorn_VORN_DrawStyle.end(), style.begin());
  const std::vector<int> scores = bb_vorn_VORN_Score;
  const std::vector<int> menu = bb_vorn_VORN_MenuPos;
  FillOnline();
  DrawInPlace();
  EXPECT_TRUE(std::equal(style.begin(), style.end(), bb_vorn_VORN_DrawStyle.begin()));
  EXPECT_EQ(bb_vorn_VORN_Score, scores);
  EXPECT_EQ(bb_vorn_VORN_MenuPos, menu);
  // Drawn upright whatever rotation the caller left set.
  EXPECT_EQ(Entry(0)[kDrawRot], 0);
}

TEST_F(ScoreboardTest, DrawsNothingForACursorOutsideTheGameTypes) {
  // Cursors -1 and 3 select game types 0 and 4, and neither has a board.
  for (int cursor : {-1, 3}) {
    bb_vorn_VORN_MenuPos[kMenuBoardCursor] = cursor;
    DrawInPlace();
    EXPECT_EQ(bb_vorn_Sprtup, 0) << cursor;
  }
}

}  // namespace
