/*
 * Checks the text drawer bb_vorn_Text against positions traced by hand. Each case draws a string,
 * then reads back the queued glyph entries (pen x, y and frame) and the x that the call returns.
 * The base font advances 22 per letter at size 1, and a 24-unit space advance is always added at
 * the end, so "AB" drawn at 100 returns 100 + 22 + 22 + 24 = 168. The cases cover alignment,
 * button pictures, line breaks, rotation, the fixed-width font, the wave, culling and font
 * loading.
 */
#include <cmath>
#include <string>

#include "glyph_reader.h"
#include "host_fixture.h"

namespace {

constexpr int kFont = 99;
constexpr int kFixedFont = 65;
constexpr char16_t kButton = 172;

// Every test starts with a reset draw queue and slot 99 as the current font. X, Y and Frame read
// the fields just after kDrawParam of the i-th queued entry.
class TextTest : public HostFixture {
 protected:
  TextTest() {
    bb_vorn_ResetDraw();
    UseFont(kFont);
  }

  // Both the current-font slot and its ImgD entry are set. 128 is the value that LoadFont itself
  // leaves, as the last test shows.
  static void UseFont(int slot) {
    bb_vorn_VORN_Font = slot;
    bb_vorn_VORN_ImgD[static_cast<size_t>(slot)] = 128;
  }

  float X(int i) const { return Entry(i)[kDrawParam + 1]; }
  float Y(int i) const { return Entry(i)[kDrawParam + 2]; }
  int Frame(int i) const { return static_cast<int>(Entry(i)[kDrawParam + 3]); }
};

String Units(std::u16string units) { return String(std::move(units)); }

TEST_F(TextTest, TwoLettersAdvanceByTheTableAndTheAppendedSpace) {
  EXPECT_EQ(bb_vorn_Text(100, 50, "AB", 0, 1), 168);
  ASSERT_EQ(bb_vorn_Sprtup, 2);
  EXPECT_FLOAT_EQ(X(0), 100);
  EXPECT_NEAR(Y(0), 50, 1e-3);
  EXPECT_EQ(Frame(0), 'A' - 32);
  EXPECT_FLOAT_EQ(X(1), 122);
  EXPECT_NEAR(Y(1), 50, 1e-3);
  EXPECT_EQ(Frame(1), 'B' - 32);
}

// At size 0.5 the added space advances 12, so the pen ends at 10 + 12 = 22.
TEST_F(TextTest, EmptyTextQueuesNothingAndReturnsTheSpaceAdvance) {
  bb_vorn_SetSize(0.5f);
  EXPECT_EQ(bb_vorn_Text(10, 10, "", 1, 1), 22);
  EXPECT_EQ(bb_vorn_Sprtup, 0);
}

TEST_F(TextTest, WithoutAFontNothingIsQueued) {
  bb_vorn_VORN_Font = 0;
  EXPECT_EQ(bb_vorn_Text(100, 50, "AB", 0, 1), 0);
  EXPECT_EQ(bb_vorn_Sprtup, 0);
}

TEST_F(TextTest, AlignmentShiftsByTheMeasuredWidthAndTheLineHeight) {
  struct Case {
    float ax, ay, size;
    float x, y;  // where "AB" starts
  };
  // "AB" measures 44 at size 1 and 22 at size 0.5.
  const Case cases[] = {
      {1, 1, 1, 178, 50}, {2, 1, 1, 156, 50}, {0, 0, 1, 200, 72},
      {0, 2, 1, 200, 28}, {2, 0, 0.5f, 178, 61},
  };
  // An ax of 0, 1 or 2 puts the start at x, at x less half the width, or at x less the whole
  // width. An ay of 1 keeps y, 0 moves it down and 2 moves it up, each by 22 times the size. For
  // example, ay 0 at size 0.5 gives 50 + 11 = 61.
  for (const Case& c : cases) {
    bb_vorn_Sprtup = 0;
    bb_vorn_SetSize(c.size);
    bb_vorn_Text(200, 50, "AB", c.ax, c.ay);
    ASSERT_EQ(bb_vorn_Sprtup, 2);
    EXPECT_NEAR(X(0), c.x, 1e-3) << c.ax << " " << c.ay;
    EXPECT_NEAR(Y(0), c.y, 1e-3) << c.ax << " " << c.ay;
  }
}

TEST_F(TextTest, AButtonPictureMeasuresThirtyButAdvancesFiftySix) {
  bb_vorn_KeyPadMouse = 2;
  // "A" + button J, centred on 200: width 22 + 30 = 52, so it starts at 174.
  const int end = bb_vorn_Text(200, 50, Units(u"A\u00ACJ"), 1, 1);
  ASSERT_EQ(bb_vorn_Sprtup, 2);
  EXPECT_FLOAT_EQ(X(0), 174);
  EXPECT_FLOAT_EQ(X(1), 196);
  EXPECT_EQ(Frame(1), 96);
  // The picture advances 56 although it measured 30, and then the space adds 24.
  EXPECT_EQ(end, 196 + 56 + 24);
}

TEST_F(TextTest, ButtonPicturesFollowTheGuessedDeviceAndJoypadOnesBlink) {
  struct Case {
    char16_t letter;
    int frame, blink;
  };
  const Case cases[] = {
      {u'J', 96, 109},  {u'K', 97, 109},  {u'L', 98, 109},  {u'I', 99, 109},  {u'U', 100, 110},
      {u'O', 101, 110}, {u'Q', 102, 102}, {u'E', 103, 103}, {u'F', 104, 104}, {u'W', 105, 104},
      {u'S', 106, 104}, {u'A', 107, 104}, {u'D', 108, 104}, {u'X', 'X', 'X'},  // any other: its own code
  };
  // Draws the button code followed by the letter and returns the frame of the one queued glyph, or
  // -1 if the pair did not queue exactly one. Device 2 gives the table frame and device 0 the
  // frame 16 further on. Device 1 shows the blink frame at 10.199 s but not at 10.3 s.
  auto frameOf = [this](char16_t letter, int device, double seconds) {
    host.SetSeconds(seconds);
    bb_vorn_KeyPadMouse = device;
    bb_vorn_Sprtup = 0;
    bb_vorn_Text(100, 100, Units(std::u16string{kButton, letter}), 0, 1);
    return bb_vorn_Sprtup == 1 ? Frame(0) : -1;
  };
  for (const Case& c : cases) {
    const char name = static_cast<char>(c.letter);
    EXPECT_EQ(frameOf(c.letter, 2, 0.1), c.frame) << name;
    EXPECT_EQ(frameOf(c.letter, 0, 0.1), c.frame + 16) << name;
    EXPECT_EQ(frameOf(c.letter, 1, 10.199), c.blink) << name;  // 199 ms into the period
    EXPECT_EQ(frameOf(c.letter, 1, 10.3), c.frame) << name;
  }
}

TEST_F(TextTest, BackslashNBreaksTheLineThirtyEightRightAndDown) {
  const int end = bb_vorn_Text(100, 50, "A\\nB\\nC", 0, 1);
  ASSERT_EQ(bb_vorn_Sprtup, 3);
  EXPECT_NEAR(X(1), 138, 1e-3);
  EXPECT_NEAR(Y(1), 88, 1e-3);
  EXPECT_NEAR(X(2), 138, 1e-3);
  EXPECT_NEAR(Y(2), 126, 1e-3);
  EXPECT_EQ(end, 138 + 22 + 24);

  bb_vorn_Sprtup = 0;
  // A backslash that is not followed by n is drawn as its own glyph.
  bb_vorn_Text(100, 50, "A\\B", 0, 1);
  ASSERT_EQ(bb_vorn_Sprtup, 3);
  EXPECT_EQ(Frame(1), '\\' - 32);
}

TEST_F(TextTest, RotatedTextRunsAlongItsTurnedBaseline) {
  bb_vorn_SetRot(90.7f);  // whole degrees only
  // Centred: the 44 px of "AB" put the start 22 below y; each letter then
  // rises by its advance less 7.
  const int end = bb_vorn_Text(100, 100, "AB", 1, 1);
  ASSERT_EQ(bb_vorn_Sprtup, 2);
  EXPECT_NEAR(X(0), 100, 1e-3);
  EXPECT_NEAR(Y(0), 122, 1e-3);
  EXPECT_NEAR(X(1), 100, 1e-3);
  EXPECT_NEAR(Y(1), 107, 1e-3);
  EXPECT_EQ(Entry(0)[kDrawRot], 90.7f);  // the glyphs still carry the style
  // Along the turned baseline, the returned x stays where the text started.
  EXPECT_EQ(end, 100);
}

TEST_F(TextTest, TheFixedWidthFontMeasuresSixtyFourButDrawsSixty) {
  UseFont(kFixedFont);
  // The right alignment uses the measured 2 × 64 = 128, so the start is 172. Drawing then steps
  // 60: the second glyph is at 232 and the end at 232 + 120 = 352.
  const int end = bb_vorn_Text(300, 50, "AB", 2, 1);
  ASSERT_EQ(bb_vorn_Sprtup, 2);
  EXPECT_FLOAT_EQ(X(0), 172);
  EXPECT_FLOAT_EQ(X(1), 232);
  EXPECT_EQ(Entry(0)[kDrawParam], kFixedFont);
  EXPECT_EQ(end, 352);
}

TEST_F(TextTest, TheWaveMovesOnlyTheDrawnGlyphs) {
  // The first glyph, at x 0, sits at 50 + 10·sin 90° = 60. The second glyph, at x 22, uses a phase
  // of 11 + 90. Neither x nor the returned 68 moves.
  const int end = bb_vorn_Text(0, 50, "AB", 0, 1, 90, 10);
  ASSERT_EQ(bb_vorn_Sprtup, 2);
  EXPECT_NEAR(Y(0), 60, 1e-3);
  EXPECT_NEAR(Y(1), 50 + 10 * std::sin((11.0 + 90.0) * 0.017453292), 1e-3);
  EXPECT_FLOAT_EQ(X(1), 22);
  EXPECT_EQ(end, 68);
}

TEST_F(TextTest, CodesOutsideTheTableDrawNothingButAdvance) {
  // Code 200 measures 0 and advances 28; code 0 does neither.
  EXPECT_EQ(bb_vorn_Text(100, 50, Units(u"A\u00C8B"), 2, 1), 100 - 44 + 22 + 28 + 22 + 24);
  EXPECT_EQ(bb_vorn_Sprtup, 2);
  bb_vorn_Sprtup = 0;
  // B lands at 122, right after A, as in plain "AB".
  EXPECT_EQ(bb_vorn_Text(100, 50, Units(std::u16string{u'A', 0, u'B'}), 0, 1), 168);
  EXPECT_FLOAT_EQ(X(1), 122);
}

TEST_F(TextTest, GlyphsOutsideTheScreenAndItsMarginAreCulled) {
  const String row = "AAAAAAAAAA";
  bb_vorn_Text(-200, 50, row, 0, 1);
  // Pens at -200, -178, -156, -134 are not strictly inside -128.
  EXPECT_EQ(bb_vorn_Sprtup, 6);
  // Of the ten glyphs, six are left, and the first one drawn is at -112.
  EXPECT_FLOAT_EQ(X(0), -112);

  bb_vorn_Sprtup = 0;
  bb_vorn_overscan = 10;
  // An overscan of 10 widens the margin enough to keep one more glyph.
  bb_vorn_Text(-200, 50, row, 0, 1);
  EXPECT_EQ(bb_vorn_Sprtup, 7);

  bb_vorn_Sprtup = 0;
  bb_vorn_overscan = 0;
  // A glyph at y 727 is queued and one at 728 is not.
  bb_vorn_Text(100, 600 + 127, "A", 0, 1);
  bb_vorn_Text(100, 600 + 128, "A", 0, 1);
  EXPECT_EQ(bb_vorn_Sprtup, 1);
}

TEST_F(TextTest, LoadFontTakesTheSlotEvenWhenTheFileIsMissing) {
  bb_vorn_VORN_Font = 0;
  // A missing file returns 0 and leaves Img[99] null, but slot 99 still becomes the font, with
  // ImgD 128.
  EXPECT_EQ(bb_vorn_LoadFont(99, "no-such-font"), 0);
  EXPECT_EQ(bb_vorn_VORN_Font, 99);
  EXPECT_EQ(bb_vorn_VORN_ImgD[99], 128);
  EXPECT_EQ(bb_vorn_VORN_Img[99], nullptr);
}

TEST_F(TextTest, TheGlyphReaderSeesWordsAndGaps) {
  bb_vorn_Text(100, 50, "Hi there", 0, 1);
  bb_vorn_Text(100, 90, "1.", 0, 1);
  bb_vorn_Text(300, 90, "500", 2, 1);
  // Glyphs that share a y join into one line, with a space wherever a gap lies between them. So
  // "1." and the right-aligned "500" form one line.
  EXPECT_EQ(QueuedLines(), (std::vector<std::string>{"Hi there", "1. 500"}));
}

}  // namespace
