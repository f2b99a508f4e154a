// What the X server shows of the test window, read from the server itself:
// a frame that repeats the last is not drawn and stays on screen; the next
// change and a resize show; uncovered or resized while the game has no focus,
// the window gets its last frame back without a render.
#include <chrono>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "graphics.h"
#include "pixel_probe.h"
#include "test_window.h"
#include "x_screen.h"

namespace glfwhost {
namespace {

constexpr auto kWaitLimit = std::chrono::seconds(2);

class PresentWindowTest : public ::testing::Test {
 protected:
  PresentWindowTest() {
    TestHost();
    window_ = std::strtoul(TestWindowId().c_str(), nullptr, 10);
  }

  // One frame over any window size in one colour; the same vertices whatever
  // the size, so only a change of size tells two such frames apart.
  static void Fill(Rgb c) {
    sys::gfx::BeginRender();
    bb_graphics_SetColor(static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b));
    bb_graphics_DrawRect(-10, -10, 4000, 3000);
    sys::gfx::EndRender();
  }

  // Waits, running `pump` between looks, until the X server shows `want` at
  // (x, y) of the window.
  ::testing::AssertionResult ShowsSoon(int x, int y, Rgb want, const std::function<void()>& pump) {
    const auto limit = std::chrono::steady_clock::now() + kWaitLimit;
    xscreen::Pixel got = x_.Shown(window_, x, y);
    while (!Near(got, want) && std::chrono::steady_clock::now() < limit) {
      pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      got = x_.Shown(window_, x, y);
    }
    if (Near(got, want)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << x << ", " << y << ") shows (" << got.r << ", "
                                         << got.g << ", " << got.b << ")";
  }
  ::testing::AssertionResult ShowsSoon(int x, int y, Rgb want) {
    return ShowsSoon(x, y, want, [] { TestHost().PollEvents(); });
  }

  static bool Near(xscreen::Pixel a, Rgb b) {
    return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance &&
           std::abs(a.b - b.b) <= kTolerance;
  }

  void FocusBack() {
    x_.Focus(window_);
    EXPECT_TRUE(PollUntil([] { return TestHost().Focused(); }));
  }

  xscreen::Connection x_;
  unsigned long window_ = 0;
};

TEST_F(PresentWindowTest, ARepeatedFrameIsNotDrawnAndStaysOnScreen) {
  ASSERT_TRUE(x_.Open());
  GlfwHost& host = TestHost();
  Fill(kBlue);
  const int drawn = sys::gfx::FramesDrawn();
  Fill(kBlue);
  Fill(kBlue);
  EXPECT_EQ(sys::gfx::FramesDrawn(), drawn);
  EXPECT_TRUE(ShowsSoon(kTestWidth / 2, kTestHeight / 2, kBlue));

  Fill(kRed);  // the next change shows
  EXPECT_EQ(sys::gfx::FramesDrawn(), drawn + 1);
  EXPECT_TRUE(ShowsSoon(kTestWidth / 2, kTestHeight / 2, kRed));

  // The same frame at another size is drawn, and covers the new size.
  host.SetDeviceWindow(2 * kTestWidth, kTestHeight, sys::kWindowDecorated);
  ASSERT_TRUE(PollUntil([&] { return host.DeviceWidth() == 2 * kTestWidth; }));
  Fill(kRed);
  EXPECT_EQ(sys::gfx::FramesDrawn(), drawn + 2);
  EXPECT_TRUE(ShowsSoon(2 * kTestWidth - 2, kTestHeight / 2, kRed));
  host.SetDeviceWindow(kTestWidth, kTestHeight, sys::kWindowDecorated);
  EXPECT_TRUE(PollUntil([&] { return host.DeviceWidth() == kTestWidth; }));
}

// A frame that changes little is drawn only where it changed: the picture
// must be the one a whole drawing gives, pixel for pixel, lines and turned
// shapes included.
TEST_F(PresentWindowTest, AFrameDrawnWhereItChangedMatchesItDrawnWhole) {
  ASSERT_TRUE(x_.Open());
  GlfwHost& host = TestHost();
  const auto scene = [](float shift) {
    sys::gfx::BeginRender();
    bb_graphics_SetColor(20, 40, 60);
    bb_graphics_DrawRect(0, 0, kTestWidth, kTestHeight);
    bb_graphics_SetColor(255, 0, 0);
    bb_graphics_DrawRect(40 - shift, 10, 20, 20);  // moves left, off its old place
    bb_graphics_SetColor(0, 255, 0);
    bb_graphics_DrawRect(100, 70, 30, 30);  // still
    bb_graphics_SetColor(255, 255, 0);
    bb_graphics_SetAlpha(0.5f);
    const float triangle[6] = {5 + shift / 8, 40, 18, 50.5f, 6, 60 - shift / 4};
    bb_graphics_DrawPoly(triangle, 6);
    bb_graphics_SetAlpha(1);
    bb_graphics_DrawLine(5, 70, 18, 80 + shift / 3);
    sys::gfx::EndRender();
  };
  scene(0);
  const int drawn = sys::gfx::FramesDrawn();
  scene(20.5f);
  ASSERT_EQ(sys::gfx::FramesDrawn(), drawn + 1);
  ASSERT_TRUE(ShowsSoon(25, 12, kRed));
  const std::vector<xscreen::Pixel> inPart = x_.Shown(window_, 0, 0, kTestWidth, kTestHeight);
  host.KeepNextFrame();  // drawn whole
  scene(20.5f);
  ASSERT_TRUE(PollUntil([] { return true; }));
  const std::vector<xscreen::Pixel> whole = x_.Shown(window_, 0, 0, kTestWidth, kTestHeight);
  ASSERT_EQ(inPart.size(), whole.size());
  int differ = 0;
  for (size_t i = 0; i < whole.size(); ++i) differ += inPart[i] == whole[i] ? 0 : 1;
  EXPECT_EQ(differ, 0);
  EXPECT_TRUE(Near(whole[12 * kTestWidth + 55], {20, 40, 60}));  // where the square was
}

// The suspended loop only waits for window events; those alone must bring the
// picture back, and the frame is shown again, not drawn again.
TEST_F(PresentWindowTest, UncoveredOrResizedWithoutFocusTheWindowShowsItsLastFrame) {
  ASSERT_TRUE(x_.Open());
  GlfwHost& host = TestHost();
  FocusBack();
  Fill(kRed);
  ASSERT_TRUE(ShowsSoon(kTestWidth / 2, kTestHeight / 2, kRed));

  const unsigned long cover = x_.Cover(window_, kTestWidth, kTestHeight, 0x00FF00);
  ASSERT_TRUE(PollUntil([&] { return !host.Focused(); }));
  ASSERT_TRUE(ShowsSoon(kTestWidth / 2, kTestHeight / 2, kGreen)) << "not covered";
  const int drawn = sys::gfx::FramesDrawn();
  const auto suspended = [&host] { host.WaitEvents(0.01); };

  x_.Destroy(cover);
  EXPECT_TRUE(ShowsSoon(kTestWidth / 2, kTestHeight / 2, kRed, suspended)) << "uncovered";

  // Twice as wide: the frame keeps its shape, in the middle, black beside it.
  x_.Resize(window_, 2 * kTestWidth, kTestHeight);
  EXPECT_TRUE(ShowsSoon(kTestWidth, kTestHeight / 2, kRed, suspended)) << "resized";
  EXPECT_TRUE(ShowsSoon(kTestWidth / 4, kTestHeight / 2, kBlack, suspended)) << "resized";
  EXPECT_FALSE(host.Focused());
  EXPECT_EQ(sys::gfx::FramesDrawn(), drawn);

  x_.Resize(window_, kTestWidth, kTestHeight);
  EXPECT_TRUE(PollUntil([&] { return host.DeviceWidth() == kTestWidth; }));
  FocusBack();
}

}  // namespace
}  // namespace glfwhost
