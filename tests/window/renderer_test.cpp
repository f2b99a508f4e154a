// Draws through the framework's graphics calls onto the real renderer and
// reads the pixels back.
#include <gtest/gtest.h>

#include "graphics.h"
#include "pixel_probe.h"
#include "test_window.h"

namespace glfwhost {
namespace {

void SetColor(Rgb c) { bb_graphics_SetColor(c.r, c.g, c.b); }

// A straight-alpha RGBA sheet that tests paint in rectangles.
struct Pixels {
  int width, height;
  std::vector<uint8_t> rgba;

  Pixels(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4) {}
  Pixels& Fill(int x0, int y0, int w, int h, Rgb c, int alpha = 255) {
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) {
        uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        p[0] = static_cast<uint8_t>(c.r);
        p[1] = static_cast<uint8_t>(c.g);
        p[2] = static_cast<uint8_t>(c.b);
        p[3] = static_cast<uint8_t>(alpha);
      }
    }
    return *this;
  }
};

// The image as bb_graphics_LoadImage2 makes it, without a file: premultiplied,
// every frame of the sheet, handle in the middle of a frame.
std::shared_ptr<c_Image> MakeImage(Pixels pixels, int frameWidth, int frameHeight) {
  sys::Premultiply(pixels.rgba);
  const int frames = (pixels.width / frameWidth) * (pixels.height / frameHeight);
  const sys::Sheet sheet{pixels.width, pixels.height, std::move(pixels.rgba)};
  return sys::gfx::ImageFromSheet(sys::InBands(sheet, 1), frameWidth, frameHeight, frames,
                                  kImageMidHandle);
}

class RendererTest : public ::testing::Test {
 protected:
  // One frame: the background, as the game clears, then `draw`; read back as shown.
  static Screenshot Frame(const std::function<void()>& draw, Rgb background = kBlack) {
    GlfwHost& host = TestHost();
    host.KeepNextFrame();
    sys::gfx::BeginRender();
    SetColor(background);
    bb_graphics_DrawRect(0, 0, kTestWidth, kTestHeight);
    draw();
    sys::gfx::EndRender();
    return host.KeptFrame();
  }
};

TEST_F(RendererTest, RectangleCoversExactlyItsPixels) {
  const Screenshot shot = Frame([] {
    SetColor(kRed);
    bb_graphics_DrawRect(10, 20, 30, 40);
  });
  ASSERT_EQ(shot.width, kTestWidth);
  ASSERT_EQ(shot.height, kTestHeight);
  // Its corners, and just outside them: (0, 0) is the top left of the screen.
  ExpectShows(shot, {{10, 20, kRed}, {39, 59, kRed}, {9, 20, kBlack}, {10, 19, kBlack},
                     {40, 59, kBlack}, {39, 60, kBlack}});
}

TEST_F(RendererTest, TriangleFillsOnlyItsSide) {
  const Screenshot shot = Frame([] {
    SetColor(kGreen);
    const float xy[6] = {10, 10, 70, 10, 10, 70};
    bb_graphics_DrawPoly(xy, 6);
  });
  ExpectShows(shot, {{12, 12, kGreen}, {30, 30, kGreen}, {45, 45, kBlack}, {5, 5, kBlack}});
}

TEST_F(RendererTest, LineLightsOneRow) {
  const Screenshot shot = Frame([] {
    SetColor(kBlue);
    bb_graphics_DrawLine(5, 30.5f, 100, 30.5f);
  });
  ExpectShows(shot, {{6, 30, kBlue}, {50, 30, kBlue}, {98, 30, kBlue}, {50, 29, kBlack},
                     {50, 31, kBlack}, {101, 30, kBlack}});
}

TEST_F(RendererTest, OvalFillsTheEllipseInsideItsBox) {
  const Screenshot shot = Frame([] {
    SetColor(kRed);
    bb_graphics_DrawOval(20, 20, 80, 40);
  });
  // The centre, near the left end and the top; the box's corners lie outside.
  ExpectShows(shot, {{60, 40, kRed}, {22, 40, kRed}, {60, 21, kRed}, {22, 22, kBlack},
                     {97, 57, kBlack}, {18, 40, kBlack}});
}

TEST_F(RendererTest, ImageFrameTurnsCounterClockwiseAndScales) {
  // Two frames of 8 x 4: frame 0 blue, frame 1 red on its left half, green on its right.
  const auto image =
      MakeImage(Pixels(16, 4).Fill(0, 0, 8, 4, kBlue).Fill(8, 0, 4, 4, kRed).Fill(12, 0, 4, 4, kGreen),
                8, 4);
  // Turned 90 degrees, the frame's right half points up; scaled 2 along the
  // frame's x and 3 along its y, it covers x 74..85 and y 52..67.
  const Screenshot shot = Frame([&] {
    SetColor({255, 255, 255});
    bb_graphics_DrawImage2(image.get(), 80, 60, 90, 2, 3, 1);
  });
  ExpectShows(shot, {{80, 52, kGreen}, {74, 55, kGreen}, {85, 55, kGreen}, {80, 67, kRed},
                     {80, 51, kBlack}, {80, 68, kBlack}, {73, 55, kBlack}, {86, 55, kBlack}});
  // Nearest sampling: the seam between the halves is not blended.
  ExpectShows(shot, {{80, 59, kGreen}, {80, 60, kRed}});
}

TEST_F(RendererTest, AlphaBlendingIsPremultiplied) {
  const auto halfWhite = MakeImage(Pixels(4, 4).Fill(0, 0, 4, 4, {255, 255, 255}, 128), 4, 4);
  const Screenshot shot = Frame(
      [&] {
        SetColor(kRed);
        bb_graphics_SetAlpha(0.5f);
        bb_graphics_DrawRect(10, 10, 20, 20);
        SetColor({255, 255, 255});
        bb_graphics_SetAlpha(1);
        bb_graphics_DrawImage2(halfWhite.get(), 60, 20, 0, 5, 5, 0);
      },
      kBlue);
  ExpectShows(shot, {{20, 20, {128, 0, 127}}, {60, 20, {128, 128, 255}}});
}

TEST_F(RendererTest, AdditiveBlendingAddsThePremultipliedColour) {
  const Screenshot shot = Frame(
      [] {
        bb_graphics_SetBlend(1);
        bb_graphics_SetColor(50, 60, 70);
        bb_graphics_SetAlpha(0.5f);
        bb_graphics_DrawRect(10, 10, 20, 20);
        bb_graphics_SetColor(255, 255, 255);
        bb_graphics_SetAlpha(1);
        bb_graphics_DrawRect(50, 10, 20, 20);
      },
      {100, 0, 0});
  // The second rectangle saturates.
  ExpectShows(shot, {{20, 20, {125, 30, 35}}, {60, 20, {255, 255, 255}}});
}

TEST_F(RendererTest, ImagesFromOneSheetGoOutAsOneDrawCall) {
  // Four frames of 2 x 2 in four colours.
  const auto image = MakeImage(
      Pixels(8, 2).Fill(0, 0, 2, 2, kRed).Fill(2, 0, 2, 2, kGreen).Fill(4, 0, 2, 2, kBlue).Fill(
          6, 0, 2, 2, {255, 255, 255}),
      2, 2);
  constexpr int kImages = 200;
  const Screenshot shot = Frame([&] {
    for (int i = 0; i < kImages; ++i) {
      bb_graphics_SetColor(255, 255, static_cast<float>(255 - i % 2));
      bb_graphics_DrawImage2(image.get(), 5.0f + (i % 20) * 7, 5.0f + (i / 20) * 7,
                             static_cast<float>(i % 2) * 180, 2, 2, i == kImages - 1 ? 1 : 0);
    }
  });
  // The background is the frame's other draw call.
  EXPECT_EQ(TestHost().DrawCallsLastFrame(), 2);
  // The first image and the last.
  ExpectShows(shot, {{5, 5, kRed}, {5 + 19 * 7, 5 + 9 * 7, kGreen}});
}

}  // namespace
}  // namespace glfwhost
