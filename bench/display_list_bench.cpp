// Prints the time to append 5,001 entries to the display list and, for a
// committed list of 5,000 image entries from one sheet, the draw calls and CPU
// time per replay on the real renderer (run it under xvfb-run) and on the
// headless host.
#include <cstdio>

#include "glfw_host.h"
#include "graphics.h"
#include "headless_host.h"
#include "sprite_scene.h"
#include "vorn.h"

namespace {

constexpr int kEntries = 5001;
constexpr int kImages = 5000;
constexpr int kAppendRepeats = 2000;
constexpr int kFrames = 200;
constexpr int kSlot = 1;
constexpr int kSheetSide = 252;
constexpr int kFrameSide = 36;
constexpr int kSheetFrames = 49;

// A 7 x 7 sheet of 36-pixel frames, like the game's sprite sheets.
void LoadSheet(sys::Host& host) {
  std::vector<uint8_t> rgba(static_cast<size_t>(kSheetSide) * kSheetSide * 4, 0xFF);
  auto image = std::make_shared<c_Image>();
  image->texture = host.CreateTexture(kSheetSide, kSheetSide, rgba.data());
  image->textureWidth = image->textureHeight = kSheetSide;
  image->width = image->height = kFrameSide;
  image->handleX = image->handleY = kFrameSide / 2.0f;
  image->frames = sys::CutFrames(kSheetSide, kSheetSide, kFrameSide, kFrameSide, kSheetFrames);
  bb_vorn_VORN_Img[kSlot] = image;
  bb_vorn_VORN_ImgD[kSlot] = kSheetFrames;
}

// As an update of the game appends: the draw style starts from its reset
// (full alpha, size 1), or every image would be an empty quad.
void AppendImages(int count) {
  bb_vorn_Sprtup = 0;
  bb_vorn_ResetDraw();
  for (int i = 0; i < count; ++i) {
    bb_vorn_SetRot(static_cast<float>(i % 360));
    bb_vorn_DrawImg(kSlot, static_cast<float>(i * 7 % 800), static_cast<float>(i * 13 % 600), i);
  }
}

void MeasureAppend() {
  const double start = scene::ThreadCpuSeconds();
  for (int r = 0; r < kAppendRepeats; ++r) AppendImages(kEntries);
  std::printf("append %d entries: %.1f us\n", kEntries,
              (scene::ThreadCpuSeconds() - start) * 1e6 / kAppendRepeats);
}

void MeasureReplay(const char* name, sys::Host& host) {
  sys::SetHost(&host);
  sys::gfx::Reset();
  bb_vorn_Init();
  bb_app_ValidateDeviceWindow(false);
  LoadSheet(host);
  AppendImages(kImages);
  bb_vorn_Buffer();
  const double start = scene::ThreadCpuSeconds();
  const double wall = scene::WallSeconds();
  for (int f = 0; f < kFrames; ++f) {
    // The first image moves half a pixel to and fro, so that no frame
    // repeats the last (a repeated frame is not drawn again).
    bb_vorn_VORN_Buffer[kDrawParam + 1] = static_cast<float>(f % 2) * 0.5f;
    sys::gfx::BeginRender();
    bb_vorn_RenderWorld();
    sys::gfx::EndRender();
  }
  std::printf("%-16s replay of %d image entries: %d draw calls, %.2f ms CPU, %.2f ms wall per frame\n",
              name, kImages, sys::gfx::DrawCallsLastFrame(),
              (scene::ThreadCpuSeconds() - start) * 1e3 / kFrames,
              (scene::WallSeconds() - wall) * 1e3 / kFrames);
}

}  // namespace

int main() {
  headless::HeadlessHost headless(640, 480);
  MeasureReplay("headless host:", headless);
  MeasureAppend();

  glfwhost::GlfwHost real;
  if (!real.OpenWindow("Brondel display list bench", 640, 480, sys::kWindowDecorated)) {
    std::printf("real renderer: no display (run under xvfb-run)\n");
    return 0;
  }
  real.SetSwapInterval(0);
  MeasureReplay("real renderer:", real);
  real.Exit(0);
}
