// Draws 5,000 images from one sheet per frame through the framework's
// drawing calls, as the game's replay does, and prints the draw calls and the
// time per frame on the real renderer and on the headless host.
#include <cstdio>
#include <memory>

#include "glfw_host.h"
#include "graphics.h"
#include "headless_host.h"
#include "sprite_scene.h"

namespace {

constexpr int kDraws = 5000;
constexpr int kWarmUpFrames = 20;
constexpr int kFrames = 300;
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kSheetSide = 512;
constexpr int kFrameSide = 64;
constexpr int kSheetFrames = (kSheetSide / kFrameSide) * (kSheetSide / kFrameSide);

struct Draw {
  float x, y, rotation, scale, red, green, blue, alpha;
  int frame;
};

// The same scattered draws every run.
std::vector<Draw> MakeDraws() {
  scene::Sequence next;
  std::vector<Draw> draws(kDraws);
  for (Draw& d : draws) {
    d = {next() * kWidth, next() * kHeight, next() * 360, 0.25f + next(), next() * 255,
         next() * 255, next() * 255, 0.5f + next() * 0.5f,
         static_cast<int>(next() * kSheetFrames)};
  }
  return draws;
}

std::shared_ptr<c_Image> MakeSheet(sys::Host& host) {
  std::vector<uint8_t> rgba(static_cast<size_t>(kSheetSide) * kSheetSide * 4);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 2654435761u >> 24);
  auto image = std::make_shared<c_Image>();
  image->texture = host.CreateTexture(kSheetSide, kSheetSide, rgba.data());
  image->textureWidth = image->textureHeight = kSheetSide;
  image->width = image->height = kFrameSide;
  image->handleX = image->handleY = kFrameSide * 0.5f;
  image->frames = sys::CutFrames(kSheetSide, kSheetSide, kFrameSide, kFrameSide, kSheetFrames);
  return image;
}

// Every other frame the first image sits half a pixel over, so that no
// frame repeats the last (a repeated frame is not drawn again).
void DrawFrame(const c_Image& image, const std::vector<Draw>& draws) {
  static int frame = 0;
  sys::gfx::BeginRender();
  float nudge = static_cast<float>(++frame % 2) * 0.5f;
  for (const Draw& d : draws) {
    bb_graphics_SetAlpha(d.alpha);
    bb_graphics_SetColor(d.red, d.green, d.blue);
    bb_graphics_DrawImage2(&image, d.x + nudge, d.y, d.rotation, d.scale, d.scale, d.frame);
    nudge = 0;
  }
  sys::gfx::EndRender();
}

void Measure(const char* name, sys::Host& host) {
  sys::SetHost(&host);
  sys::gfx::Reset();
  const std::shared_ptr<c_Image> sheet = MakeSheet(host);
  const std::vector<Draw> draws = MakeDraws();
  for (int i = 0; i < kWarmUpFrames; ++i) DrawFrame(*sheet, draws);
  const double cpu = scene::ThreadCpuSeconds();
  const double wall = scene::WallSeconds();
  for (int i = 0; i < kFrames; ++i) DrawFrame(*sheet, draws);
  const double cpuMs = (scene::ThreadCpuSeconds() - cpu) * 1000.0 / kFrames;
  const double wallMs = (scene::WallSeconds() - wall) * 1000.0 / kFrames;
  std::printf("  %-9s %d draw calls/frame, CPU %.3f ms/frame (drawing thread), wall %.3f ms/frame\n",
              name, sys::gfx::DrawCallsLastFrame(), cpuMs, wallMs);
}

}  // namespace

int main() {
  std::printf("render_bench: %d image draws from one %dx%d sheet per frame, %d frames\n", kDraws,
              kSheetSide, kSheetSide, kFrames);
  glfwhost::GlfwHost real;
  if (real.OpenWindow("Brondel render bench", kWidth, kHeight, sys::kWindowDecorated)) {
    real.SetSwapInterval(0);
    Measure("glfw:", real);
  } else {
    std::printf("  glfw:     skipped, no display (run under xvfb-run)\n");
  }
  headless::HeadlessHost headless(kWidth, kHeight);
  Measure("headless:", headless);
  return 0;
}
