/*
 * Tests the draw list that producers such as Rect, Line and DrawImg append to, with Sprtup
 * counting its entries. Each entry copies the current style from VORN_DrawStyle, which setters
 * such as SetCol, SetSize and SetRot change without adding an entry. SetSkew and ResetDraw can add
 * style entries of their own.
 */
#include "host_fixture.h"

using DrawTest = HostFixture;

TEST_F(DrawTest, AFullListIgnoresProducersButNotStyleSetters) {
  for (int i = 0; i < 6000; ++i) bb_vorn_Rect(0, 0, 1, 1);
  // The list stops at 5001 entries however many more rectangles are asked for.
  EXPECT_EQ(bb_vorn_Sprtup, 5001);
  bb_vorn_Line(0, 0, 1, 1);
  bb_vorn_SetSkew(1, 0);
  EXPECT_EQ(bb_vorn_Sprtup, 5001);
  // Setting a colour still changes the style after the list is full.
  bb_vorn_SetCol(10, 20, 30, 0.5f);
  EXPECT_FLOAT_EQ(bb_vorn_VORN_DrawStyle[kDrawGreen], 20);
}

TEST_F(DrawTest, StyleSettersClampAndHonourTheirSentinels) {
  bb_vorn_SetCol(-5, 300, 7, 0.25f);
  // kKeepAlpha leaves the earlier alpha of 0.25 in place.
  bb_vorn_SetCol(1, 2, 3, kKeepAlpha);
  EXPECT_FLOAT_EQ(bb_vorn_VORN_DrawStyle[kDrawAlpha], 0.25f);
  // Channels clamp to 0..255 and alpha to at most 1.
  bb_vorn_SetCol(-5, 300, 7, 3);
  EXPECT_FLOAT_EQ(bb_vorn_VORN_DrawStyle[kDrawRed], 0);
  EXPECT_FLOAT_EQ(bb_vorn_VORN_DrawStyle[kDrawGreen], 255);
  EXPECT_FLOAT_EQ(bb_vorn_VORN_DrawStyle[kDrawAlpha], 1);
  // Given one size, SetSize uses it for y as well, while a given negative y stands as it is.
  bb_vorn_SetSize(2);
  EXPECT_FLOAT_EQ(bb_vorn_VORN_DrawStyle[kDrawSizeY], 2);
  bb_vorn_SetSize(2, -1);
  EXPECT_FLOAT_EQ(bb_vorn_VORN_DrawStyle[kDrawSizeY], -1);
}

TEST_F(DrawTest, EntriesCarryTheStyleAndTheirParameters) {
  bb_vorn_SetCol(1, 2, 3, 0.5f);
  bb_vorn_SetRot(30);
  bb_vorn_Rect(100, 50, 20, 10, 1, 1);
  const float* e = Entry(0);
  EXPECT_FLOAT_EQ(e[kDrawAlpha], 0.5f);
  EXPECT_FLOAT_EQ(e[kDrawBlue], 3);
  EXPECT_FLOAT_EQ(e[kDrawRot], 30);
  EXPECT_FLOAT_EQ(e[kDrawKind], kKindRect);
  // With handles 1, 1, the rectangle is moved back by half its size: 100 - 20 / 2 = 90 and 50 - 10
  // / 2 = 45.
  EXPECT_FLOAT_EQ(e[kDrawParam], 90);  // centred by the handle factors
  EXPECT_FLOAT_EQ(e[kDrawParam + 1], 45);
}

TEST_F(DrawTest, ImageFramesWrapAndSlotsOutsideTheRangeAreIgnored) {
  bb_vorn_VORN_ImgD[5] = 49;
  // With 49 frames, frame 50 wraps to 1, while -3 is kept as given.
  bb_vorn_DrawImg(5, 0, 0, 50);
  bb_vorn_DrawImg(5, 0, 0, -3);
  bb_vorn_DrawImg(0, 0, 0, 1);
  bb_vorn_DrawImg(100, 0, 0, 1);
  ASSERT_EQ(bb_vorn_Sprtup, 2);
  EXPECT_FLOAT_EQ(Entry(0)[kDrawParam + 3], 1);
  EXPECT_FLOAT_EQ(Entry(1)[kDrawParam + 3], -3);
}

TEST_F(DrawTest, AFrameOfAnEmptySlotDoesNotDivideByZero) {
  bb_vorn_DrawImg(7, 0, 0, 5);
  EXPECT_FLOAT_EQ(Entry(0)[kDrawParam + 3], 0);
}

// SetSkew queues a style entry (index 0), the rectangle follows at 1, and ResetDraw adds entry 2
// with the skew back at 0. A second reset adds nothing because no skew is left to drop.
TEST_F(DrawTest, ResetDrawDropsASkewWithOneStyleEntry) {
  bb_vorn_ResetDraw();
  EXPECT_EQ(bb_vorn_Sprtup, 0);  // nothing to drop
  bb_vorn_SetSkew(0.2f, 0);
  bb_vorn_Rect(0, 0, 1, 1);
  bb_vorn_ResetDraw();
  ASSERT_EQ(bb_vorn_Sprtup, 3);
  EXPECT_FLOAT_EQ(Entry(2)[kDrawKind], kKindStyle);
  EXPECT_FLOAT_EQ(Entry(2)[kDrawSkewX], 0);
  bb_vorn_ResetDraw();
  EXPECT_EQ(bb_vorn_Sprtup, 3);
}

TEST_F(DrawTest, InkAndTheColourWheel) {
  bb_vorn_Ink(9, 0.5f);
  // Ink 9 at strength 0.5 gives red 255 × 0.5 = 127.5.
  EXPECT_FLOAT_EQ(bb_vorn_VORN_DrawStyle[kDrawRed], 127.5f);
  bb_vorn_Ink(0, 1);
  EXPECT_NEAR(bb_vorn_VORN_DrawStyle[kDrawGreen], 76.5f, 1e-4);
  bb_vorn_BGRot(0, 1, 1);
  EXPECT_FLOAT_EQ(bb_vorn_VORN_DrawStyle[kStyleTargetRed], 255);
  EXPECT_NEAR(bb_vorn_VORN_DrawStyle[kStyleTargetGreen], 63.75f, 0.01);
  EXPECT_FLOAT_EQ(bb_vorn_VORN_DrawStyle[kStyleClearAlpha], 1);
}
