// Our side of the SDL2 comparison: the scene through the framework's drawing
// calls on the real renderer. Run under xvfb-run; bench/sdl_pair.sh runs it.
#include <cstdio>
#include <memory>

#include "glfw_host.h"
#include "graphics.h"
#include "sprite_scene.h"

namespace {

std::shared_ptr<c_Image> MakeSheet(sys::Host& host) {
  std::vector<uint8_t> rgba = scene::SheetPixels();
  sys::Premultiply(rgba);
  auto image = std::make_shared<c_Image>();
  image->texture = host.CreateTexture(scene::kSheetSide, scene::kSheetSide, rgba.data());
  image->textureWidth = image->textureHeight = scene::kSheetSide;
  image->width = image->height = scene::kFrameSide;
  image->handleX = image->handleY = scene::kFrameSide * 0.5f;
  image->frames = sys::CutFrames(scene::kSheetSide, scene::kSheetSide, scene::kFrameSide,
                                 scene::kFrameSide, scene::kSheetFrames);
  return image;
}

}  // namespace

int main() {
  glfwhost::GlfwHost host;
  if (!host.OpenWindow("sprites: ours", scene::kWidth, scene::kHeight, sys::kWindowDecorated)) {
    std::printf("ours skipped: no display (run under xvfb-run)\n");
    return 0;
  }
  host.SetSwapInterval(0);
  sys::SetHost(&host);
  const std::shared_ptr<c_Image> sheet = MakeSheet(host);
  const std::vector<scene::Sprite> sprites = scene::Sprites();
  // The background flickers by one level, so that no frame repeats the last
  // (a repeated frame is not drawn again).
  int frame = 0;
  scene::TimeFrames("ours", [&] {
    sys::gfx::BeginRender();
    bb_graphics_SetColor(static_cast<float>(++frame % 2), 0, 0);
    bb_graphics_DrawRect(0, 0, scene::kWidth, scene::kHeight);
    bb_graphics_SetColor(255, 255, 255);
    for (const scene::Sprite& s : sprites) {
      bb_graphics_DrawImage2(sheet.get(), s.x, s.y, s.rotation, 1, 1, s.frame);
    }
    sys::gfx::EndRender();
  });
  host.Exit(0);
}
