#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "graphics.h"
#include "headless_host.h"

namespace {

class GraphicsTest : public ::testing::Test {
 protected:
  GraphicsTest() : host(640, 480) {
    sys::SetHost(&host);
    sys::gfx::Reset();
    sheet.texture = host.CreateTexture(64, 32, nullptr);
    sheet.textureWidth = 64;
    sheet.textureHeight = 32;
    sheet.width = sheet.height = 32;
    sheet.handleX = sheet.handleY = 16;
    sheet.frames = {{0, 0}, {32, 0}};
    sys::gfx::BeginRender();
  }
  ~GraphicsTest() override { sys::SetHost(nullptr); }

  const std::vector<headless::DrawCall>& Finish() {
    sys::gfx::EndRender();
    return host.LastFrame();
  }

  headless::HeadlessHost host;
  c_Image sheet;
};

}  // namespace

TEST_F(GraphicsTest, ImagesOfOneSheetGoOutAsOneDrawCall) {
  bb_graphics_DrawRect(0, 0, 640, 480);
  for (int i = 0; i < 5000; ++i) bb_graphics_DrawImage2(&sheet, 10, 10, 0, 1, 1, i % 2);
  const auto& calls = Finish();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].vertices.size(), 5000u * 4u);  // four corners each
  EXPECT_EQ(sys::gfx::DrawCallsLastFrame(), 2);
}

// A sheet too big for one texture goes to pages of whole frame rows, each
// frame drawn from its own page at its place there.
TEST_F(GraphicsTest, AVeryBigSheetIsSplitIntoPagesOfWholeFrameRows) {
  constexpr int kW = 1400, kH = 1200;
  const sys::Sheet big{kW, 2 * kH, std::vector<uint8_t>(static_cast<size_t>(kW) * 2 * kH * 4)};
  const int before = host.Textures();
  const std::shared_ptr<c_Image> image =
      sys::gfx::ImageFromSheet(sys::InBands(big, size_t{1} << 20), kW, kH, 2, 0);
  ASSERT_TRUE(image);
  ASSERT_EQ(host.Textures(), before + 2);
  ASSERT_EQ(image->pages.size(), 2u);
  EXPECT_EQ(image->textureHeight, kH + 2);
  EXPECT_NE(image->TextureOf(0), image->TextureOf(1));
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(image->frames[static_cast<size_t>(frame)].y, 1);
    sys::gfx::BeginRender();
    bb_graphics_DrawImage2(image.get(), 0, 0, 0, 1, 1, frame);
    const auto& calls = Finish();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].texture, image->TextureOf(frame));
    EXPECT_FLOAT_EQ(calls[0].vertices[0].v, 1.0f / (kH + 2));
  }
}

// A frame that repeats the one shown is not handed to the host; any change of
// what it would draw, of the window's size or of a texture's pixels is.
TEST_F(GraphicsTest, OnlyAFrameThatDiffersFromTheOneShownIsDrawn) {
  const auto frame = [&](float x) {
    sys::gfx::BeginRender();
    bb_graphics_DrawRect(x, 0, 10, 10);
    bb_graphics_DrawImage2(&sheet, 50, 50, 0, 1, 1, 0);
    sys::gfx::EndRender();
  };
  Finish();
  const struct {
    const char* what;
    std::function<void()> before;  // done ahead of the frame
    float x;
    bool drawn;
  } steps[] = {
      {"first", [] {}, 0, true},
      {"the same again", [] {}, 0, false},
      {"and again", [] {}, 0, false},
      {"moved", [] {}, 0.25f, true},
      {"the window resized", [&] { host.SetDeviceSize(800, 600); }, 0.25f, true},
      {"a sheet filled", [] {
         const sys::Sheet pixels{2, 2, std::vector<uint8_t>(16, 255)};
         sys::gfx::ImageFromSheet(sys::InBands(pixels, 16), 2, 2, 1, 0);
       }, 0.25f, true},
      {"the same once more", [] {}, 0.25f, false},
  };
  for (const auto& step : steps) {
    step.before();
    const int before = host.Frames();
    frame(step.x);
    EXPECT_EQ(host.Frames() - before, step.drawn ? 1 : 0) << step.what;
    // Drawn or not, what the host shows is this frame.
    ASSERT_EQ(host.LastFrame().size(), 2u) << step.what;
    EXPECT_FLOAT_EQ(host.LastFrame()[0].vertices[0].x, step.x) << step.what;
    EXPECT_EQ(host.LastTarget().deviceWidth, host.DeviceWidth()) << step.what;
  }
}

// The host is told when a frame opens with a cover over the whole target,
// and, when the frame before did too and the two draw the same batches, the
// part of the device where they differ: each changed shape, old and new.
TEST_F(GraphicsTest, AFrameThatChangedLittleNamesThePartThatChanged) {
  const auto frame = [&](bool cover, float imageX, float lineY, float imageY = 100) {
    sys::gfx::BeginRender();
    if (cover) bb_graphics_DrawRect(-10, -10, 700, 500);
    bb_graphics_DrawImage2(&sheet, imageX, imageY, 0, 1, 1, 0);
    bb_graphics_DrawImage2(&sheet, 400, 300, 0, 1, 1, 1);
    bb_graphics_DrawLine(0, lineY, 20, lineY);
    sys::gfx::EndRender();
    return host.LastShortcuts();
  };
  Finish();
  EXPECT_TRUE(frame(true, 100, 200).opensWithCover);
  EXPECT_FALSE(frame(true, 100, 200).onlyChanged);  // not drawn at all
  // The 32 x 32 image centred at x 100 goes to 130; the line stays.
  sys::FrameShortcuts moved = frame(true, 130, 200);
  ASSERT_TRUE(moved.onlyChanged);
  EXPECT_FLOAT_EQ(moved.changedLeft, 100 - 16 - 1);
  EXPECT_FLOAT_EQ(moved.changedRight, 130 + 16 + 1);
  EXPECT_FLOAT_EQ(moved.changedTop, 100 - 16 - 1);
  EXPECT_FLOAT_EQ(moved.changedBottom, 100 + 16 + 1);
  // The line moves too: the part grows to take it in.
  moved = frame(true, 130, 250);
  ASSERT_TRUE(moved.onlyChanged);
  EXPECT_FLOAT_EQ(moved.changedLeft, -1);
  EXPECT_FLOAT_EQ(moved.changedBottom, 251);
  // Over half the device changed: drawn whole.
  EXPECT_FALSE(frame(true, 600, 250, 400).onlyChanged);
  // Without a cover the old picture would show through: drawn whole.
  frame(false, 130, 250);
  const sys::FrameShortcuts open = frame(false, 140, 250);
  EXPECT_FALSE(open.opensWithCover);
  EXPECT_FALSE(open.onlyChanged);
}

// The target is the virtual screen times the largest whole number that keeps
// it no larger than the device (at least once), covering the whole device.
TEST(FrameTargetTest, AWholeMultipleOfTheVirtualScreenCoveringTheDevice) {
  const struct {
    int w, h;
    float scale;
    int targetW, targetH;
  } cases[] = {
      {640, 480, 0.8f, 800, 600},    {800, 600, 1, 800, 600},
      {1366, 768, 1.7075f, 800, 450}, {1920, 1080, 2.4f, 1600, 900},
      {1600, 1200, 2, 1600, 1200},   {450, 800, 1, 450, 800},
      {3840, 2160, 4.8f, 3200, 1800}, {320, 200, 0.4f, 800, 500},
      {640, 480, 0, 640, 480},  // no scale named: the device's own size
      {0, 0, 0.8f, 0, 0},
  };
  for (const auto& c : cases) {
    const sys::FrameTarget t = sys::gfx::TargetFor(c.w, c.h, c.scale);
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.scale);
    EXPECT_EQ(t.width, c.targetW);
    EXPECT_EQ(t.height, c.targetH);
    EXPECT_EQ(t.deviceWidth, c.w);
    EXPECT_EQ(t.deviceHeight, c.h);
    if (c.w > 0) {
      EXPECT_NEAR(static_cast<float>(t.width), c.w * t.pixelsPerUnit, 1.0f);
    }
  }
}

TEST_F(GraphicsTest, ABlendOrPrimitiveChangeStartsANewBatch) {
  bb_graphics_DrawRect(0, 0, 1, 1);
  bb_graphics_SetBlend(1);
  bb_graphics_DrawRect(0, 0, 1, 1);
  bb_graphics_DrawLine(0, 0, 5, 5);
  const auto& calls = Finish();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].blend, sys::Blend::kAlpha);
  EXPECT_EQ(calls[1].blend, sys::Blend::kAdditive);
  EXPECT_EQ(calls[2].prim, sys::Prim::kLines);
}

TEST_F(GraphicsTest, FramesOutsideTheSheetAndNullImagesDrawNothing) {
  bb_graphics_DrawImage2(&sheet, 0, 0, 0, 1, 1, 2);
  bb_graphics_DrawImage2(&sheet, 0, 0, 0, 1, 1, -1);
  bb_graphics_DrawImage2(nullptr, 0, 0, 0, 1, 1, 0);
  EXPECT_TRUE(Finish().empty());
}

TEST_F(GraphicsTest, RotationTurnsCounterClockwiseAboutTheHandle) {
  // The frame's top-left corner, 16 left of and 16 above the handle, turns a
  // quarter counter-clockwise to 16 left of and 16 below it.
  bb_graphics_DrawImage2(&sheet, 100, 100, 90, 1, 1, 0);
  const sys::Vertex& topLeft = Finish()[0].vertices[0];
  EXPECT_NEAR(topLeft.x, 84, 1e-3);
  EXPECT_NEAR(topLeft.y, 116, 1e-3);
  EXPECT_FLOAT_EQ(topLeft.u, 0);
}

TEST_F(GraphicsTest, MatrixAndTransformComposeWithTheGivenTransformFirst) {
  bb_graphics_SetMatrix(2, 0, 0, 2, 0, 0);
  bb_graphics_Transform(1, 0, 0, 1, 10, 5);
  bb_graphics_DrawLine(1, 1, 2, 2);
  const sys::Vertex& start = Finish()[0].vertices[0];
  EXPECT_FLOAT_EQ(start.x, 22);
  EXPECT_FLOAT_EQ(start.y, 12);
}

TEST_F(GraphicsTest, ColoursArePremultipliedByAlpha) {
  bb_graphics_SetColor(255, 128, 0);
  bb_graphics_SetAlpha(0.5f);
  bb_graphics_DrawRect(0, 0, 1, 1);
  const uint32_t colour = Finish()[0].vertices[0].colour;
  EXPECT_EQ(colour & 0xFF, 128u);
  EXPECT_EQ((colour >> 8) & 0xFF, 64u);
  EXPECT_EQ(colour >> 24, 128u);
}

TEST_F(GraphicsTest, AnOvalIsAClosedFanInsideItsRectangle) {
  bb_graphics_DrawOval(10, 20, 100, 50);
  const auto& vertices = Finish()[0].vertices;
  ASSERT_GE(vertices.size(), 3u * 4u);
  for (const sys::Vertex& v : vertices) {
    EXPECT_GE(v.x, 10 - 1e-3);
    EXPECT_LE(v.x, 110 + 1e-3);
    EXPECT_GE(v.y, 20 - 1e-3);
    EXPECT_LE(v.y, 70 + 1e-3);
  }
}

TEST_F(GraphicsTest, APolygonGoesOutAsQuadsThatPairItsFanTriangles) {
  // Five points make three fan triangles: quads 0 1 2 3 and 0 3 4 4 (the
  // second's closing triangle is empty).
  const float xy[] = {0, 0, 10, 0, 12, 8, 5, 12, -2, 8};
  bb_graphics_DrawPoly(xy, 10);
  const auto& vertices = Finish()[0].vertices;
  ASSERT_EQ(vertices.size(), 8u);
  const int expected[] = {0, 1, 2, 3, 0, 3, 4, 4};
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_FLOAT_EQ(vertices[i].x, xy[2 * expected[i]]) << i;
    EXPECT_FLOAT_EQ(vertices[i].y, xy[2 * expected[i] + 1]) << i;
  }
}

// Every frame goes to the texture with a one-pixel rim of its own edge
// pixels: each texel of the frame and its rim equals the nearest pixel of
// that frame in the sheet. The texture is made a few rows at a time, and
// the sheet's bands are let go of as it goes, as an upload does: whatever
// the band and step sizes, no row is let go of while still wanted.
TEST(RimTest, EveryFrameIsRimmedWithItsOwnEdgePixelsWhateverTheBands) {
  constexpr int kW = 2, kH = 3;
  sys::Sheet sheet{5, 7, std::vector<uint8_t>(5 * 7 * 4)};
  for (size_t i = 0; i < sheet.rgba.size(); ++i) sheet.rgba[i] = static_cast<uint8_t>(i + 1);
  const auto pixel = [](const std::vector<uint8_t>& rgba, int width, int x, int y) {
    const uint8_t* p = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
    return std::vector<uint8_t>(p, p + 4);
  };
  const struct {
    size_t bandBytes;
    int rowsAtATime;
  } cases[] = {{1, 1}, {1, 3}, {5 * 4 * 2, 4}, {5 * 4 * 3, 1}, {sheet.rgba.size(), 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bandBytes << " bytes a band, " << c.rowsAtATime
                                    << " rows at a time");
    sys::SheetBands bands = sys::InBands(sheet, c.bandBytes);
    const sys::RimLayout layout =
        sys::LayOutRims(sheet.width, kW, kH, sys::CutFrames(sheet.width, sheet.height, kW, kH, 3));
    ASSERT_EQ(layout.frames.size(), 3u);
    ASSERT_EQ(layout.width, 2 * (kW + 2));
    ASSERT_EQ(layout.height, 2 * (kH + 2));
    std::vector<uint8_t> texture(static_cast<size_t>(layout.width) * layout.height * 4);
    for (int first = 0; first < layout.height; first += c.rowsAtATime) {
      const int count = std::min(c.rowsAtATime, layout.height - first);
      sys::FillRimRows(layout, bands, first, count,
                       texture.data() + static_cast<size_t>(first) * layout.width * 4);
      if (first + count < layout.height)
        bands.DropRowsAbove(sys::FirstSheetRowFrom(layout, first + count));
    }
    for (size_t k = 0; k < layout.frames.size(); ++k) {
      for (int dy = -1; dy <= kH; ++dy) {
        for (int dx = -1; dx <= kW; ++dx) {
          const int fromX = layout.sheetFrames[k].x + std::clamp(dx, 0, kW - 1);
          const int fromY = layout.sheetFrames[k].y + std::clamp(dy, 0, kH - 1);
          ASSERT_EQ(pixel(texture, layout.width, layout.frames[k].x + dx, layout.frames[k].y + dy),
                    pixel(sheet.rgba, sheet.width, fromX, fromY))
              << "frame " << k << " at " << dx << ", " << dy;
        }
      }
    }
    // The fourth cell has no frame: it stays clear.
    EXPECT_EQ(pixel(texture, layout.width, kW + 3, kH + 3), std::vector<uint8_t>(4, 0));
  }
}
