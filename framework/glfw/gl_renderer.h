// The OpenGL side of the host: fixed-function drawing, in device pixels with
// (0, 0) at the top left. Vertices stream into one buffer object, orphaned
// each frame so the driver never waits for the GPU to finish with it; quads
// are drawn through one index pattern built once, four vertices a quad.
// A frame is drawn into a texture of its own (the target), then brought to
// the window's back buffer: filtered where their sizes differ, and again
// whenever the window asks for its picture back.
#pragma once

#include <cstdint>
#include <vector>

#include "sys.h"

namespace glfwhost {

// A box of window pixels, rows counted from the bottom as OpenGL does.
struct WindowPart {
  int left = 0, bottom = 0, width = 0, height = 0;
};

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
  // Needs the context current. False when the context lacks buffer or
  // framebuffer objects.
  bool Init();
  sys::TextureId CreateTexture(int width, int height, const uint8_t* premultipliedRgba);
  void FillTextureRows(sys::TextureId texture, int first, int width, int count,
                       const uint8_t* premultipliedRgba);
  void BeginFrame(const sys::FrameTarget& target, const sys::FrameShortcuts& shortcuts);
  void DrawBatch(sys::TextureId texture, sys::Blend blend, sys::Prim prim,
                 const sys::Vertex* vertices, int count);
  void EndFrame();
  // Brings the last frame drawn to a window of this size, whole and in its
  // own shape (a window that changed shape since gets black bars). False,
  // and nothing drawn, when there is no frame to show, no window area, or a
  // frame is being drawn.
  bool Present(int windowWidth, int windowHeight);
  // As Present, but only the part of the window that the last frame changed,
  // when it was drawn only where it changed: `part` is that part, for the
  // window to show. False, and nothing drawn, when it was drawn whole.
  bool PresentChange(int windowWidth, int windowHeight, WindowPart& part);
  int DrawCallsLastFrame() const { return drawCallsLastFrame_; }
  Screenshot ReadPixels(int width, int height) const;

 private:
  struct Placement {
    double fit = 1;  // window pixels to a device pixel
    double left = 0, top = 0, width = 0, height = 0;  // in the window
  };
  struct TargetBox {
    int left = 0, top = 0, right = 0, bottom = 0;  // target pixels, rows from the top
  };

  Placement Place(int windowWidth, int windowHeight) const;
  // Draws the target into the window's back buffer as placed.
  void Show(int windowWidth, int windowHeight, const Placement& place);
  void UseTexture(sys::TextureId texture);
  void UseBlend(sys::Blend blend);
  // Copies vertices into the stream buffer and points the arrays at them.
  void Stream(const sys::Vertex* vertices, int count);
  void Orphan(size_t bytes);
  // Draws only where the frame changed.
  void LimitTo(const sys::FrameShortcuts& changed);
  static void Project(int width, int height, double unitsWide, double unitsHigh);
  // Makes the target's texture this size; false if the driver refuses.
  bool SizeTarget(int width, int height);
  void BuildFilter();

  // What the context is set to, so a run of batches does not set it again.
  sys::TextureId texture_ = 0;
  sys::Blend blend_ = sys::Blend::kAlpha;
  unsigned vertexBuffer_ = 0;
  unsigned indexBuffer_ = 0;
  size_t capacity_ = 0;  // bytes of the vertex buffer's current store
  size_t used_ = 0;      // bytes of it written this frame
  int drawCalls_ = 0;
  int drawCallsLastFrame_ = 0;

  unsigned framebuffer_ = 0;
  unsigned targetTexture_ = 0;
  int targetWidth_ = 0;  // of its texture
  int targetHeight_ = 0;
  int maxTargetSide_ = 0;
  sys::FrameTarget frame_;  // the last frame drawn into the target
  bool drawing_ = false;   // into the target, between BeginFrame and EndFrame
  bool haveFrame_ = false;
  bool opensWithCover_ = false;  // until the first batch is drawn
  bool changedOnly_ = false;  // the last frame was drawn only inside `changed_`
  TargetBox changed_;
  unsigned filter_ = 0;  // program; 0 = plain bilinear
  bool filterTried_ = false;
  int filterTexels_ = -1;
  int filterScale_ = -1;
};

}  // namespace glfwhost
