// The credits overlay: its table, the show's pace, the heading list and leaving.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "overlay_fixture.h"

namespace {

using namespace overlay_test;

// Five strings make a row, so the last whole row fits at 1020 and the table's final four strings
// stay unused.
constexpr int kTableStrings = 1024;

class CreditsTest : public OverlayFixture {
 protected:
  CreditsTest() : OverlayFixture(bb_vorn_Credits) {
    // The default rows plus one blank row give the 14 rows the first test expects.
    bb_vorn_VORN_OptCred = kOverlayCredits;
    bb_vorn_DefaultCredits();
    bb_vorn_AddCredit("", "", "", "", "");
  }

  // The text queued at size `size` on the line centred at y, left to right.
  static std::string TextAt(float y, float size) {
    std::string text;
    for (const Glyph& g : QueuedGlyphs()) {
      if (std::fabs(g.y - y) < 0.5f && std::fabs(g.size - size) < 1e-4f) text += g.character;
    }
    return text;
  }
  // The heading list starts at y 408 (600 - 192) and steps down 12 per row at size 0.25.
  static std::string Heading(int n) { return TextAt(600 - 192 + 12 * static_cast<float>(n), 0.25f); }
};

// The rows' own words stand as they are; names, tools and addresses are ours.
TEST_F(CreditsTest, TheStandardRowsReadInOrderWordForWord) {
  const std::array<std::array<const char*, 5>, 14> rows{{
      {"A game by", "", "Brondel team", "", ""},
      {"Developed", "using", "C++", "isocpp.org", "\\o/yeay\\o/"},
      {"Many thanks to", "", "Bjarne Stroustrup", "for the wonderful", "C++ language"},
      {"Graphics", "", "Mostly by", "Brondel team", ""},
      {"Font", "", "Pixel letters", "by", "Brondel team"},
      {"Audio", "Sound Effects", "created with", "brondel_make_sounds", ""},
      {"Sound Effects", "tweaked with", "brondel_asset_kit", "", ""},
      {"Music", "Created with", "brondel_make_music", "", "on iOS"},
      {"Supporters", "", "nobody yet", "", ""},
      {"Brondel", "", "Join the Campaign", "", ""},
      {"Special Hello", "to", "you", "the player", "Thanks for Playing!"},
      {"Hello to", "everyone at", "glfw.org", "", "Thanks for sticking around!"},
      {"Thanks to", "nobody", "and nobody", "for help with", "Line Collision"},
      {"", "", "", "", ""},  // the blank row added at start-up
  }};
  // Fourteen rows of five strings each.
  EXPECT_EQ(bb_vorn_VORN_Creds, 70);
  for (size_t row = 0; row < rows.size(); ++row) {
    for (size_t line = 0; line < 5; ++line) {
      EXPECT_EQ(bb_vorn_VORN_Cred[5 * row + line].ToUtf8(), rows[row][line]) << "row " << row + 1 << ", string " << line;
    }
  }
}

TEST_F(CreditsTest, AFullTableDropsFurtherRows) {
  while (bb_vorn_VORN_Creds + 5 <= kTableStrings) bb_vorn_AddCredit("x", "x", "x", "x", "x");
  EXPECT_EQ(bb_vorn_VORN_Creds, 1020);
  // A row that does not fit is dropped whole, not cut to the four strings that remain.
  bb_vorn_AddCredit("late", "late", "late", "late", "late");
  EXPECT_EQ(bb_vorn_VORN_Creds, 1020);
  for (int i = 1020; i < kTableStrings; ++i) EXPECT_TRUE(bb_vorn_VORN_Cred[static_cast<size_t>(i)].Empty());
}

TEST_F(CreditsTest, TheFirstRowShowsAtOnceAndEachRowLastsSixSeconds) {
  Run();
  EXPECT_EQ(TextAt(300 - 64, 0.75f), "Agameby");
  EXPECT_EQ(TextAt(300, 0.75f), "Brondelteam");
  // The first row changes after 270 updates, and each later row lasts 360, six seconds at 60
  // updates a second.
  Run(269);
  EXPECT_EQ(bb_vorn_VORN_CredTickB, 0);
  Run();
  // CredTickB moves 5 per row, so row index 12 (the thirteenth) reads 60.
  EXPECT_EQ(bb_vorn_VORN_CredTickB, 5);
  EXPECT_EQ(bb_vorn_VORN_CredTickA, -89);
  for (int row = 2; row < 13; ++row) Run(360);
  EXPECT_EQ(bb_vorn_VORN_CredTickB, 60);  // the thirteenth row
  Run(360);
  // After the thirteenth row, the blank fourteenth row is passed over and the show wraps back to
  // 0.
  EXPECT_EQ(bb_vorn_VORN_CredTickB, 0);  // the blank row is skipped
}

TEST_F(CreditsTest, HoldingADirectionFastForwards) {
  Key(kKeyDown, true);
  int updates = 0;
  while (bb_vorn_VORN_CredTickB == 0 && updates < 1000) {
    Run();
    ++updates;
  }
  EXPECT_EQ(updates, 55);  // five ticks an update: 275 is the first past 270
  Key(kKeyDown, false);
  // Once the key is let go, the tick returns to one per update.
  const int tick = bb_vorn_VORN_CredTickA;
  Run();
  EXPECT_EQ(bb_vorn_VORN_CredTickA, tick + 1);
}

TEST_F(CreditsTest, TheComingHeadingsFadeAndWrapAroundTheTable) {
  Run();
  EXPECT_EQ(Heading(0), "Agameby");
  EXPECT_EQ(Heading(12), "Thanksto");
  // The blank row takes a heading position but shows no text.
  EXPECT_EQ(Heading(13), "");  // the blank row
  // Headings wrap around the table: position 14 is the first row again.
  EXPECT_EQ(Heading(14), "Agameby");
  EXPECT_EQ(Heading(16), "Manythanksto");
  float alphaFirst = -1, alphaLast = -1;
  for (int i = 0; i < bb_vorn_Sprtup; ++i) {
    const float* e = Entry(i);
    if (e[kDrawKind] != kKindImage || std::fabs(e[kDrawSizeX] - 0.25f) > 1e-4f) continue;
    if (e[kDrawParam + 2] == 408) alphaFirst = e[kDrawAlpha];
    if (e[kDrawParam + 2] == 408 + 12 * 16) alphaLast = e[kDrawAlpha];
  }
  // The first heading at y 408 has alpha 0.8, fading to 0 at y 600, sixteen headings down.
  EXPECT_FLOAT_EQ(alphaFirst, 0.8f);
  EXPECT_FLOAT_EQ(alphaLast, 0.0f);
}

TEST_F(CreditsTest, AnEmptyTableShowsOnlyTheFrame) {
  // Init empties the table, so the font has to be set up again by hand before running.
  bb_vorn_Init();
  bb_vorn_VORN_Font = kFontSlot;
  bb_vorn_VORN_ImgD[kFontSlot] = 128;
  Run(400);
  // With no rows the tick never moves and no heading is drawn, but the frame's own title is still
  // drawn at y 24.
  EXPECT_EQ(bb_vorn_VORN_CredTickB, 0);
  EXPECT_EQ(Heading(0), "");
  EXPECT_EQ(TextAt(24, 0.5f), "AGameby");
}

TEST_F(CreditsTest, TheAuthorBlockFitsOnTheScreen) {
  Run();
  EXPECT_EQ(TextAt(52, 0.5f), "Brondelteam");
  for (const Glyph& g : QueuedGlyphs()) {
    if (g.size != 0.5f) continue;
    // At size 0.5 a glyph is 32 wide, so a centre at x 16 or more keeps its left edge on screen.
    EXPECT_GE(g.x - 16, 0) << g.character;  // a glyph is 64 wide at size 1
  }
}

TEST_F(CreditsTest, TheCornerShowsPlaysAndTheWindowSize) {
  bb_vorn_VORN_Set[kSetPlayCount] = 12;
  bb_vorn_RealW = 640;
  bb_vorn_RealH = 480;
  Run();
  EXPECT_EQ(TextAt(4 + 11, 0.5f), "Plays:12");  // ay = 0 puts the line 11 lower at size 0.5
  EXPECT_EQ(TextAt(26 + 11, 0.5f), "640:480");
}

TEST_F(CreditsTest, AnyButtonOrTapLeavesOnceEverythingWasLetGo) {
  bb_vorn_LockKeys();
  // LockKeys latches every input, so this first tap is ignored until everything has been let go
  // once.
  Touch(400, 300);
  Run();
  EXPECT_EQ(bb_vorn_VORN_OptCred, kOverlayCredits);
  Untouch();
  Run();
  Touch(400, 300);
  Run();
  // The second tap closes the overlay, plays the select sound once and latches leave so that the
  // tap cannot act again.
  EXPECT_EQ(bb_vorn_VORN_OptCred, kOverlayNone);
  EXPECT_EQ(Sounds(), std::vector<int>{kSoundSelect});
  EXPECT_EQ(bb_vorn_kdis[kLatchLeave], 1);
  Untouch();

  for (int key : {kKeyZ, kKeyX, kKeyC, kKeyEscape}) {
    bb_vorn_VORN_OptCred = kOverlayCredits;
    Run();
    Key(key, true);
    Run();
    Key(key, false);
    EXPECT_EQ(bb_vorn_VORN_OptCred, kOverlayNone) << key;
  }
}

}  // namespace
