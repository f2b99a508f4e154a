#include "graphics.h"
#include "host_fixture.h"
#include "input.h"

namespace {

class FrameTest : public HostFixture {
 protected:
  FrameTest() {
    sys::gfx::Reset();
    sys::input::Reset();
    bb_app_ValidateDeviceWindow(false);
  }

  void Render() {
    bb_app_ValidateDeviceWindow(false);
    sys::gfx::BeginRender();
    bb_vorn_RenderWorld();
    sys::gfx::EndRender();
  }

  void Update() {
    bb_vorn_Sprtup = 0;
    bb_vorn_ResetDraw();
    bb_vorn_UpdateWorld();
    sys::input::EndUpdate();
  }

  void AppendRects(int n) {
    for (int i = 0; i < n; ++i) bb_vorn_Rect(static_cast<float>(i), 0, 1, 1);
  }

  // Vertices drawn after the clear rectangle's four.
  size_t SceneVertices() {
    size_t count = 0;
    for (const headless::DrawCall& call : host.LastFrame()) count += call.vertices.size();
    return count - 4;
  }
};

}  // namespace

TEST_F(FrameTest, TheVirtualScreenKeepsItsLongSideAt800) {
  const struct {
    int w, h, vw, vh, orientation;
  } cases[] = {{1600, 900, 800, 450, 0}, {900, 1600, 450, 800, 1}, {640, 480, 800, 600, 0}};
  for (const auto& c : cases) {
    host.SetDeviceSize(c.w, c.h);
    Render();
    EXPECT_EQ(bb_vorn_jscrw, c.vw);
    EXPECT_EQ(bb_vorn_jscrh, c.vh);
    Render();  // the orientation follows from the previous render's size
    EXPECT_EQ(bb_vorn_VORN_Orientation, c.orientation) << c.w << "x" << c.h;
  }
}

TEST_F(FrameTest, ExactRatiosGiveExactVirtualSizes) {
  const struct {
    int w, h, vw, vh;
  } cases[] = {{1920, 1080, 800, 450}, {3840, 2160, 800, 450}, {1080, 1920, 450, 800},
               {2560, 1600, 800, 500}, {1366, 768, 800, 449}};
  for (const auto& c : cases) {
    host.SetDeviceSize(c.w, c.h);
    Render();
    EXPECT_EQ(bb_vorn_jscrw, c.vw) << c.w << "x" << c.h;
    EXPECT_EQ(bb_vorn_jscrh, c.vh) << c.w << "x" << c.h;
  }
  for (int side = 1; side <= 8192; ++side) {
    host.SetDeviceSize(side, (side + 1) / 2);
    Render();
    ASSERT_EQ(bb_vorn_jscrw, 800) << side;
  }
}

TEST_F(FrameTest, AMinimisedWindowKeepsTheVirtualSizeAndDrawsNothing) {
  Render();
  host.SetDeviceSize(0, 0);
  Render();
  EXPECT_EQ(bb_vorn_jscrw, 800);
  EXPECT_TRUE(host.LastFrame().empty());
}

TEST_F(FrameTest, OnlyListsOfSixteenOrMoreAreCommitted) {
  AppendRects(16);
  bb_vorn_Buffer();
  EXPECT_EQ(bb_vorn_Bufferup, 16);
  EXPECT_EQ(bb_vorn_Sprtup, 0);
  AppendRects(15);
  bb_vorn_Buffer();
  EXPECT_EQ(bb_vorn_Bufferup, 16);  // the last full frame is drawn again
  EXPECT_EQ(bb_vorn_Sprtup, 15);
}

TEST_F(FrameTest, TheReplayStopsAt4999Entries) {
  AppendRects(6000);
  bb_vorn_Buffer();
  EXPECT_EQ(bb_vorn_Bufferup, 5001);
  Render();
  EXPECT_EQ(bb_vorn_VORN_Data[kDataEntriesDrawn], 4999);
  EXPECT_EQ(SceneVertices(), 4999u * 4u);
}

TEST_F(FrameTest, OverscanShrinksAndShiftsTheSceneUntilAStyleEntry) {
  bb_vorn_VORN_Set[kSetOverscan] = 10;
  host.SetDeviceSize(800, 600);
  Render();  // scale 1
  AppendRects(16);
  bb_vorn_SetSkew(0.5f, 0);
  bb_vorn_Rect(0, 0, 1, 1);
  bb_vorn_Buffer();
  Render();
  // Flat shapes share one batch with the clear rectangle, whose four vertices come first.
  const auto& calls = host.LastFrame();
  ASSERT_EQ(calls.size(), 1u);
  const sys::Vertex& first = calls[0].vertices[4];
  EXPECT_NEAR(first.x, 100.0f * 81.0f / 101.0f, 1e-3);
  EXPECT_NEAR(first.y, 75.0f * 81.0f / 101.0f, 1e-3);
  // The skewed rectangle is drawn at plain scale with the skew: its bottom-left
  // corner (0, 1) moves 0.5 right.
  const sys::Vertex& skewed = calls.back().vertices.back();
  EXPECT_NEAR(skewed.x, 0.5f, 1e-4);
  EXPECT_NEAR(skewed.y, 1.0f, 1e-4);
}

TEST_F(FrameTest, ImageEntriesOfEmptySlotsAreSkipped) {
  bb_vorn_VORN_ImgD[3] = 4;
  for (int i = 0; i < 16; ++i) bb_vorn_DrawImg(3, 0, 0, i);
  bb_vorn_Buffer();
  Render();
  EXPECT_EQ(host.LastFrame().size(), 1u);  // only the clear
}

// The frame goes to a target of the virtual screen times a whole number, so
// that every virtual pixel gets the same number of pixels.
TEST_F(FrameTest, TheFrameIsDrawnAtAWholeMultipleOfTheVirtualScreen) {
  const struct {
    int w, h, targetW, targetH;
  } cases[] = {{640, 480, 800, 600}, {1366, 768, 800, 450}, {1920, 1080, 1600, 900}};
  for (const auto& c : cases) {
    host.SetDeviceSize(c.w, c.h);
    Render();
    EXPECT_EQ(host.LastTarget().width, c.targetW) << c.w << "x" << c.h;
    EXPECT_EQ(host.LastTarget().height, c.targetH) << c.w << "x" << c.h;
  }
}

// Every render runs, but only one that would change the picture is drawn:
// while the clear colour eases it is, once it has settled it is not, and the
// next list committed is again.
TEST_F(FrameTest, RendersAreDrawnOnlyWhileThePictureChanges) {
  float* style = bb_vorn_VORN_DrawStyle.data();
  style[kStyleClearAlpha] = 1;
  style[kStyleTargetBlue] = 255;
  AppendRects(16);
  bb_vorn_Buffer();
  const auto drawnOver = [this](int steps) {
    const int before = host.Frames();
    for (int i = 0; i < steps; ++i) {
      Update();
      Render();
    }
    return host.Frames() - before;
  };
  EXPECT_EQ(drawnOver(20), 20);  // the colour is still on its way
  drawnOver(120);
  EXPECT_EQ(drawnOver(60), 0);
  EXPECT_EQ(host.LastFrame()[0].vertices[0].colour, 0xFFFF0000u);  // settled on blue
  AppendRects(17);
  bb_vorn_Buffer();
  EXPECT_EQ(drawnOver(1), 1);
  EXPECT_EQ(SceneVertices(), 17u * 4u);
}

TEST_F(FrameTest, TheCameraEasesAnEighthPerRender) {
  bb_vorn_aimx = 80;
  Render();
  EXPECT_FLOAT_EQ(bb_vorn_scrx, 10);
  EXPECT_FLOAT_EQ(bb_vorn_VORN_ScrollX, -10);
  Update();
  EXPECT_FLOAT_EQ(bb_vorn_scrx, 10);  // updates never move it
}

TEST_F(FrameTest, MusicVolumeFollowsTheSettingAndClampsIt) {
  const struct {
    int setting, stored;
    float volume;
  } cases[] = {{12, 10, 0.999f}, {5, 5, 0.4995f}, {-3, 0, 0}};
  for (const auto& c : cases) {
    bb_vorn_VORN_Set[kSetMusicVolume] = c.setting;
    host.ClearAudioLog();
    Update();
    EXPECT_EQ(bb_vorn_VORN_Set[kSetMusicVolume], c.stored);
    ASSERT_FALSE(host.AudioLog().empty());
    EXPECT_NEAR(host.AudioLog().back().value, c.volume, 1e-6);
  }
}

TEST_F(FrameTest, ADragBeyondReachPinsThePadAndDragsItsCentre) {
  Render();  // scale 0.8 for 640 x 480
  Update();   // an update with no pointer down leaves the pad unset
  const float scale = bb_vorn_VORN_Scale;
  sys::input::OnMouseMove(300 * scale, 200 * scale);
  sys::input::OnMouseButton(sys::input::kMouseLeft, true);
  Update();
  EXPECT_EQ(bb_vorn_mPadcx, 300);
  sys::input::OnMouseMove(400 * scale, 200 * scale);
  Update();
  EXPECT_FLOAT_EQ(bb_vorn_mPadx, 1);
  EXPECT_EQ(bb_vorn_mPadcx, 308);
  EXPECT_EQ(bb_vorn_msx, 100);
  Update();
  EXPECT_EQ(bb_vorn_mPadcx, 316);
  sys::input::OnMouseButton(sys::input::kMouseLeft, false);
  Update();
  EXPECT_EQ(bb_vorn_mPadcx, -100);
  EXPECT_FLOAT_EQ(bb_vorn_mPadx, 1);  // release does not clear the deflection
}

TEST_F(FrameTest, FunctionKeysFlipTheirSettingsAndF4Quits) {
  sys::input::OnKey(112, true);
  sys::input::OnKey(113, true);
  Update();
  EXPECT_EQ(bb_vorn_VORN_DebugMode, 1);
  EXPECT_EQ(bb_vorn_VORN_Set[kSetShowFramerate], 1);
  EXPECT_EQ(bb_vorn_VORN_Set[kSetScreenshotMode], 1);
  sys::input::OnKey(115, true);
  try {
    Update();
    FAIL() << "F4 did not end the program";
  } catch (const headless::ExitRequest& exit) {
    EXPECT_EQ(exit.code, 0);
  }
}

TEST_F(FrameTest, FullScreenGoesToTheDesktopSizeAndBack) {
  bb_vorn_FullscreenFlip();
  EXPECT_EQ(bb_app_DeviceWidth(), headless::HeadlessHost::kDesktopWidth);
  bb_vorn_FullscreenFlip();
  ASSERT_EQ(host.WindowRequests().size(), 2u);
  EXPECT_EQ(host.WindowRequests()[1], (std::array<int, 3>{640, 480, 6}));
  EXPECT_EQ(bb_app_DeviceHeight(), 480);
}
