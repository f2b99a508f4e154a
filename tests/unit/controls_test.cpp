/*
 * Tests how keyboard, joypad and pointer input become per-device control rows and the queries that
 * read them. Each test feeds raw events through sys::input, calls Fold to run one update, then
 * reads bb_vorn_VORN_Control through Ctl or asks PlayKey, ControlX and ControlY. Row 0 is the
 * keyboard and pad n reads as row n + 1: pad 0 lands in row 1 and pad 2 in row 3. The fixture
 * resets the input state on both ends so that keys held in one test cannot leak into the next.
 */
#include "host_fixture.h"
#include "input.h"

namespace {

constexpr int kKeyEscape = 27;
constexpr int kKeyRight = 39;
constexpr int kKeyUp = 38;
constexpr int kKeyEnter = 13;
constexpr int kPadBack = 6;
constexpr int kPadRight = 10;

class ControlsTest : public HostFixture {
 protected:
  ControlsTest() { sys::input::Reset(); }
  ~ControlsTest() override { sys::input::Reset(); }

  // Rows lie kCtlStride floats apart in one flat array, and slot picks the field within a row.
  static float Ctl(int row, int slot) {
    return bb_vorn_VORN_Control[static_cast<size_t>(row * kCtlStride + slot)];
  }
  static void Key(int code, bool down) { sys::input::OnKey(code, down); }
  static void PadButton(int pad, int button, bool down) {
    // Pad buttons take the same OnKey path as keys, under the code JoyButtonKey gives for that pad
    // and button.
    sys::input::OnKey(sys::input::JoyButtonKey(pad, button), down);
  }
  // One update's fold of the controls, and the end of that update.
  static void Fold() {
    bb_vorn_DoControls();
    sys::input::EndUpdate();
  }
  // Writes straight into touch slot k and never releases it, so a test that wants the pointer up
  // must clear kTouchDown itself.
  static void Touch(int k, float x, float y) {
    float* slot = bb_vorn_VORN_Touch.data() + k * kTouchStride;
    slot[kTouchDown] = 1;
    slot[kTouchX] = x;
    slot[kTouchY] = y;
  }
};

// The stick ramps by 0.4 an update while the key is held (0.4, 0.8, then clamped at 1.0) and falls
// by 0.25 an update once it is let go. The direction flag follows the key at once.
TEST_F(ControlsTest, AHeldKeyRampsTheStickAndLettingGoSettlesIt) {
  const float held[] = {0.4f, 0.8f, 1.0f};
  const float released[] = {0.75f, 0.5f, 0.25f, 0.0f};
  Key(kKeyRight, true);
  for (float expected : held) {
    Fold();
    EXPECT_NEAR(Ctl(0, kCtlLeftX), expected, 1e-6);
    EXPECT_EQ(Ctl(0, kCtlRight), 1);
  }
  Key(kKeyRight, false);
  for (float expected : released) {
    Fold();
    EXPECT_NEAR(Ctl(0, kCtlLeftX), expected, 1e-6);
    EXPECT_EQ(Ctl(0, kCtlRight), 0);
  }
}

TEST_F(ControlsTest, TheLeftStickHasADeadZoneAndOverridesTheRampBeyondIt) {
  // Mixing off keeps the keyboard out of pad 0's row, so row 1 shows only the stick.
  bb_vorn_VORN_MixControls = 0;
  struct Case {
    float x, y;            // as the framework reports them (y up)
    float leftX, leftY;    // the row after one update from rest
    float left, right, up, down;
  };
  const Case cases[] = {
      {0.25f, 0.25f, 0, 0, 0, 0, 0, 0},        // dead zone
      {0.3f, 0, 0.3f, 0, 0, 0, 0, 0},          // replaces the ramp, sets no direction
      {-0.8f, 0, -0.8f, 0, 1, 0, 0, 0},
      {0, 0.8f, 0, -0.8f, 0, 0, 1, 0},         // pushed up reads as up
      {0.1f, -0.9f, 0.1f, 0.9f, 0, 0, 0, 1},
  };
  // With invert on, the framework's y is negated: a push of 0.8 up reads as -0.8 and sets the up
  // flag.
  bb_vorn_VORN_Set[kSetInvertLeftY] = 1;
  for (const Case& c : cases) {
    // Zeroing row 1 before each case makes every case start from rest, not from the previous
    // case's values.
    bb_vorn_VORN_Control[kCtlStride + kCtlLeftX] = 0;
    bb_vorn_VORN_Control[kCtlStride + kCtlLeftY] = 0;
    sys::input::OnJoyAxes(0, 0, c.x, c.y);
    Fold();
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    EXPECT_FLOAT_EQ(Ctl(1, kCtlLeftX), c.leftX);
    EXPECT_FLOAT_EQ(Ctl(1, kCtlLeftY), c.leftY);
    EXPECT_EQ(Ctl(1, kCtlLeft), c.left);
    EXPECT_EQ(Ctl(1, kCtlRight), c.right);
    EXPECT_EQ(Ctl(1, kCtlUp), c.up);
    EXPECT_EQ(Ctl(1, kCtlDown), c.down);
  }

  // With the invert setting off, the framework's y comes through as it is.
  bb_vorn_VORN_Set[kSetInvertLeftY] = 0;
  sys::input::OnJoyAxes(0, 0, 0, 0.8f);
  Fold();
  EXPECT_FLOAT_EQ(Ctl(1, kCtlLeftY), 0.8f);
}

// At (0.2, 0.3) both axes read 0, yet at (0.2, 0.5) x reads 0.2, so the dead zone is judged on the
// whole stick, not axis by axis. The y is -0.5 because inverting is on.
TEST_F(ControlsTest, TheRightStickCountsOnlyBeyondItsDeadZone) {
  bb_vorn_VORN_Set[kSetInvertRightY] = 1;
  sys::input::OnJoyAxes(2, 1, 0.2f, 0.3f);
  Fold();
  EXPECT_EQ(Ctl(3, kCtlRightX), 0);
  EXPECT_EQ(Ctl(3, kCtlRightY), 0);
  sys::input::OnJoyAxes(2, 1, 0.2f, 0.5f);
  Fold();
  EXPECT_FLOAT_EQ(Ctl(3, kCtlRightX), 0.2f);
  EXPECT_FLOAT_EQ(Ctl(3, kCtlRightY), -0.5f);
}

TEST_F(ControlsTest, PlayerCodesReadTheirRows) {
  Key(kKeyEscape, true);
  PadButton(1, kPadBack, true);
  Key(kKeyRight, true);
  PadButton(0, kPadRight, true);
  bb_vorn_VORN_MixControls = 0;
  Fold();
  // Escape on the keyboard and Back on pad 1 both count, giving 2.
  EXPECT_EQ(bb_vorn_PlayKey(kCtlBackAlias, kPlayerAny), 2);  // keyboard and pad 1
  EXPECT_EQ(bb_vorn_PlayKey(kCtlRight, kPlayerOne), 1);      // the keyboard row alone
  EXPECT_EQ(bb_vorn_PlayKey(kCtlRight, 0), 1);               // pad 0 alone

  // Mixing adds the keyboard into pad 0's row, so "any device" counts it twice.
  bb_vorn_VORN_MixControls = 1;
  // Restarts pad 0's ramp, so its right button gives 0.4 on this fold while the keyboard row
  // reaches 0.8.
  bb_vorn_VORN_Control[kCtlStride + kCtlLeftX] = 0;
  Fold();
  EXPECT_EQ(bb_vorn_PlayKey(kCtlBackAlias, kPlayerAny), 3);
  EXPECT_EQ(bb_vorn_PlayKey(kCtlBack, kPlayerKeyboard), 1);
  EXPECT_EQ(bb_vorn_PlayKey(kCtlBack, 1), 1);
  EXPECT_EQ(bb_vorn_PlayKey(kCtlBack, 0), 1);
  EXPECT_EQ(bb_vorn_PlayKey(kCtlRight, kPlayerOne), 2);
  EXPECT_FLOAT_EQ(bb_vorn_ControlX(kPlayerOne, 0), 1.0f);  // 0.4 + 0.8, clamped

  // Player numbers outside the accepted range read 0 from every query rather than indexing past
  // the rows.
  for (int player : {-4, 4, 5, 100}) {
    EXPECT_EQ(bb_vorn_PlayKey(kCtlBack, player), 0) << player;
    EXPECT_EQ(bb_vorn_ControlX(player, 0), 0) << player;
    EXPECT_EQ(bb_vorn_ControlY(player, 0), 0) << player;
  }
  EXPECT_EQ(bb_vorn_PlayKey(-1, kPlayerAny), 0);
  EXPECT_EQ(bb_vorn_PlayKey(100, kPlayerAny), 0);
  EXPECT_EQ(bb_vorn_ControlX(kPlayerOne, 2), 0);
}

// The disabled pad loses its button and both sticks. The press stays in the input state, so
// clearing the flag and folding again reads the button at once.
TEST_F(ControlsTest, ADisabledJoypadReadsNothing) {
  bb_vorn_Joy_Disable[2] = 1;
  PadButton(2, 0, true);
  sys::input::OnJoyAxes(2, 0, 0.9f, 0);
  sys::input::OnJoyAxes(2, 1, 0.9f, 0);
  Fold();
  EXPECT_EQ(Ctl(3, kCtlButton1), 0);
  EXPECT_EQ(Ctl(3, kCtlLeftX), 0);
  EXPECT_EQ(Ctl(3, kCtlRightX), 0);
  bb_vorn_Joy_Disable[2] = 0;
  Fold();
  EXPECT_EQ(Ctl(3, kCtlButton1), 1);
}

TEST_F(ControlsTest, APointerSteersPlayerOneOnly) {
  Key(kKeyUp, true);
  Fold();
  // With mdAll set, the pointer's mPadx and mPady take the place of the stick for the player
  // queries checked here.
  bb_vorn_mdAll = 1;
  bb_vorn_mPadx = 0.5f;
  bb_vorn_mPady = -0.25f;
  EXPECT_EQ(bb_vorn_ControlX(kPlayerOne, 0), 0.5f);
  EXPECT_EQ(bb_vorn_ControlY(0, 1), -0.25f);
  EXPECT_EQ(bb_vorn_ControlY(1, 0), 0);
  bb_vorn_mdAll = 0;
  // With the pointer off, the keyboard's up arrow after one fold gives -0.4, the first ramp step
  // with up being negative.
  EXPECT_FLOAT_EQ(bb_vorn_ControlY(kPlayerKeyboard, 0), -0.4f);
}

TEST_F(ControlsTest, PointerTestsIncludeEdgesAndOnlyDownSlots) {
  EXPECT_EQ(bb_vorn_MouseIn(10, 10, 20, 20), 0);
  // A touch at (30, 10) lies on the right and top edges of the 10..30 square, and edges count.
  Touch(3, 30, 10);
  EXPECT_EQ(bb_vorn_MouseIn(10, 10, 20, 20), 1);
  EXPECT_EQ(bb_vorn_MouseIn(10, 10.5f, 20, 20), 0);
  // A centred box of width 20 around x 20 reaches 30, but width 19 stops at 29.5.
  EXPECT_EQ(bb_vorn_MouseIn_Centered(20, 20, 20, 20), 1);
  EXPECT_EQ(bb_vorn_MouseIn_Centered(20, 20, 19, 20), 0);
  // From (33, 14) to (30, 10) is 3 across and 4 down, exactly 5 away.
  EXPECT_EQ(bb_vorn_MouseIn_Radius(33, 14, 5), 1);  // 3, 4, 5
  EXPECT_EQ(bb_vorn_MouseIn_Radius(33, 14, 4.99f), 0);
  // Only a down value of exactly 1 counts as a touch.
  bb_vorn_VORN_Touch[3 * kTouchStride + kTouchDown] = 0.5f;  // down means exactly 1
  EXPECT_EQ(bb_vorn_MouseIn(10, 10, 20, 20), 0);
}

TEST_F(ControlsTest, AButtonDrawsAndIsHitInsideItsFrameWidth) {
  bb_vorn_ResetDraw();
  bb_vorn_VORN_ImgW[80] = 64;
  bb_vorn_VORN_ImgD[80] = 16;
  bb_vorn_SetSize(0.5f, 2);
  // At size 0.5 this touch falls inside the button and at size 0.4 it does not, so the hit area
  // scales with SetSize.
  Touch(0, 100 + 16, 100 + 64);
  EXPECT_EQ(bb_vorn_Button(80, 100, 100, 3), 1);
  ASSERT_EQ(bb_vorn_Sprtup, 1);
  EXPECT_EQ(Entry(0)[kDrawParam + 3], 3);
  bb_vorn_SetSize(0.4f, 2);
  EXPECT_EQ(bb_vorn_Button(80, 100, 100, 3), 0);
  EXPECT_EQ(bb_vorn_Button(0, 100, 100, 3), 0);
  // Slots 0 and 100 neither hit nor draw: only the size 0.4 call adds an entry, taking Sprtup to
  // 2.
  EXPECT_EQ(bb_vorn_Button(100, 100, 100, 3), 0);
  EXPECT_EQ(bb_vorn_Sprtup, 2);
}

// With nothing pressed the guess is 1, an Enter press makes it 0, and an active pointer makes it
// 2.
TEST_F(ControlsTest, TheControlMethodIsGuessedFromButtonsAndThePointer) {
  Fold();
  bb_vorn_GuessControlMethod();
  EXPECT_EQ(bb_vorn_KeyPadMouse, 1);
  Key(kKeyEnter, true);
  Fold();
  bb_vorn_GuessControlMethod();
  EXPECT_EQ(bb_vorn_KeyPadMouse, 0);
  bb_vorn_mdAll = 1;
  bb_vorn_GuessControlMethod();
  EXPECT_EQ(bb_vorn_KeyPadMouse, 2);
}

TEST_F(ControlsTest, SettersLatchesAndTheSettingsAccessor) {
  // Indices 250 and -1 are refused: SetSet returns 0 and writes nothing. 249 is accepted, and
  // kReadSetting reads it back unchanged.
  EXPECT_EQ(bb_vorn_SetSet(250, 5), 0);
  EXPECT_EQ(bb_vorn_VORN_Set[250], 0);
  EXPECT_EQ(bb_vorn_SetSet(-1, 5), 0);
  EXPECT_EQ(bb_vorn_SetSet(249, 7), 7);
  EXPECT_EQ(bb_vorn_VORN_Set[249], 7);
  EXPECT_EQ(bb_vorn_SetSet(249, kReadSetting), 7);

  bb_vorn_LockKeys();
  for (int i = 0; i < kLatchCount; ++i) {
    EXPECT_EQ(bb_vorn_kdis[static_cast<size_t>(i)], 1);
    EXPECT_EQ(bb_vorn_mdis[static_cast<size_t>(i)], 1);
  }

  bb_vorn_VORN_AllowMouseControl = 1;
  // SetConsole(1) also sets HasQuit and turns off mouse control. The four setters after it each
  // undo or set one of those flags.
  bb_vorn_SetConsole(1);
  EXPECT_EQ(bb_vorn_isConsole, 1);
  EXPECT_EQ(bb_vorn_HasQuit, 1);
  EXPECT_EQ(bb_vorn_VORN_AllowMouseControl, 0);
  bb_vorn_ShowQuitButton(0);
  bb_vorn_AllowMouseAnalogue(1);
  bb_vorn_MixControls(0);
  bb_vorn_AllowName(1);
  EXPECT_EQ(bb_vorn_HasQuit, 0);
  EXPECT_EQ(bb_vorn_VORN_AllowMouseControl, 1);
  EXPECT_EQ(bb_vorn_VORN_MixControls, 0);
  EXPECT_EQ(bb_vorn_VORN_AllowName, 1);
}

}  // namespace
