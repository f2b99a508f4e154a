#include "gl_renderer.h"

#include <algorithm>
#include <cstddef>
#include <cmath>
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

// Buffer objects are core in OpenGL 1.5, framebuffer objects and shaders in
// 3.0 and 2.0 (framebuffers as an extension everywhere a 2.1 context is made),
// but the system library need not export them: they are looked up at start.
template <typename Call>
bool Find(Call& call, const char* name, const char* extensionName = nullptr) {
  call = reinterpret_cast<Call>(glfwGetProcAddress(name));
  if (call == nullptr && extensionName != nullptr) {
    call = reinterpret_cast<Call>(glfwGetProcAddress(extensionName));
  }
  return call != nullptr;
}

struct GlCalls {
  PFNGLGENBUFFERSPROC genBuffers = nullptr;
  PFNGLBINDBUFFERPROC bindBuffer = nullptr;
  PFNGLBUFFERDATAPROC bufferData = nullptr;
  PFNGLBUFFERSUBDATAPROC bufferSubData = nullptr;
  PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
  PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
  PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture2D = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
  PFNGLCREATESHADERPROC createShader = nullptr;
  PFNGLSHADERSOURCEPROC shaderSource = nullptr;
  PFNGLCOMPILESHADERPROC compileShader = nullptr;
  PFNGLGETSHADERIVPROC getShaderiv = nullptr;
  PFNGLDELETESHADERPROC deleteShader = nullptr;
  PFNGLCREATEPROGRAMPROC createProgram = nullptr;
  PFNGLATTACHSHADERPROC attachShader = nullptr;
  PFNGLLINKPROGRAMPROC linkProgram = nullptr;
  PFNGLGETPROGRAMIVPROC getProgramiv = nullptr;
  PFNGLUSEPROGRAMPROC useProgram = nullptr;
  PFNGLGETUNIFORMLOCATIONPROC getUniformLocation = nullptr;
  PFNGLUNIFORM2FPROC uniform2f = nullptr;
  bool shaders = false;

  bool Load() {
    const bool buffers = Find(genBuffers, "glGenBuffers") && Find(bindBuffer, "glBindBuffer") &&
                         Find(bufferData, "glBufferData") &&
                         Find(bufferSubData, "glBufferSubData");
    const bool framebuffers =
        Find(genFramebuffers, "glGenFramebuffers", "glGenFramebuffersEXT") &&
        Find(bindFramebuffer, "glBindFramebuffer", "glBindFramebufferEXT") &&
        Find(framebufferTexture2D, "glFramebufferTexture2D", "glFramebufferTexture2DEXT") &&
        Find(checkFramebufferStatus, "glCheckFramebufferStatus", "glCheckFramebufferStatusEXT");
    shaders = Find(createShader, "glCreateShader") && Find(shaderSource, "glShaderSource") &&
              Find(compileShader, "glCompileShader") && Find(getShaderiv, "glGetShaderiv") &&
              Find(deleteShader, "glDeleteShader") && Find(createProgram, "glCreateProgram") &&
              Find(attachShader, "glAttachShader") && Find(linkProgram, "glLinkProgram") &&
              Find(getProgramiv, "glGetProgramiv") && Find(useProgram, "glUseProgram") &&
              Find(getUniformLocation, "glGetUniformLocation") && Find(uniform2f, "glUniform2f");
    return buffers && framebuffers;
  }
};

GlCalls g_gl;

// Bilinear sampling that keeps each texel's edges sharp when the target is
// shown larger than it was drawn: inside a texel its own colour, across an
// edge a blend one window pixel wide (each window pixel weighs the texels
// under it by how much of it they cover). Plain bilinear sampling would
// spread each edge over a whole texel's width in the window.
constexpr const char* kSharpBilinear = R"(#version 110
uniform sampler2D frame;
uniform vec2 texels;  // the target's size
uniform vec2 scale;   // window pixels to a texel, above 1
void main() {
  vec2 texel = gl_TexCoord[0].st * texels;
  vec2 base = floor(texel);
  vec2 offset = texel - base - 0.5;
  vec2 flatHalf = 0.5 - 0.5 / scale;
  vec2 edge = (offset - clamp(offset, -flatHalf, flatHalf)) * scale;
  gl_FragColor = texture2D(frame, (base + 0.5 + edge) / texels);
}
)";

// Shown larger than this, the target goes through the sharp filter; below,
// plain bilinear sampling blurs an edge over at most this many window pixels,
// close enough to one, and costs a software renderer far less.
constexpr double kSharpFrom = 1.5;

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
  GLint maxTexture = 0, maxViewport[2] = {0, 0};
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
  maxTargetSide_ = std::min({maxTexture, maxViewport[0], maxViewport[1]});
  g_gl.genFramebuffers(1, &framebuffer_);
  glGenTextures(1, &targetTexture_);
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
  g_gl.genBuffers(1, &indexBuffer_);
  g_gl.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  g_gl.bufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
            indices.data(), GL_STATIC_DRAW);
  g_gl.genBuffers(1, &vertexBuffer_);
  g_gl.bindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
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

void GlRenderer::BeginFrame(const sys::FrameTarget& target, const sys::FrameShortcuts& shortcuts) {
  drawCalls_ = 0;
  Orphan(capacity_);
  drawing_ = false;
  opensWithCover_ = false;
  changedOnly_ = false;
  // A minimised window has no pixels; an empty projection would be invalid.
  if (target.width <= 0 || target.height <= 0 || target.deviceWidth <= 0 ||
      target.deviceHeight <= 0) {
    return;
  }
  sys::FrameTarget fitted = target;
  const int longSide = std::max(target.width, target.height);
  if (longSide > maxTargetSide_) {
    // Past what the driver can draw into: the same picture, less finely.
    const double shrink = static_cast<double>(maxTargetSide_) / longSide;
    fitted.width = std::max(1, static_cast<int>(target.width * shrink));
    fitted.height = std::max(1, static_cast<int>(target.height * shrink));
    fitted.pixelsPerUnit = static_cast<float>(target.pixelsPerUnit * shrink);
  }
  if (!SizeTarget(fitted.width, fitted.height)) {
    // No target to be had: straight into the window, at its own size.
    g_gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
    Project(target.deviceWidth, target.deviceHeight, target.deviceWidth, target.deviceHeight);
    return;
  }
  g_gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  Project(fitted.width, fitted.height, fitted.width / fitted.pixelsPerUnit,
          fitted.height / fitted.pixelsPerUnit);
  // Only the changed part, when the target still holds the frame before.
  if (shortcuts.onlyChanged && haveFrame_ && frame_ == fitted) LimitTo(shortcuts);
  frame_ = fitted;
  drawing_ = true;
  opensWithCover_ = shortcuts.opensWithCover;
}

// Target pixels reached by the changed part of the device, and one more
// all round for rounding.
void GlRenderer::LimitTo(const sys::FrameShortcuts& changed) {
  const double t = frame_.pixelsPerUnit;
  const int left = std::max(0, static_cast<int>(std::floor(changed.changedLeft * t)) - 1);
  const int top = std::max(0, static_cast<int>(std::floor(changed.changedTop * t)) - 1);
  const int right = std::min(frame_.width, static_cast<int>(std::ceil(changed.changedRight * t)) + 1);
  const int bottom =
      std::min(frame_.height, static_cast<int>(std::ceil(changed.changedBottom * t)) + 1);
  glEnable(GL_SCISSOR_TEST);
  // Rows count from the bottom of the target.
  glScissor(left, frame_.height - bottom, std::max(0, right - left), std::max(0, bottom - top));
  changed_ = {left, top, right, bottom};
  changedOnly_ = true;
}

void GlRenderer::DrawBatch(sys::TextureId texture, sys::Blend blend, sys::Prim prim,
                           const sys::Vertex* vertices, int count) {
  if (opensWithCover_) {
    // The same pixels, for nearly nothing, where drawing the rectangle would
    // cost a software renderer a whole layer.
    const auto channel = [colour = vertices[0].colour](int shift) {
      return static_cast<float>(colour >> shift & 0xFF) / 255.0f;
    };
    glClearColor(channel(0), channel(8), channel(16), 1);
    glClear(GL_COLOR_BUFFER_BIT);
    vertices += kQuadVertices;
    count -= kQuadVertices;
    opensWithCover_ = false;
  }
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

void GlRenderer::EndFrame() {
  glDisable(GL_SCISSOR_TEST);
  drawCallsLastFrame_ = drawCalls_;
  haveFrame_ = drawing_;
  drawing_ = false;
}

// Pixels of the bound framebuffer, with (0, 0) at the top left and `unitsWide`
// x `unitsHigh` units across them.
void GlRenderer::Project(int width, int height, double unitsWide, double unitsHigh) {
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, unitsWide, unitsHigh, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

bool GlRenderer::SizeTarget(int width, int height) {
  if (width == targetWidth_ && height == targetHeight_) return true;
  glBindTexture(GL_TEXTURE_2D, targetTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glBindTexture(GL_TEXTURE_2D, texture_);
  g_gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  g_gl.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targetTexture_, 0);
  const bool complete = g_gl.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  g_gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
  targetWidth_ = complete ? width : 0;
  targetHeight_ = complete ? height : 0;
  haveFrame_ = false;
  return complete;
}

// The device the frame was drawn for, in the window at the largest size
// that keeps its shape, in the middle.
GlRenderer::Placement GlRenderer::Place(int windowWidth, int windowHeight) const {
  Placement p;
  p.fit = std::min(static_cast<double>(windowWidth) / frame_.deviceWidth,
                   static_cast<double>(windowHeight) / frame_.deviceHeight);
  p.width = std::round(frame_.deviceWidth * p.fit);
  p.height = std::round(frame_.deviceHeight * p.fit);
  p.left = std::floor((windowWidth - p.width) / 2);
  p.top = std::floor((windowHeight - p.height) / 2);
  return p;
}

bool GlRenderer::Present(int windowWidth, int windowHeight) {
  if (drawing_ || !haveFrame_ || windowWidth <= 0 || windowHeight <= 0) return false;
  const Placement place = Place(windowWidth, windowHeight);
  g_gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
  if (place.width < windowWidth || place.height < windowHeight) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  Show(windowWidth, windowHeight, place);
  return true;
}

bool GlRenderer::PresentChange(int windowWidth, int windowHeight, WindowPart& part) {
  if (!changedOnly_ || drawing_ || !haveFrame_ || windowWidth <= 0 || windowHeight <= 0) {
    return false;
  }
  const Placement place = Place(windowWidth, windowHeight);
  // Window pixels that sample the changed texels, and a pixel more all round
  // for the filter's reach.
  const double toWindow = place.fit / frame_.pixelsPerUnit;
  const int left = std::max(0, static_cast<int>(std::floor(place.left + changed_.left * toWindow)) - 2);
  const int top = std::max(0, static_cast<int>(std::floor(place.top + changed_.top * toWindow)) - 2);
  const int right =
      std::min(windowWidth, static_cast<int>(std::ceil(place.left + changed_.right * toWindow)) + 2);
  const int bottom =
      std::min(windowHeight, static_cast<int>(std::ceil(place.top + changed_.bottom * toWindow)) + 2);
  if (right <= left || bottom <= top) return false;
  part = {left, windowHeight - bottom, right - left, bottom - top};
  g_gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
  glEnable(GL_SCISSOR_TEST);
  glScissor(part.left, part.bottom, part.width, part.height);
  Show(windowWidth, windowHeight, place);
  glDisable(GL_SCISSOR_TEST);
  return true;
}

void GlRenderer::Show(int windowWidth, int windowHeight, const Placement& place) {
  Project(windowWidth, windowHeight, windowWidth, windowHeight);
  glDisable(GL_BLEND);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, targetTexture_);
  const double perTexel = place.fit / frame_.pixelsPerUnit;  // window pixels
  const bool sameSize = std::fabs(perTexel - 1) < 1e-6;
  const GLint sampling = sameSize ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sampling);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, sampling);
  // Made the first time it is wanted: compiling it costs the driver
  // megabytes that a window never shown this large should not pay.
  if (perTexel >= kSharpFrom && !filterTried_) BuildFilter();
  const bool sharp = filter_ != 0 && perTexel >= kSharpFrom;
  if (sharp) {
    g_gl.useProgram(filter_);
    g_gl.uniform2f(filterTexels_, static_cast<float>(frame_.width),
                   static_cast<float>(frame_.height));
    g_gl.uniform2f(filterScale_, static_cast<float>(perTexel), static_cast<float>(perTexel));
  }
  // Row 0 of the texture is the bottom of the target; the device's top
  // left is at the target's top left.
  const float u1 = static_cast<float>(frame_.deviceWidth * frame_.pixelsPerUnit / frame_.width);
  const float v1 =
      static_cast<float>(1.0 - frame_.deviceHeight * frame_.pixelsPerUnit / frame_.height);
  glColor4ub(255, 255, 255, 255);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 1);
  glVertex2d(place.left, place.top);
  glTexCoord2f(u1, 1);
  glVertex2d(place.left + place.width, place.top);
  glTexCoord2f(u1, v1);
  glVertex2d(place.left + place.width, place.top + place.height);
  glTexCoord2f(0, v1);
  glVertex2d(place.left, place.top + place.height);
  glEnd();

  if (sharp) g_gl.useProgram(0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  if (texture_ == 0) glDisable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
}

void GlRenderer::BuildFilter() {
  filterTried_ = true;
  if (!g_gl.shaders) return;
  const GLuint shader = g_gl.createShader(GL_FRAGMENT_SHADER);
  g_gl.shaderSource(shader, 1, &kSharpBilinear, nullptr);
  g_gl.compileShader(shader);
  GLint ok = GL_FALSE;
  g_gl.getShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) {
    const GLuint program = g_gl.createProgram();
    g_gl.attachShader(program, shader);
    g_gl.linkProgram(program);
    g_gl.getProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) {
      filter_ = program;
      filterTexels_ = g_gl.getUniformLocation(program, "texels");
      filterScale_ = g_gl.getUniformLocation(program, "scale");
    }
  }
  g_gl.deleteShader(shader);
}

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
  g_gl.bufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
}

void GlRenderer::Stream(const sys::Vertex* vertices, int count) {
  const size_t bytes = static_cast<size_t>(count) * kStride;
  if (used_ + bytes > capacity_) Orphan(std::max(capacity_, bytes));
  g_gl.bufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(used_), static_cast<GLsizeiptr>(bytes),
               vertices);
  glVertexPointer(2, GL_FLOAT, kStride, Offset(used_ + offsetof(sys::Vertex, x)));
  glTexCoordPointer(2, GL_FLOAT, kStride, Offset(used_ + offsetof(sys::Vertex, u)));
  // 0xAABBGGRR lies in memory as R, G, B, A on the little-endian machines we run on.
  glColorPointer(4, GL_UNSIGNED_BYTE, kStride, Offset(used_ + offsetof(sys::Vertex, colour)));
  used_ += bytes;
}

}  // namespace glfwhost
