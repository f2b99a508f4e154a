// The OpenGL side of the host: fixed-function drawing, in device pixels with
// (0, 0) at the top left. Vertices stream into one buffer object, orphaned
// each frame so the driver never waits for the GPU to finish with it; quads
// are drawn through one index pattern built once, four vertices a quad.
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
  // Needs the context current. False when the context lacks buffer objects.
  bool Init();
  sys::TextureId CreateTexture(int width, int height, const uint8_t* premultipliedRgba);
  void FillTextureRows(sys::TextureId texture, int first, int width, int count,
                       const uint8_t* premultipliedRgba);
  void BeginFrame(int width, int height);
  void DrawBatch(sys::TextureId texture, sys::Blend blend, sys::Prim prim,
                 const sys::Vertex* vertices, int count);
  void EndFrame();
  int DrawCallsLastFrame() const { return drawCallsLastFrame_; }
  Screenshot ReadPixels(int width, int height) const;

 private:
  void UseTexture(sys::TextureId texture);
  void UseBlend(sys::Blend blend);
  // Copies vertices into the stream buffer and points the arrays at them.
  void Stream(const sys::Vertex* vertices, int count);
  void Orphan(size_t bytes);

  // What the context is set to, so a run of batches does not set it again.
  sys::TextureId texture_ = 0;
  sys::Blend blend_ = sys::Blend::kAlpha;
  unsigned vertexBuffer_ = 0;
  unsigned indexBuffer_ = 0;
  size_t capacity_ = 0;  // bytes of the vertex buffer's current store
  size_t used_ = 0;      // bytes of it written this frame
  int drawCalls_ = 0;
  int drawCallsLastFrame_ = 0;
};

}  // namespace glfwhost
