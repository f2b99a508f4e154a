// The game library's replay of a committed display list on the real
// renderer: a skewed entry, and the cap on the entries one frame draws.
#include <gtest/gtest.h>

#include "graphics.h"
#include "pixel_probe.h"
#include "test_window.h"
#include "vorn.h"

namespace glfwhost {
namespace {

// The 160 x 120 test window shows the 800 x 600 virtual screen at a fifth.
constexpr float kVirtualPerPixel = 5;

class ReplayWindowTest : public ::testing::Test {
 protected:
  ReplayWindowTest() {
    TestHost();
    bb_vorn_Init();
    bb_app_ValidateDeviceWindow(false);
  }

  // Entries that draw nothing on screen, to make up a list worth committing.
  static void Filler(int count) {
    bb_vorn_SetCol(255, 255, 255, 1);
    for (int i = 0; i < count; ++i) bb_vorn_Rect(-100, -100, 1, 1);
  }

  static void Colour(Rgb c) { bb_vorn_SetCol(static_cast<float>(c.r), static_cast<float>(c.g),
                                             static_cast<float>(c.b), 1); }

  // Commits the list and renders it as a frame does; returns what was shown.
  static Screenshot Render() {
    bb_vorn_Buffer();
    GlfwHost& host = TestHost();
    host.KeepNextFrame();
    sys::gfx::BeginRender();
    bb_vorn_RenderWorld();
    sys::gfx::EndRender();
    return host.KeptFrame();
  }
};

TEST_F(ReplayWindowTest, ASkewedEntryLeansTheShapesAfterIt) {
  Filler(20);
  bb_vorn_SetSkew(0.5f, 0);
  Colour(kRed);
  bb_vorn_Rect(100, 100, 100, 100);
  const Screenshot shot = Render();
  // Unskewed, the square would cover device x 20..40 and y 20..40; the skew
  // moves each row half a device pixel right per virtual pixel down, so its top
  // row spans x 70..90 and its bottom row x 120..140.
  ExpectShows(shot, {{80, 21, kRed}, {25, 21, kBlack}, {130, 38, kRed}, {75, 38, kBlack}});
}

TEST_F(ReplayWindowTest, AtMost4999EntriesAreDrawn) {
  Filler(4998);
  Colour(kGreen);
  bb_vorn_Rect(0, 0, 20 * kVirtualPerPixel, 20 * kVirtualPerPixel);  // entry 4,998: drawn
  Colour(kRed);
  bb_vorn_Rect(50 * kVirtualPerPixel, 0, 20 * kVirtualPerPixel, 20 * kVirtualPerPixel);
  bb_vorn_Rect(100 * kVirtualPerPixel, 0, 20 * kVirtualPerPixel, 20 * kVirtualPerPixel);
  ASSERT_EQ(bb_vorn_Sprtup, 5001);
  const Screenshot shot = Render();
  ExpectShows(shot, {{10, 10, kGreen}, {60, 10, kBlack}, {110, 10, kBlack}});
  EXPECT_EQ(bb_vorn_VORN_Data[kDataEntriesDrawn], 4999);
}

TEST_F(ReplayWindowTest, TheClearColourFillsTheWindowAndTurnsBlackWhilePaused) {
  float* style = bb_vorn_VORN_DrawStyle.data();
  style[kStyleClearRed] = 0;
  style[kStyleClearGreen] = 0;
  style[kStyleClearBlue] = 255;
  style[kStyleClearAlpha] = 1;
  Filler(16);
  ExpectShows(Render(), {{0, 0, kBlue}, {159, 119, kBlue}});
  bb_vorn_VORN_Paused = 1;
  ExpectShows(Render(), {{0, 0, kBlack}, {159, 119, kBlack}});
}

}  // namespace
}  // namespace glfwhost
