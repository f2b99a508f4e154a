// SDL2's side of the comparison: the same scene through SDL's own renderer
// on its OpenGL back end, the driver our renderer uses. Run under xvfb-run;
// bench/sdl_pair.sh runs it.
#include <SDL.h>

#include <cstdio>

#include "sprite_scene.h"

int main() {
  // Forcing the OpenGL driver keeps SDL on the same back end as the framework's renderer, and
  // turning vsync off keeps present from waiting for the display, so the times measure drawing
  // alone.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::printf("sdl skipped: %s\n", SDL_GetError());
    // No video returns 0 after a skip line, as the framework side does when it has no display.
    return 0;
  }
  SDL_Window* window = SDL_CreateWindow("sprites: SDL2", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, scene::kWidth, scene::kHeight, 0);
  // The renderer is tried only when the window exists, so either failure reaches the one check
  // below.
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (renderer == nullptr) {
    std::printf("sdl skipped: %s\n", SDL_GetError());
    return 0;
  }
  // On a little-endian machine ABGR8888 lays its bytes out as R, G, B, A, the order SheetPixels
  // writes.
  SDL_Texture* sheet = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                         SDL_TEXTUREACCESS_STATIC, scene::kSheetSide,
                                         scene::kSheetSide);
  const std::vector<uint8_t> rgba = scene::SheetPixels();
  // Each source row is kSheetSide * 4 bytes wide.
  SDL_UpdateTexture(sheet, nullptr, rgba.data(), scene::kSheetSide * 4);
  // These pixels are not premultiplied, unlike the framework side's, so plain alpha blending is
  // used.
  SDL_SetTextureBlendMode(sheet, SDL_BLENDMODE_BLEND);
  const std::vector<scene::Sprite> sprites = scene::Sprites();
  constexpr int kColumns = scene::kSheetSide / scene::kFrameSide;
  constexpr float kHalf = scene::kFrameSide * 0.5f;
  scene::TimeFrames("sdl2", [&] {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const scene::Sprite& s : sprites) {
      // The sheet has 8 columns, so frame 19 is column 3, row 2, at (216, 144).
      const SDL_Rect from{s.frame % kColumns * scene::kFrameSide,
                          s.frame / kColumns * scene::kFrameSide, scene::kFrameSide,
                          scene::kFrameSide};
      // The sprite is centred on (x, y), as the other side's half-frame handle places it.
      const SDL_FRect to{s.x - kHalf, s.y - kHalf, scene::kFrameSide, scene::kFrameSide};
      // SDL turns clockwise; the game's turn is counter-clockwise.
      SDL_RenderCopyExF(renderer, sheet, &from, &to, -s.rotation, nullptr, SDL_FLIP_NONE);
    }
    // Presenting is part of each timed frame.
    SDL_RenderPresent(renderer);
  });
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
