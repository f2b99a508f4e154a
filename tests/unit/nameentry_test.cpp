// Name entry: spelling the 13 boxes with keys and taps, and finishing.
#include <gtest/gtest.h>

#include <string>

#include "overlay_fixture.h"

namespace {

using namespace overlay_test;

// A box holds its character minus 32, so a space (code 32) is stored as 0.
constexpr int kSpace = 0;

// Code('A') is 65 - 32 = 33, the same frame number that Drawn reads back.
int Code(char c) { return c - 32; }

class NameEntryTest : public OverlayFixture {
 protected:
  // The name overlay is marked open and a fresh user is made, so the boxes start as "Name" padded
  // with spaces, with the cursor on box 0.
  NameEntryTest() : OverlayFixture(bb_vorn_EnterName) {
    bb_vorn_VORN_OptCred = kOverlayName;
    bb_vorn_NewUser();
    Cursor() = 0;
  }

  static int& Cursor() { return bb_vorn_VORN_MenuPos[kMenuNameCursor]; }
  static int& Box(int i) { return bb_vorn_VORN_Username[static_cast<size_t>(i)]; }
  // There are 13 boxes, 32 apart, with box 6 centred at x 400: 400 - 192 + 32 * 6 = 400.
  static float BoxX(int i) { return static_cast<float>(400 - 192 + 32 * i); }

  // The frames drawn in the boxes: each is the box's character code.
  static std::string Drawn() {
    std::string text;
    for (int i = 0; i < bb_vorn_Sprtup; ++i) {
      const float* e = bb_vorn_VORN_Draw.data() + static_cast<size_t>(i) * kDrawStride;
      // Only font-slot images at size 1 count, which leaves out the text drawn at other sizes.
      if (e[kDrawKind] != kKindImage || e[kDrawParam] != kFontSlot || e[kDrawSizeX] != 1) continue;
      if (e[kDrawRot] != 0) continue;  // the turned arrows
      text += static_cast<char>(e[kDrawParam + 3] + 32);
    }
    return text;
  }
};

TEST_F(NameEntryTest, TheFreshNameShowsInTheBoxes) {
  Run();
  EXPECT_EQ(Drawn(), "Name         ");
  EXPECT_TRUE(Shows("Enter Your Name"));
}

TEST_F(NameEntryTest, UpAndDownStepThroughTheCharacters) {
  struct Case {
    int from;
    int key;
    int to;
  };
  // These cases pin the places where the up and down cycle jumps instead of following plain order.
  // Up from space goes to 'A', down from '!' wraps to '~', and up from '>' goes back to space.
  const Case cases[] = {
      {kSpace, kKeyUp, Code('A')},    {kSpace, kKeyDown, Code('9')},
      {Code('!'), kKeyDown, Code('~')}, {Code('A'), kKeyDown, Code('@')},
      {Code('@'), kKeyDown, kSpace},  {Code('~'), kKeyUp, Code('A')},
      {Code('9'), kKeyUp, Code(':')}, {Code('>'), kKeyUp, kSpace},
  };
  for (const Case& c : cases) {
    Box(0) = c.from;
    Press(c.key);
    EXPECT_EQ(Box(0), c.to) << c.from << " " << c.key;
  }
  // Each press in the table plays exactly one sound.
  EXPECT_EQ(Sounds().size(), std::size(cases));
}

TEST_F(NameEntryTest, HoldingADirectionRepeatsFasterAndFaster) {
  Run();  // nothing held: the repeat rests
  Box(0) = kSpace;
  Key(kKeyUp, true);
  std::vector<int> steps;
  for (int update = 1; update <= 48; ++update) {
    const int before = Box(0);
    Run();
    if (Box(0) != before) steps.push_back(update);
  }
  // Holding up steps at update 1, then after gaps of 30, 15 and 2 updates.
  EXPECT_EQ(steps, (std::vector<int>{1, 31, 46, 48}));
}

TEST_F(NameEntryTest, AdvanceCopiesThePreviousCharacterIntoANewBox) {
  Cursor() = 3;
  Box(3) = Code('K');
  Press(kKeyZ);
  EXPECT_EQ(Cursor(), 4);
  EXPECT_EQ(Box(4), Code('K'));
  Box(5) = Code('q');
  Press(kKeyZ);
  EXPECT_EQ(Box(5), Code('q'));  // a box that holds a character keeps it
  // On the last box, advancing leaves the cursor where it is.
  Cursor() = 12;
  Press(kKeyZ);
  EXPECT_EQ(Cursor(), 12);
}

TEST_F(NameEntryTest, TheCursorWrapsSidewaysButDeleteStopsAtTheFirstBox) {
  Cursor() = 12;
  Press(kKeyRight);
  EXPECT_EQ(Cursor(), 0);
  Press(kKeyLeft);
  EXPECT_EQ(Cursor(), 12);
  Cursor() = 0;
  Press(kKeyX);
  EXPECT_EQ(Box(0), kSpace);
  EXPECT_EQ(Cursor(), 0);
  Cursor() = 2;
  Press(kKeyX);
  EXPECT_EQ(Box(2), kSpace);
  EXPECT_EQ(Cursor(), 1);
}

TEST_F(NameEntryTest, LeftWinsOverRightAndOnlyOneActionActsPerPress) {
  Cursor() = 5;
  Key(kKeyLeft, true);
  Key(kKeyRight, true);
  Key(kKeyX, true);
  // Left, right and delete are all held for ten updates, yet only one move left happens and only
  // one sound plays.
  Run(10);
  EXPECT_EQ(Cursor(), 4);
  EXPECT_EQ(Box(5), 0);  // delete did not act
  EXPECT_EQ(Sounds(), std::vector<int>{kSoundMove});
}

TEST_F(NameEntryTest, EnterFinishesWhileButtonOneAdvances) {
  Press(kKeyZ);
  EXPECT_EQ(bb_vorn_VORN_OptCred, kOverlayName);
  EXPECT_EQ(Cursor(), 1);
  Key(kKeyEnter, true);
  Run();
  EXPECT_EQ(Cursor(), 1);
  EXPECT_EQ(bb_vorn_VORN_OptCred, kOverlayNone);
  EXPECT_EQ(bb_vorn_VORN_ForceSend, 1);
  EXPECT_EQ(host.Saves(), 1);
  EXPECT_EQ(bb_vorn_kdis[kLatchNameSelect], 1);  // every latch is set for the next screen
}

TEST_F(NameEntryTest, BackFinishesButOnlyAfterTheOpenersKeysWereLetGo) {
  // LockKeys latches the keys, so an escape already held when the overlay opened does nothing
  // until it is let go.
  bb_vorn_LockKeys();
  Key(kKeyEscape, true);
  Run(3);
  EXPECT_EQ(bb_vorn_VORN_OptCred, kOverlayName);
  Key(kKeyEscape, false);
  Run();
  Press(kKeyV);  // button4
  EXPECT_EQ(bb_vorn_VORN_OptCred, kOverlayNone);
  EXPECT_EQ(Sounds(), std::vector<int>{kSoundSelect});
}

TEST_F(NameEntryTest, TapsMoveTheCursorStepTheCharacterAndFinish) {
  Tap(BoxX(6), 300);
  EXPECT_EQ(Cursor(), 6);
  Tap(BoxX(6) - 8, 300 - 8 - 60);  // the up arrow above the raised box
  EXPECT_EQ(Box(6), Code('A'));
  Tap(BoxX(6) - 8, 300 - 8 + 60);  // the down arrow below it
  EXPECT_EQ(Box(6), Code('@'));
  // A tap at 48, 38 finishes just as Enter does, and it also sets ForceSend.
  Tap(48, 38);
  EXPECT_EQ(bb_vorn_VORN_OptCred, kOverlayNone);
  EXPECT_EQ(bb_vorn_VORN_ForceSend, 1);
}

TEST_F(NameEntryTest, TheFinishPictureSwapsBetweenKeyboardAndJoypadEverySecond) {
  // At 10.5 seconds the picture shows one input and at 11.5 the other, so it follows whole
  // seconds.
  host.SetSeconds(10.5);
  Run();
  EXPECT_EQ(bb_vorn_KeyPadMouse, 1);
  host.SetSeconds(11.5);
  Run();
  EXPECT_EQ(bb_vorn_KeyPadMouse, 0);
}

TEST_F(NameEntryTest, ACursorLeftOutOfRangeStillNamesABox) {
  Cursor() = 128;  // the options list shares this entry
  Press(kKeyUp);
  // A cursor of 128 is clamped to the last box, 12, and up then steps that box from space to 'A'.
  EXPECT_EQ(Cursor(), 12);
  EXPECT_EQ(Box(12), Code('A'));
}

}  // namespace
