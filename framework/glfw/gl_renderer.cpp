#include "gl_renderer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#define GLFW_INCLUDE_GLEXT
#include <GLFW/glfw3.h>

namespace glfwhost {

namespace {

constexpr int kStride = sizeof(sys::Vertex);
constexpr int kQuadVertices = 4;
constexpr int kQuadIndices = 6;
// 16-bit indices reach 65,536 vertices: a longer run of quads is drawn in
// pieces of this many.
constexpr int kQuadsPerDraw = 65536 / kQuadVertices;
// Room for a frame of 5,000 quads. Orphaning costs the driver a fresh store
// of this size each frame (llvmpipe: 4 MiB cost a third more CPU a frame).
constexpr size_t kStreamBytes = size_t{1} << 19;

// Buffer objects are core in OpenGL 1.5, so every 2.1 context has them, but
// the system library need not export them: they are looked up at start.
struct BufferCalls {
  PFNGLGENBUFFERSPROC gen = nullptr;
  PFNGLBINDBUFFERPROC bind = nullptr;
  PFNGLBUFFERDATAPROC data = nullptr;
  PFNGLBUFFERSUBDATAPROC subData = nullptr;

  bool Load() {
    gen = reinterpret_cast<PFNGLGENBUFFERSPROC>(glfwGetProcAddress("glGenBuffers"));
    bind = reinterpret_cast<PFNGLBINDBUFFERPROC>(glfwGetProcAddress("glBindBuffer"));
    data = reinterpret_cast<PFNGLBUFFERDATAPROC>(glfwGetProcAddress("glBufferData"));
    subData = reinterpret_cast<PFNGLBUFFERSUBDATAPROC>(glfwGetProcAddress("glBufferSubData"));
    return gen && bind && data && subData;
  }
};

BufferCalls g_gl;

// a b c, a c d for every quad.
std::vector<GLushort> QuadIndices() {
  std::vector<GLushort> indices(static_cast<size_t>(kQuadsPerDraw) * kQuadIndices);
  for (size_t q = 0; q < static_cast<size_t>(kQuadsPerDraw); ++q) {
    const GLushort a = static_cast<GLushort>(q * kQuadVertices);
    const GLushort pattern[kQuadIndices] = {a, static_cast<GLushort>(a + 1),
                                            static_cast<GLushort>(a + 2), a,
                                            static_cast<GLushort>(a + 2),
                                            static_cast<GLushort>(a + 3)};
    std::copy(std::begin(pattern), std::end(pattern), indices.begin() + q * kQuadIndices);
  }
  return indices;
}

const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

uint32_t Screenshot::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  uint32_t pixel = 0;
  std::memcpy(&pixel, rgba.data() + (static_cast<size_t>(y) * width + x) * 4, 4);
  return pixel;
}

bool GlRenderer::Init() {
  if (!g_gl.Load()) return false;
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

  const std::vector<GLushort> indices = QuadIndices();
  g_gl.gen(1, &indexBuffer_);
  g_gl.bind(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  g_gl.data(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
            indices.data(), GL_STATIC_DRAW);
  g_gl.gen(1, &vertexBuffer_);
  g_gl.bind(GL_ARRAY_BUFFER, vertexBuffer_);
  Orphan(kStreamBytes);
  return true;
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

void GlRenderer::FillTextureRows(sys::TextureId texture, int first, int width, int count,
                                 const uint8_t* premultipliedRgba) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, width, count, GL_RGBA, GL_UNSIGNED_BYTE,
                  premultipliedRgba);
  glBindTexture(GL_TEXTURE_2D, texture_);
}

void GlRenderer::BeginFrame(int width, int height) {
  drawCalls_ = 0;
  Orphan(capacity_);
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
  if (prim == sys::Prim::kLines) {
    Stream(vertices, count);
    glDrawArrays(GL_LINES, 0, count);
  } else {
    for (int first = 0; first + kQuadVertices <= count; first += kQuadsPerDraw * kQuadVertices) {
      const int quads = std::min(kQuadsPerDraw, (count - first) / kQuadVertices);
      Stream(vertices + first, quads * kQuadVertices);
      glDrawElements(GL_TRIANGLES, quads * kQuadIndices, GL_UNSIGNED_SHORT, Offset(0));
    }
  }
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

// A new store for the buffer: draws still reading the old one keep it, and
// writing the new one never waits for them.
void GlRenderer::Orphan(size_t bytes) {
  capacity_ = bytes;
  used_ = 0;
  g_gl.data(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
}

void GlRenderer::Stream(const sys::Vertex* vertices, int count) {
  const size_t bytes = static_cast<size_t>(count) * kStride;
  if (used_ + bytes > capacity_) Orphan(std::max(capacity_, bytes));
  g_gl.subData(GL_ARRAY_BUFFER, static_cast<GLintptr>(used_), static_cast<GLsizeiptr>(bytes),
               vertices);
  glVertexPointer(2, GL_FLOAT, kStride, Offset(used_ + offsetof(sys::Vertex, x)));
  glTexCoordPointer(2, GL_FLOAT, kStride, Offset(used_ + offsetof(sys::Vertex, u)));
  // 0xAABBGGRR lies in memory as R, G, B, A on the little-endian machines we run on.
  glColorPointer(4, GL_UNSIGNED_BYTE, kStride, Offset(used_ + offsetof(sys::Vertex, colour)));
  used_ += bytes;
}

}  // namespace glfwhost
