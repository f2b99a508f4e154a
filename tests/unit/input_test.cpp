/*
 * Tests the global key, touch and joystick state. A press counts as a hit only until EndUpdate,
 * and a key stays down until an update has seen it. Codes outside the table are ignored. The left
 * mouse button doubles as touch zero, and a cleared joystick reads as released.
 */
#include <gtest/gtest.h>

#include "input.h"

namespace {

class InputTest : public ::testing::Test {
 protected:
  // Reset runs per test because the state is shared by free functions, so a key held in one test
  // would leak into the next.
  InputTest() { sys::input::Reset(); }
};

}  // namespace

TEST_F(InputTest, HitsCountPressesUntilTheUpdateEnds) {
  sys::input::OnKey(65, true);
  sys::input::OnKey(65, true);  // a repeat is no new press
  EXPECT_EQ(bb_input_KeyHit(65), 1);
  EXPECT_EQ(bb_input_KeyDown(65), 1);
  sys::input::EndUpdate();
  EXPECT_EQ(bb_input_KeyHit(65), 0);
  EXPECT_EQ(bb_input_KeyDown(65), 1);
}

TEST_F(InputTest, ATapShorterThanAnUpdateIsStillSeenHeld) {
  sys::input::OnKey(13, true);
  // The release comes before any EndUpdate, so the key still reads down until the update ends and
  // a quick tap is not missed.
  sys::input::OnKey(13, false);
  EXPECT_EQ(bb_input_KeyDown(13), 1);
  sys::input::EndUpdate();
  EXPECT_EQ(bb_input_KeyDown(13), 0);
  sys::input::OnKey(13, true);
  sys::input::EndUpdate();
  sys::input::OnKey(13, false);  // seen by an update already: released at once
  EXPECT_EQ(bb_input_KeyDown(13), 0);
}

TEST_F(InputTest, CodesOutsideTheTableAreIgnored) {
  sys::input::OnKey(0, true);
  sys::input::OnKey(512, true);
  sys::input::OnKey(-4, true);
  EXPECT_EQ(bb_input_KeyDown(512), 0);
  EXPECT_EQ(bb_input_KeyHit(-4), 0);
}

TEST_F(InputTest, TheLeftButtonIsAlsoTouchZero) {
  sys::input::OnMouseMove(30, 40);
  sys::input::OnMouseButton(sys::input::kMouseLeft, true);
  EXPECT_EQ(bb_input_KeyDown(sys::input::kTouchFirst), 1);
  EXPECT_FLOAT_EQ(bb_input_TouchX(0), 30);
  EXPECT_FLOAT_EQ(bb_input_TouchY(0), 40);
}

TEST_F(InputTest, AVanishedPadReadsReleased) {
  // JoyButtonKey puts pad 1's button 3 into the same key table, so ClearJoystick has to release
  // that key as well as zero the axes.
  sys::input::OnKey(sys::input::JoyButtonKey(1, 3), true);
  sys::input::OnJoyAxes(1, 0, 0.5f, -1);
  sys::input::EndUpdate();
  sys::input::ClearJoystick(1);
  EXPECT_EQ(bb_input_KeyDown(sys::input::JoyButtonKey(1, 3)), 0);
  EXPECT_FLOAT_EQ(bb_input_JoyX(0, 1), 0);
  EXPECT_FLOAT_EQ(bb_input_JoyY(7, 1), 0);  // pairs outside the table read 0
}
