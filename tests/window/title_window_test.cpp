// The real game's title screen in a real window: once loading is done, the
// main list shows as white text over the artwork, item under item.
#include <gtest/gtest.h>

#include <cstdint>

#include "app.h"
#include "glfw_host.h"
#include "vorn.h"

int bbInit();
int bbMain();

namespace {

constexpr int kWidth = 640;  // a virtual screen of 800 x 600
constexpr int kHeight = 480;
constexpr int kBootUpdates = 300;  // loading, then the artwork settles
constexpr size_t kEmptySlot = 97;   // an image slot the game never loads

// The main list with the name item and Quit: device rows of the five items
// (virtual 400, 440 ... 560 at 0.8 device px per virtual px), from x = 160.
constexpr int kItems = 5;
constexpr int kFirstItemY = 320;
constexpr int kItemStep = 32;
constexpr int kTextLeft = 160;
constexpr int kTextRight = 440;  // past the longest item, "Name - Enter Name"
constexpr int kBandHalf = 10;

struct Box {
  int left, top, right, bottom;
};

uint8_t Channel(uint32_t pixel, int shift) { return static_cast<uint8_t>(pixel >> shift); }

bool NearWhite(uint32_t pixel) {
  return Channel(pixel, 0) >= 220 && Channel(pixel, 8) >= 220 && Channel(pixel, 16) >= 220;
}

// Pixels of the box that the text changed, and of those how many are white.
struct TextPixels {
  int changed = 0;
  int white = 0;
};

TextPixels Compare(const glfwhost::Screenshot& withText, const glfwhost::Screenshot& without,
                   const Box& box) {
  TextPixels count;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      const uint32_t pixel = withText.At(x, y);
      if (pixel == without.At(x, y)) continue;
      ++count.changed;
      if (NearWhite(pixel)) ++count.white;
    }
  }
  return count;
}

glfwhost::Screenshot Shoot(glfwhost::GlfwHost& host) {
  host.KeepNextFrame();
  sys::app::Render();
  return host.KeptFrame();
}

TEST(TitleWindow, TheMenuItemsShowAsTextOverTheArtwork) {
  glfwhost::GlfwHost host;
  sys::SetHost(&host);
  bbInit();
  bbMain();
  ASSERT_TRUE(host.OpenWindow("Brondel title test", kWidth, kHeight, sys::kWindowDecorated))
      << "no window: run under xvfb-run";
  bb_app_ValidateDeviceWindow(false);
  sys::app::Current()->p_OnCreate();
  for (int i = 0; i < kBootUpdates; ++i) {
    host.PollEvents();
    sys::app::Update();
    sys::app::Render();
  }
  ASSERT_EQ(bb_vorn_VORN_Loader, 0);
  ASSERT_EQ(bb_vorn_VORN_GameMode, kModeTitle);
  ASSERT_NE(bb_vorn_VORN_Img[static_cast<size_t>(bb_vorn_VORN_Font)], nullptr)
      << "the font sheet did not load";
  ASSERT_EQ(bb_vorn_VORN_Img[kEmptySlot], nullptr);

  const glfwhost::Screenshot withText = Shoot(host);
  ASSERT_EQ(withText.width, kWidth);
  // The same screen once more with its glyphs taken from an empty image slot,
  // so that they queue as before but draw nothing.
  bb_vorn_VORN_ImgD[kEmptySlot] = bb_vorn_VORN_ImgD[static_cast<size_t>(bb_vorn_VORN_Font)];
  bb_vorn_VORN_Font = kEmptySlot;
  sys::app::Update();
  const glfwhost::Screenshot without = Shoot(host);

  for (int item = 0; item < kItems; ++item) {
    const int y = kFirstItemY + kItemStep * item;
    const TextPixels text = Compare(withText, without, {kTextLeft, y - kBandHalf, kTextRight, y + kBandHalf});
    EXPECT_GT(text.changed, 150) << "item " << item;
    EXPECT_GT(text.white, 60) << "item " << item;
  }
  // Nothing but the list is text on this page.
  EXPECT_EQ(Compare(withText, without, {kTextRight + 40, 0, kWidth, kHeight}).changed, 0);
  EXPECT_EQ(Compare(withText, without, {0, 0, kWidth, kFirstItemY - 24}).changed, 0);

  sys::app::Reset();
  sys::SetHost(nullptr);
}

}  // namespace
