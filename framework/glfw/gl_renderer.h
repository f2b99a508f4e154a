// The OpenGL side of the host: fixed-function drawing from client vertex
// arrays, in device pixels with (0, 0) at the top left.
#pragma once

#include <cstdint>
#include <vector>

#include "sys.h"

namespace glfwhost {

// Pixels read back from the framebuffer, rows top to bottom, RGBA.
struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  // Packed 0xAABBGGRR, as vertex colours are.
  uint32_t At(int x, int y) const;
};

class GlRenderer {
 public:
  // Needs the context current.
  void Init();
  sys::TextureId CreateTexture(int width, int height, const uint8_t* premultipliedRgba);
  void BeginFrame(int width, int height);
  void DrawBatch(sys::TextureId texture, sys::Blend blend, sys::Prim prim,
                 const sys::Vertex* vertices, int count);
  void EndFrame();
  int DrawCallsLastFrame() const { return drawCallsLastFrame_; }
  Screenshot ReadPixels(int width, int height) const;

 private:
  void UseTexture(sys::TextureId texture);
  void UseBlend(sys::Blend blend);

  // What the context is set to, so a run of batches does not set it again.
  sys::TextureId texture_ = 0;
  sys::Blend blend_ = sys::Blend::kAlpha;
  int drawCalls_ = 0;
  int drawCallsLastFrame_ = 0;
};

}  // namespace glfwhost
