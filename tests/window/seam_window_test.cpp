// A row of one ground tile drawn as the overworld draws it (frames of 36
// pixels at twice their size, scaled to the window) at window sizes whose
// scale is not a whole number: along the joins no pixel may show a colour
// of the tile's neighbours in the sheet.
#include <gtest/gtest.h>

#include <algorithm>

#include "graphics.h"
#include "pixel_probe.h"
#include "test_window.h"

namespace glfwhost {
namespace {

constexpr int kFrame = 36;
constexpr int kGround = 4;  // the middle of a 3 x 3 sheet: a neighbour on every side
constexpr Rgb kGroundColour{40, 160, 60};
constexpr float kVirtualLongSide = 800;
constexpr float kLeft = -13.37f;
constexpr float kTop = 100.37f;
constexpr int kShifts = 24;
constexpr float kShiftStep = 0.0417f;

// Frame 4 ground green, its eight neighbours each another colour.
std::shared_ptr<c_Image> GroundSheet() {
  const int side = kFrame * 3;
  sys::Sheet sheet{side, side, std::vector<uint8_t>(static_cast<size_t>(side) * side * 4)};
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const int frame = (y / kFrame) * 3 + x / kFrame;
      uint8_t* p = &sheet.rgba[(static_cast<size_t>(y) * side + x) * 4];
      const Rgb c = frame == kGround ? kGroundColour
                                     : Rgb{frame * 30, 0, 255 - frame * 20};
      p[0] = static_cast<uint8_t>(c.r);
      p[1] = static_cast<uint8_t>(c.g);
      p[2] = static_cast<uint8_t>(c.b);
      p[3] = 255;
    }
  }
  // Bands of a few rows each, cut across the frames, as the loader's are.
  return sys::gfx::ImageFromSheet(sys::InBands(sheet, static_cast<size_t>(side) * 4 * 5), kFrame,
                                  kFrame, 9, kImageMidHandle);
}

bool IsGround(uint32_t p) {
  return std::abs(static_cast<int>(p & 0xFF) - kGroundColour.r) <= kTolerance &&
         std::abs(static_cast<int>(p >> 8 & 0xFF) - kGroundColour.g) <= kTolerance &&
         std::abs(static_cast<int>(p >> 16 & 0xFF) - kGroundColour.b) <= kTolerance;
}

void DrawRow(const c_Image& ground, int width, int height, float scale, float shift) {
  sys::gfx::BeginRender();
  bb_graphics_SetColor(0, 0, 0);
  bb_graphics_DrawRect(0, 0, static_cast<float>(width), static_cast<float>(height));
  bb_graphics_SetColor(255, 255, 255);
  bb_graphics_SetMatrix(scale, 0, 0, scale, 0, 0);
  for (int i = 0; i < 13; ++i) {
    bb_graphics_DrawImage2(&ground, kLeft + shift + static_cast<float>(i) * kFrame * 2,
                           kTop + shift, 0, 2, 2, kGround);
  }
  sys::gfx::EndRender();
}

// Every pixel of the rows across the tiles, less a virtual pixel at the top
// and bottom edges, shows the ground.
::testing::AssertionResult RowIsGround(const Screenshot& shot, float scale, float shift) {
  const int top = static_cast<int>((kTop + shift - kFrame + 1) * scale);
  const int bottom = static_cast<int>((kTop + shift + kFrame - 1) * scale);
  for (int y = top; y <= bottom; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      if (!IsGround(shot.At(x, y))) {
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                             << shot.At(x, y);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(SeamWindowTest, ARowOfOneTileShowsNoNeighbourAtAnyScale) {
  GlfwHost& host = TestHost();
  const std::shared_ptr<c_Image> ground = GroundSheet();
  ASSERT_TRUE(ground);
  const struct {
    int w, h;
  } sizes[] = {{641, 481}, {1000, 562}, {1366, 768}, {640, 480}};
  for (const auto& size : sizes) {
    host.SetDeviceWindow(size.w, size.h, sys::kWindowDecorated);
    ASSERT_TRUE(PollUntil([&] {
      return host.DeviceWidth() == size.w && host.DeviceHeight() == size.h;
    })) << size.w << "x" << size.h;
    const float scale = static_cast<float>(std::max(size.w, size.h)) / kVirtualLongSide;
    // A camera off by fractions of a pixel, as a walking hero leaves it.
    for (int step = 0; step < kShifts; ++step) {
      const float shift = static_cast<float>(step) * kShiftStep;
      // The second frame at a new size is read: the first may still meet the
      // old drawable.
      for (int pass = 0; pass < 2; ++pass) {
        host.KeepNextFrame();
        DrawRow(*ground, size.w, size.h, scale, shift);
      }
      ASSERT_EQ(host.KeptFrame().width, size.w);
      ASSERT_TRUE(RowIsGround(host.KeptFrame(), scale, shift))
          << size.w << "x" << size.h << ", shift " << shift;
    }
  }
}

}  // namespace
}  // namespace glfwhost
