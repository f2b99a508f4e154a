#include "gl_renderer.h"

#include <cstddef>
#include <cstring>

#include <GL/gl.h>

namespace glfwhost {

namespace {

constexpr int kStride = sizeof(sys::Vertex);

}  // namespace

uint32_t Screenshot::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  uint32_t pixel = 0;
  std::memcpy(&pixel, rgba.data() + (static_cast<size_t>(y) * width + x) * 4, 4);
  return pixel;
}

void GlRenderer::Init() {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // matches blend_ at start
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  // Texel times vertex colour: both premultiplied, so the product is too.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

sys::TextureId GlRenderer::CreateTexture(int width, int height, const uint8_t* premultipliedRgba) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               premultipliedRgba);
  // The binding moved; let the next batch bind what it needs.
  glBindTexture(GL_TEXTURE_2D, texture_);
  return name;
}

void GlRenderer::BeginFrame(int width, int height) {
  drawCalls_ = 0;
  // A minimised window has no pixels; an empty projection would be invalid.
  if (width <= 0 || height <= 0) return;
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, width, height, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void GlRenderer::DrawBatch(sys::TextureId texture, sys::Blend blend, sys::Prim prim,
                           const sys::Vertex* vertices, int count) {
  UseTexture(texture);
  UseBlend(blend);
  const char* base = reinterpret_cast<const char*>(vertices);
  glVertexPointer(2, GL_FLOAT, kStride, base + offsetof(sys::Vertex, x));
  glTexCoordPointer(2, GL_FLOAT, kStride, base + offsetof(sys::Vertex, u));
  // 0xAABBGGRR lies in memory as R, G, B, A on the little-endian machines we run on.
  glColorPointer(4, GL_UNSIGNED_BYTE, kStride, base + offsetof(sys::Vertex, colour));
  glDrawArrays(prim == sys::Prim::kLines ? GL_LINES : GL_TRIANGLES, 0, count);
  ++drawCalls_;
}

void GlRenderer::EndFrame() { drawCallsLastFrame_ = drawCalls_; }

Screenshot GlRenderer::ReadPixels(int width, int height) const {
  Screenshot shot{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
  if (shot.rgba.empty()) return shot;
  std::vector<uint8_t> bottomUp(shot.rgba.size());
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    std::memcpy(shot.rgba.data() + static_cast<size_t>(y) * row,
                bottomUp.data() + static_cast<size_t>(height - 1 - y) * row, row);
  }
  return shot;
}

void GlRenderer::UseTexture(sys::TextureId texture) {
  if (texture == texture_) return;
  if (texture == 0) {
    glDisable(GL_TEXTURE_2D);
  } else {
    if (texture_ == 0) glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
  }
  texture_ = texture;
}

void GlRenderer::UseBlend(sys::Blend blend) {
  if (blend == blend_) return;
  glBlendFunc(GL_ONE, blend == sys::Blend::kAdditive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  blend_ = blend;
}

}  // namespace glfwhost
