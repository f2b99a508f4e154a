// Immediate 2D drawing over the host's renderer. State (colour, alpha,
// blend, matrix) lives here; primitives are transformed to device pixels and
// collected into batches: consecutive primitives that share texture, blend
// and primitive type go to the host as one draw call.
#pragma once

#include <memory>
#include <vector>

#include "runtime.h"
#include "sheet.h"
#include "sys.h"

// A loaded sheet: one texture cut into equal frames, or for a very big
// sheet a few textures ("pages") of the same size, each holding
// `framesPerPage` frames in order.
class c_Image {
 public:
  sys::TextureId texture = 0;  // the only page, or the first
  std::vector<sys::TextureId> pages;  // empty when there is one
  int framesPerPage = 0;
  int textureWidth = 0;  // of a page
  int textureHeight = 0;
  int width = 0;   // frame width
  int height = 0;  // frame height
  float handleX = 0;
  float handleY = 0;
  std::vector<sys::FrameRect> frames;

  int Frames() const { return static_cast<int>(frames.size()); }
  sys::TextureId TextureOf(int frame) const {
    return pages.empty() ? texture : pages[static_cast<size_t>(frame / framesPerPage)];
  }
};

constexpr int kImageMidHandle = 1;

// Loads `path` (relative paths under the data folder) and cuts it into
// `frameCount` frames of w x h. Null when the file is missing, cannot be
// decoded or does not hold the frames asked for.
std::shared_ptr<c_Image> bb_graphics_LoadImage2(const String& path, int frameWidth,
                                               int frameHeight, int frameCount, int flags);

void bb_graphics_SetColor(float red, float green, float blue);  // 0..255
void bb_graphics_SetAlpha(float alpha);                         // 0..1
void bb_graphics_SetBlend(int blend);                           // 0 alpha, 1 additive
// The frame being drawn shows a virtual screen at this many device pixels to
// a virtual pixel: it is drawn at a whole multiple of that screen and brought
// to the window filtered, so no pixel of the art or the font is lost to
// sampling. A frame that names no scale is drawn at the device's size.
void bb_graphics_SetVirtualScale(float devicePixelsPerVirtualPixel);
void bb_graphics_SetMatrix(float ix, float iy, float jx, float jy, float tx, float ty);
// Composes (ix, iy, jx, jy, tx, ty) with the current matrix: the given
// transform applies first.
void bb_graphics_Transform(float ix, float iy, float jx, float jy, float tx, float ty);
void bb_graphics_DrawRect(float x, float y, float width, float height);
void bb_graphics_DrawLine(float x1, float y1, float x2, float y2);
void bb_graphics_DrawOval(float x, float y, float width, float height);
// A filled polygon of count / 2 points (a triangle for six values).
void bb_graphics_DrawPoly(const float* xy, int count);
// Draws a frame centred on its handle at (x, y), turned `rotation` degrees
// counter-clockwise on screen and scaled. Null images and frames outside
// 0..frames-1 draw nothing.
void bb_graphics_DrawImage2(const c_Image* image, float x, float y, float rotation,
                            float scaleX, float scaleY, int frame);

namespace sys::gfx {

// A texture of `sheet` (premultiplied) cut into frames as bb_graphics_LoadImage2
// cuts a file, each frame given a rim of its own edge pixels. Null when the
// sheet does not hold the frames asked for. The texture is filled a few rows
// at a time, and each band of the sheet goes as soon as those rows are done
// with it.
std::shared_ptr<c_Image> ImageFromSheet(SheetBands sheet, int frameWidth, int frameHeight,
                                        int frameCount, int flags);

// Target pixels to a virtual pixel are a whole number, never above this.
constexpr int kMaxMultiple = 8;
// The target a frame of a device of this size is drawn into, for a virtual
// screen at `virtualScale` device pixels a virtual pixel (0: none named).
FrameTarget TargetFor(int deviceWidth, int deviceHeight, float virtualScale);

// Frame brackets, called by the main loop around the application's render.
// A frame equal to the one last drawn (the same vertices, textures, states and
// target, and no texture filled since) is not handed to the host again: the
// window keeps showing it.
void BeginRender();
void EndRender();
// Draw calls of the last finished render.
int DrawCallsLastFrame();
// Frames handed to the host since the start.
int FramesDrawn();
// Back to the start state (tests boot many games in one process).
void Reset();

}  // namespace sys::gfx
