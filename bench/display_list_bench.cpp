// Prints the time to append 5,001 entries to the display list and, for a
// committed list of 5,000 image entries from one sheet, the draw calls and CPU
// time per replay on the headless host.
#include <chrono>
#include <cstdio>

#include "graphics.h"
#include "headless_host.h"
#include "vorn.h"

namespace {

constexpr int kEntries = 5001;
constexpr int kImages = 5000;
constexpr int kRepeats = 2000;
constexpr int kSlot = 1;
constexpr int kSheetFrames = 49;

using Clock = std::chrono::steady_clock;

double MicrosecondsPer(Clock::time_point start, int repeats) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / repeats;
}

// A 7 x 7 sheet of 36-pixel frames, like the game's sprite sheets.
void LoadSheet(sys::Host& host) {
  auto image = std::make_shared<c_Image>();
  image->texture = host.CreateTexture(252, 252, nullptr);
  image->textureWidth = image->textureHeight = 252;
  image->width = image->height = 36;
  image->handleX = image->handleY = 18;
  image->frames = sys::CutFrames(252, 252, 36, 36, kSheetFrames);
  bb_vorn_VORN_Img[kSlot] = image;
  bb_vorn_VORN_ImgD[kSlot] = kSheetFrames;
}

void AppendImages(int count) {
  bb_vorn_Sprtup = 0;
  for (int i = 0; i < count; ++i) {
    bb_vorn_DrawImg(kSlot, static_cast<float>(i % 800), static_cast<float>(i % 600), i);
  }
}

}  // namespace

int main() {
  headless::HeadlessHost host(640, 480);
  sys::SetHost(&host);
  bb_vorn_Init();
  LoadSheet(host);

  Clock::time_point start = Clock::now();
  for (int r = 0; r < kRepeats; ++r) AppendImages(kEntries);
  std::printf("append %d entries: %.1f us\n", kEntries, MicrosecondsPer(start, kRepeats));

  AppendImages(kImages);
  bb_vorn_Buffer();
  bb_app_ValidateDeviceWindow(false);
  start = Clock::now();
  for (int r = 0; r < kRepeats / 10; ++r) {
    sys::gfx::BeginRender();
    bb_vorn_RenderWorld();
    sys::gfx::EndRender();
  }
  std::printf("replay %d image entries (headless host): %.1f us per frame, %d draw calls\n",
              kImages, MicrosecondsPer(start, kRepeats / 10), sys::gfx::DrawCallsLastFrame());
  return 0;
}
