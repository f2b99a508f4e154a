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
