// The options overlay: rows, widgets, keys, taps, the list's motion and leaving.
#include <gtest/gtest.h>

#include "overlay_fixture.h"

namespace {

using namespace overlay_test;

// Row indices of the options list as these tests address them. Outside console mode row 7 is the
// last row that Down reaches, and console mode adds one more row below it.
constexpr int kRowBack = 0;
constexpr int kRowFullscreen = 1;
constexpr int kRowSfx = 2;
constexpr int kRowInvertLeft = 4;
constexpr int kRowScreenshot = 6;
constexpr int kRowFramerate = 7;
// The vertical distance, in virtual pixels, between the centres of neighbouring rows. Every tap
// and drag position that RowY works out depends on it.
constexpr int kRowSpacing = 116;

class OptionsTest : public OverlayFixture {
 protected:
  // Each test starts with the options overlay open and row 0 centred at y 128. So row 7 begins at
  // 128 + 7 × 116 = 940, below the 600-pixel screen.
  OptionsTest() : OverlayFixture(bb_vorn_Options) {
    bb_vorn_VORN_OptCred = kOverlayOptions;
    ListAt(128);
  }

  // Places the list so that row r is centred at offset + 116 r, at rest.
  static void ListAt(int offset) {
    // The target, the smoothed position and the speed are all set, so the first update neither
    // glides nor coasts. RowY reads the smoothed position.
    bb_vorn_VORN_MenuPos[kMenuOptScroll] = offset;
    bb_vorn_VORN_MenuPos[kMenuOptScrollSmooth] = offset;
    bb_vorn_VORN_MenuPos[kMenuOptScrollSpeed] = 0;
  }
  static int RowY(int row) { return bb_vorn_VORN_MenuPos[kMenuOptScrollSmooth] + kRowSpacing * row; }
  // These return references, so a test can both place the cursor or a setting and read it back.
  static int& Selected() { return bb_vorn_VORN_MenuPos[kMenuOptSelected]; }
  static int& Setting(int index) { return bb_vorn_VORN_Set[static_cast<size_t>(index)]; }
};

// From 7 the select key sends the slider to 0, and from 0 it sends it to 10. The overlay stays
// open and only the select sound plays.
TEST_F(OptionsTest, SelectOnASliderJumpsBetweenItsEnds) {
  Selected() = kRowSfx;
  Setting(kSetSfxVolume) = 7;
  Press(kKeyZ);
  EXPECT_EQ(Setting(kSetSfxVolume), 0);
  EXPECT_EQ(Sounds(), std::vector<int>{kSoundSelect});
  Press(kKeyZ);
  EXPECT_EQ(Setting(kSetSfxVolume), 10);
  EXPECT_EQ(bb_vorn_VORN_OptCred, kOverlayOptions);
}

TEST_F(OptionsTest, LeftAndRightStepASliderOncePerPressWithinItsRange) {
  Selected() = kRowSfx;
  Setting(kSetSfxVolume) = 0;
  // At the bottom end, Left leaves 0 in place but still plays the move sound.
  Press(kKeyLeft);
  EXPECT_EQ(Setting(kSetSfxVolume), 0);
  EXPECT_EQ(Sounds(), std::vector<int>{kSoundMove});  // still heard at the end
  // Holding Right through five updates steps the slider once, from 0 to 1.
  Key(kKeyRight, true);
  Run(5);
  EXPECT_EQ(Setting(kSetSfxVolume), 1);
  Key(kKeyRight, false);
  Run();
  // 14 lies past the top of the range 0 to 10, so the next Right step lands on 10 rather than 15.
  Setting(kSetSfxVolume) = 14;  // out of range: pulled back by the next key step
  Press(kKeyRight);
  EXPECT_EQ(Setting(kSetSfxVolume), 10);
}

TEST_F(OptionsTest, AnEffectsVolumeChangeIsHeardAtItsNewLevel) {
  Selected() = kRowSfx;
  Setting(kSetSfxVolume) = 7;
  Key(kKeyLeft, true);
  Run();
  // Keeps the last volume sent to the host. Left takes the level from 7 to 6, which is heard as 6
  // × 0.1 × 0.99 = 0.594.
  float volume = -1;
  for (const headless::AudioCall& call : host.AudioLog()) {
    if (call.op == "volume") volume = call.value;
  }
  EXPECT_FLOAT_EQ(volume, 6 * 0.1f * 0.99f);
}

TEST_F(OptionsTest, UpAndDownMoveTheSelectionWithoutWrapping) {
  // Up on row 0 stays there and is silent, because the list does not wrap.
  Press(kKeyUp);
  EXPECT_EQ(Selected(), 0);
  EXPECT_TRUE(Sounds().empty());
  Key(kKeyDown, true);
  Run(10);
  EXPECT_EQ(Selected(), 1);  // once per press
  Key(kKeyDown, false);
  Run();
  // Ten presses from row 1 stop at row 7.
  for (int i = 0; i < 10; ++i) Press(kKeyDown);
  EXPECT_EQ(Selected(), kRowFramerate);
}

TEST_F(OptionsTest, ConsoleModeAddsTheOverscanRowAndItsCornerBars) {
  // With console mode on, the same ten presses reach row 8.
  bb_vorn_isConsole = 1;
  for (int i = 0; i < 10; ++i) Press(kKeyDown);
  EXPECT_EQ(Selected(), kRowFramerate + 1);

  // With the list at 0 and row 1 selected, Right steps overscan from 5 to 6. The rectangles drawn
  // at (0, 0) with full red and green are then counted.
  ListAt(0);
  Selected() = 1;
  Setting(kSetOverscan) = 5;
  Press(kKeyRight);
  EXPECT_EQ(Setting(kSetOverscan), 6);
  int bars = 0;
  for (int i = 0; i < bb_vorn_Sprtup; ++i) {
    const float* e = Entry(i);
    const bool corner = e[kDrawKind] == kKindRect && e[kDrawParam] == 0 && e[kDrawParam + 1] == 0;
    if (corner && e[kDrawRed] == 255 && e[kDrawGreen] == 255) ++bars;
  }
  EXPECT_EQ(bars, 2);  // the two bars of the top-left corner
}

TEST_F(OptionsTest, TogglesFlipAndScreenshotModeFollowsAtOnce) {
  // At −300, row 6 is centred at −300 + 696 = 396, which is on screen. The setting and the live
  // screenshot flag flip together on the press, and letting go does not flip them back.
  ListAt(-300);
  Selected() = kRowScreenshot;
  Setting(kSetScreenshotMode) = 0;
  Key(kKeyZ, true);
  Run();
  EXPECT_EQ(Setting(kSetScreenshotMode), 1);
  EXPECT_EQ(bb_vorn_VORN_ScreenshotMode, 1);
  Key(kKeyZ, false);
  Run();
  EXPECT_EQ(bb_vorn_VORN_ScreenshotMode, 1);
}

TEST_F(OptionsTest, AFirstTapSelectsARowAndASecondTapFlipsItsToggle) {
  // At −200, row 4 sits at −200 + 464 = 264. Row 3 is selected and on screen, so the list has no
  // reason to glide and y stays valid for both taps.
  ListAt(-200);
  Selected() = kRowInvertLeft - 1;  // on screen, so the list rests
  Setting(kSetInvertLeftY) = 1;
  // 72 pixels right of the centre at x 400. The first tap only selects the row; the second flips 1
  // to 0 and changes the label from Inverted to Standard.
  const float toggleX = 400 + 72;
  const float y = static_cast<float>(RowY(kRowInvertLeft));
  Tap(toggleX, y);
  EXPECT_EQ(Selected(), kRowInvertLeft);
  EXPECT_EQ(Setting(kSetInvertLeftY), 1);
  EXPECT_EQ(Sounds(), std::vector<int>{kSoundMove});
  EXPECT_EQ(RowY(kRowInvertLeft), static_cast<int>(y));  // the list did not move
  EXPECT_TRUE(Shows("Inverted"));
  Tap(toggleX, y);
  EXPECT_EQ(Setting(kSetInvertLeftY), 0);
  EXPECT_TRUE(Shows("Standard"));
}

TEST_F(OptionsTest, SlidingAlongTheNotchesSetsTheValue) {
  // Row 2 sits at −100 + 232 = 132. Notch n is touched at 400 − 88 + 22n − 6, so notches 2, 3 and
  // 4 are at x 350, 372 and 394. The finger stays down, and each update sets the value under it.
  ListAt(-100);
  Selected() = kRowSfx;
  Setting(kSetSfxVolume) = 7;
  const float y = static_cast<float>(RowY(kRowSfx));
  for (int notch : {2, 3, 4}) {
    Touch(static_cast<float>(400 - 88 + 22 * notch - 6), y);
    Run();
    EXPECT_EQ(Setting(kSetSfxVolume), notch);
  }
  EXPECT_EQ(bb_vorn_VORN_MenuPos[kMenuOptScrollSpeed], 0);  // a slider press never drags
}

TEST_F(OptionsTest, ADragFlingsTheListWhichCoastsToRest) {
  // Dragging empty space up 6 pixels an update for three updates moves the list up and sets the
  // scrolled latch. It leaves a negative speed that rises by 1 each update until it reaches 0.
  const int start = bb_vorn_VORN_MenuPos[kMenuOptScroll];
  Touch(20, 300, -6);  // empty space, moving up 6 pixels an update
  Run(3);
  Untouch();
  Run();
  EXPECT_EQ(bb_vorn_kdis[kLatchOptScrolled], 1);
  EXPECT_LT(bb_vorn_VORN_MenuPos[kMenuOptScroll], start);
  const int speed = bb_vorn_VORN_MenuPos[kMenuOptScrollSpeed];
  EXPECT_LT(speed, 0);
  Run();
  EXPECT_EQ(bb_vorn_VORN_MenuPos[kMenuOptScrollSpeed], speed + 1);
  Run(20);
  EXPECT_EQ(bb_vorn_VORN_MenuPos[kMenuOptScrollSpeed], 0);
}

TEST_F(OptionsTest, TheListEndNeverRisesAboveMidScreen) {
  // The list starts far above its range, with the selection not followed. After it settles, row 8,
  // one past the last row, ends no higher than y 292 and stays there.
  ListAt(-2000);
  bb_vorn_kdis[kLatchOptScrolled] = 1;  // as after a drag: the selection is not followed
  Run(600);
  const int bottom = RowY(8);  // just below the last row
  EXPECT_GE(bottom, 300 - 8);
  Run();
  EXPECT_EQ(RowY(8), bottom);  // at rest
}

TEST_F(OptionsTest, TheSelectedRowGlidesOnScreen) {
  // Row 7 starts at 940. Within 200 updates the list glides until the row is above y 553.
  ListAt(128);
  Selected() = kRowFramerate;  // at 940, below the 600-pixel screen
  Run(200);
  EXPECT_LT(RowY(kRowFramerate), 600 - 63 + 16);
}

TEST_F(OptionsTest, BackLeavesOnlyAfterItWasLetGoAndSaves) {
  // An Escape already held when the overlay opens does nothing until it is released. A fresh press
  // then closes the overlay, saves once, plays the select sound and keeps row 2 selected.
  bb_vorn_LockKeys();  // as the opener leaves them
  Key(kKeyEscape, true);
  Run();
  EXPECT_EQ(bb_vorn_VORN_OptCred, kOverlayOptions);
  Key(kKeyEscape, false);
  Run();
  Selected() = kRowSfx;
  Press(kKeyEscape);
  EXPECT_EQ(bb_vorn_VORN_OptCred, kOverlayNone);
  EXPECT_EQ(host.Saves(), 1);
  EXPECT_EQ(Sounds(), std::vector<int>{kSoundSelect});
  EXPECT_EQ(Selected(), kRowSfx);  // leaving by the key keeps the place
}

TEST_F(OptionsTest, TheBackRowClosesBySelectOrBySecondTap) {
  // Select on row 0 closes the overlay and saves, and the scratch setting stays at 0.
  Press(kKeyZ);
  EXPECT_EQ(bb_vorn_VORN_OptCred, kOverlayNone);
  EXPECT_EQ(host.Saves(), 1);
  EXPECT_EQ(Setting(kSetScratch), 0);

  bb_vorn_VORN_OptCred = kOverlayOptions;
  Selected() = kRowSfx;
  // The first tap on row 0 selects it and the second one closes the overlay and saves again.
  Run();  // nothing held: the latches set on closing let go
  Tap(300, static_cast<float>(RowY(kRowBack)));  // selects
  EXPECT_EQ(bb_vorn_VORN_OptCred, kOverlayOptions);
  Tap(300, static_cast<float>(RowY(kRowBack)));  // activates
  EXPECT_EQ(bb_vorn_VORN_OptCred, kOverlayNone);
  EXPECT_EQ(Selected(), 0);
  EXPECT_EQ(host.Saves(), 2);
}

TEST_F(OptionsTest, FullscreenFlipsBySelectButNeverByTap) {
  // A tap on the already selected fullscreen row sends no window request. The select key sends
  // exactly one request, and its third value 1 means full screen.
  Selected() = kRowFullscreen;
  Tap(300, static_cast<float>(RowY(kRowFullscreen)));
  EXPECT_TRUE(host.WindowRequests().empty());
  Press(kKeyZ);
  ASSERT_EQ(host.WindowRequests().size(), 1u);
  EXPECT_EQ(host.WindowRequests()[0][2], 1);  // full screen
  EXPECT_EQ(Setting(kSetScratch), 0);
}

}  // namespace
