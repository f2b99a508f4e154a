// The test window placed, resized and driven from outside with xdotool, as
// the X server delivers a player's input.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "graphics.h"
#include "input.h"
#include "test_window.h"

namespace glfwhost {
namespace {

void Xdo(const std::string& arguments) {
  ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
}

TEST(Window, SwitchesToFullScreenAtTheDesktopSizeAndBack) {
  GlfwHost& host = TestHost();
  const int desktopWidth = host.DesktopWidth();
  const int desktopHeight = host.DesktopHeight();
  ASSERT_GT(desktopWidth, kTestWidth);

  host.SetDeviceWindow(desktopWidth, desktopHeight, sys::kWindowFullscreen);
  EXPECT_TRUE(PollUntil([&] { return host.DeviceWidth() == desktopWidth; }));
  EXPECT_EQ(host.DeviceHeight(), desktopHeight);
  // The next frame covers the whole screen, not the window it was.
  host.KeepNextFrame();
  sys::gfx::BeginRender();
  bb_graphics_SetColor(255, 0, 0);
  bb_graphics_DrawRect(0, 0, static_cast<float>(desktopWidth), static_cast<float>(desktopHeight));
  sys::gfx::EndRender();
  EXPECT_EQ(host.KeptFrame().width, desktopWidth);
  EXPECT_EQ(host.KeptFrame().At(desktopWidth - 1, desktopHeight - 1), 0xFF0000FFu);

  host.SetDeviceWindow(kTestWidth, kTestHeight, sys::kWindowDecorated);
  EXPECT_TRUE(PollUntil([&] { return host.DeviceWidth() == kTestWidth; }));
  EXPECT_EQ(host.DeviceHeight(), kTestHeight);
}

TEST(Window, KeysMouseAndCloseReachTheInputState) {
  GlfwHost& host = TestHost();
  sys::input::Reset();
  const std::string id = TestWindowId();
  ASSERT_FALSE(id.empty());
  Xdo("windowfocus --sync " + id);
  EXPECT_TRUE(PollUntil([&] { return host.Focused(); }));

  Xdo("keydown Shift_R");
  EXPECT_TRUE(PollUntil([] { return bb_input_KeyDown(16) == 1; }));
  sys::input::EndUpdate();  // an update has seen the press, so the release shows at once
  Xdo("keyup Shift_R key a");
  EXPECT_TRUE(PollUntil([] { return bb_input_KeyDown(16) == 0 && bb_input_KeyHit(65) == 1; }));

  Xdo("mousemove --window " + id + " 30 40 click 3");
  EXPECT_TRUE(PollUntil([] { return bb_input_KeyHit(sys::input::kMouseRight) == 1; }));
  EXPECT_EQ(bb_input_MouseX(), 30);
  EXPECT_EQ(bb_input_MouseY(), 40);

  ASSERT_EQ(std::system((std::string(SEND_CLOSE) + " " + id).c_str()), 0);
  EXPECT_TRUE(PollUntil([] { return bb_input_KeyDown(sys::input::kKeyClose) == 1; }));
  EXPECT_EQ(TestWindowId(), id) << "closing is the game's to decide";
}

}  // namespace
}  // namespace glfwhost
