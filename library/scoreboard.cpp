// The title screen's score table: the local top five and the last five
// results of one game type side by side, the online top five beside them
// when the score server has answered, and the run just ended picked out.
#include "vorn.h"

#include <algorithm>
#include <array>

#include "degrees.h"

namespace {

constexpr int kGameTypes = 3;
const char* const kGameTypeNames[kGameTypes] = {"Easy", "Normal", "Hard"};
// The heading bar takes the game type's colour from the Ink palette.
constexpr int kGameTypeInk[kGameTypes] = {4, 2, 1};  // green, orange, red

// Once the game-type page is in, the title screen passes the screen's right
// edge as x; the board keeps a margin inside it.
constexpr float kAnchorToRightEdge = 16;
// In landscape the board stands beside the game-type list and reaches down to
// 16 px above the bottom; in portrait the list spans too much of the width,
// so the board stands above it.
constexpr float kAnchorToBottomLandscape = 174;
constexpr float kAnchorToBottomPortrait = 10;

constexpr float kPad = 10;
constexpr float kHeadingHeight = 34;
constexpr float kTitleRowY = 52;  // centre of the column titles, from the top
constexpr float kFirstRowY = 78;  // centre of the first score row
constexpr float kRowPitch = 24;
constexpr float kBottomPad = 20;  // below the centre of the last row
constexpr float kBoardHeight = kFirstRowY + (kScoreRanks - 1) * kRowPitch + kBottomPad;

constexpr float kBestWidth = 96;
constexpr float kRecentWidth = 76;
constexpr float kOnlineWidth = 160;
constexpr float kColumnGap = 12;
constexpr float kOnlineNameOffset = 20;
constexpr int kOnlineNameLength = 10;

constexpr float kHeadingSize = 0.5f;
constexpr float kTitleSize = 0.35f;
constexpr float kRowSize = 0.4f;
constexpr float kOnlineSize = 0.35f;

// Text alignment: ax 0 starts at x, 2 ends at x; ay 1 centres on y.
constexpr float kAlignLeft = 0;
constexpr float kAlignCentre = 1;
constexpr float kAlignRight = 2;

struct Rgb {
  float r, g, b;
};
constexpr Rgb kPanel{20, 16, 12};
constexpr float kPanelAlpha = 0.8f;
constexpr float kHeadingBright = 0.7f;
constexpr float kHeadingAlpha = 0.9f;
constexpr Rgb kHeadingText{255, 255, 255};
constexpr Rgb kTitleText{200, 186, 150};
constexpr Rgb kRankText{150, 140, 120};
constexpr Rgb kScoreText{245, 240, 230};
constexpr Rgb kNameText{180, 210, 255};
constexpr Rgb kMarkedText{255, 210, 60};
constexpr Rgb kMarkBar{255, 190, 40};

// The bar behind the run just ended breathes once a second.
constexpr float kMarkAlphaLow = 0.12f;
constexpr float kMarkAlphaSwing = 0.12f;
constexpr int kMarkPeriod = 1000;

constexpr const char* kNoScore = "-";

float* Style() { return bb_vorn_VORN_DrawStyle.data(); }

void Colour(const Rgb& c, float alpha) { bb_vorn_SetCol(c.r, c.g, c.b, alpha); }

void Write(float x, float y, const String& text, float size, const Rgb& c, float align) {
  Colour(c, 1);
  bb_vorn_SetSize(size);
  bb_vorn_Text(x, y, text, align, kAlignCentre);
}

String ScoreText(int score, bool marked) {
  if (score == 0 && !marked) return kNoScore;
  return String::FromInt(score);
}

String RankText(int row) { return String::FromInt(row + 1) + "."; }

float RowY(float top, int row) { return top + kFirstRowY + kRowPitch * static_cast<float>(row); }

void MarkBar(float left, float width, float y) {
  const float phase = static_cast<float>(bb::Mod(bb_app_Millisecs(), kMarkPeriod)) /
                      static_cast<float>(kMarkPeriod);
  const float alpha = kMarkAlphaLow + kMarkAlphaSwing * 0.5f * (1 - vorn::CosDeg(phase * 360));
  Colour(kMarkBar, alpha);
  bb_vorn_SetSize(1);
  bb_vorn_Rect(left - 4, y - kRowPitch * 0.5f, width + 8, kRowPitch);
}

struct Board {
  int block;  // first entry of the game type's score block
  // Rows that hold the run just ended (-1: none): the top-five row it reached
  // and, among the last five results, the newest.
  int markedBest;
  int markedRecent;
  bool online;
  float left, top, width;
};

// A column of the local score block: the top five with rank numbers, or the
// last five results.
struct LocalColumn {
  const char* title;
  int firstField;
  float width;
  bool ranked;
};
constexpr LocalColumn kBestColumn{"Best", kScoreBest, kBestWidth, true};
constexpr LocalColumn kRecentColumn{"Recent", kScoreRecent, kRecentWidth, false};

void DrawLocal(const Board& b, float left, const LocalColumn& column, int markedRow) {
  Write(left, b.top + kTitleRowY, column.title, kTitleSize, kTitleText, kAlignLeft);
  for (int row = 0; row < kScoreRanks; ++row) {
    const float y = RowY(b.top, row);
    const bool marked = row == markedRow;
    if (marked) MarkBar(left, column.width, y);
    const int score = bb_vorn_VORN_Score[static_cast<size_t>(b.block + column.firstField + row)];
    if (column.ranked) {
      Write(left, y, RankText(row), kRowSize, marked ? kMarkedText : kRankText, kAlignLeft);
    }
    Write(left + column.width, y, ScoreText(score, marked), kRowSize,
          marked ? kMarkedText : kScoreText, kAlignRight);
  }
}

// The score server's top five with the players' names.
void DrawOnline(const Board& b, float left) {
  Write(left, b.top + kTitleRowY, "Online", kTitleSize, kTitleText, kAlignLeft);
  for (int row = 0; row < kScoreRanks; ++row) {
    const float y = RowY(b.top, row);
    const size_t entry = static_cast<size_t>(b.block + row);
    const int score = bb_vorn_VORN_OnScore[entry];
    const String name = bb_vorn_VORN_OnName[entry].Slice(0, kOnlineNameLength);
    Write(left, y, RankText(row), kOnlineSize, kRankText, kAlignLeft);
    if (score == 0 && name.Empty()) {
      Write(left + kOnlineWidth, y, kNoScore, kOnlineSize, kScoreText, kAlignRight);
      continue;
    }
    Write(left + kOnlineNameOffset, y, name, kOnlineSize, kNameText, kAlignLeft);
    Write(left + kOnlineWidth, y, String::FromInt(score), kOnlineSize, kScoreText, kAlignRight);
  }
}

void DrawFrame(const Board& b, int gameType) {
  Colour(kPanel, kPanelAlpha);
  bb_vorn_SetSize(1);
  bb_vorn_Rect(b.left, b.top, b.width, kBoardHeight);
  bb_vorn_Ink(kGameTypeInk[gameType - 1], kHeadingBright);
  bb_vorn_Alpha(kHeadingAlpha);
  bb_vorn_Rect(b.left, b.top, b.width, kHeadingHeight);
  Write(b.left + b.width * 0.5f, b.top + kHeadingHeight * 0.5f, kGameTypeNames[gameType - 1],
        kHeadingSize, kHeadingText, kAlignCentre);
}

Board Layout(float x, float y, int gameType) {
  Board b;
  b.block = kScoreBlock * gameType;
  b.online = bb_vorn_VORN_OnlineBoard == 1;
  const bool lastRunHere = bb_vorn_VORN_LastPlay == gameType;
  b.markedBest = lastRunHere ? bb_vorn_VORN_LastRank : -1;
  b.markedRecent = lastRunHere ? 0 : -1;
  b.width = kPad * 2 + kBestWidth + kColumnGap + kRecentWidth;
  if (b.online) b.width += kColumnGap + kOnlineWidth;
  const float right = x - kAnchorToRightEdge;
  const float bottom =
      y + (bb_vorn_VORN_Orientation == 1 ? kAnchorToBottomPortrait : kAnchorToBottomLandscape);
  b.left = right - b.width;
  b.top = bottom - kBoardHeight;
  return b;
}

}  // namespace

int bb_vorn_Draw_Scoreboard(float x, float y) {
  const int gameType = bb_vorn_VORN_MenuPos[kMenuBoardCursor] + 1;
  if (gameType < 1 || gameType > kGameTypes) return 0;
  const Board b = Layout(x, y, gameType);
  // While the board waits off screen it costs no entries.
  if (b.left >= static_cast<float>(bb_vorn_jscrw + bb_vorn_overscan)) return 0;

  std::array<float, kDrawStyleFields> saved;
  std::copy_n(Style(), kDrawStyleFields, saved.begin());
  bb_vorn_SetRot(0);

  DrawFrame(b, gameType);
  float column = b.left + kPad;
  DrawLocal(b, column, kBestColumn, b.markedBest);
  column += kBestWidth + kColumnGap;
  DrawLocal(b, column, kRecentColumn, b.markedRecent);
  column += kRecentWidth + kColumnGap;
  if (b.online) DrawOnline(b, column);

  std::copy(saved.begin(), saved.end(), Style());
  return 0;
}
