/*
 * Builds the frame's display list: each shape or image call gets a slot from AppendEntry, which
 * copies the current draw style into the slot before the caller writes the kind-specific
 * parameters. The style setters only change the shared style array, so they affect only entries
 * appended after them. SetSkew and ResetDraw also append style entries, because the renderer
 * applies skew as a matrix change when it replays such an entry. The clear-colour target set here
 * is eased toward once per update by the frame code.
 */
#include "vorn.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDegToRad = 0.017453292f;

float Clamp255(float value) { return std::clamp(value, 0.0f, 255.0f); }
float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// The first kDrawStyleFields values of this array are what AppendEntry stamps into every new
// entry.
float* Style() { return bb_vorn_VORN_DrawStyle.data(); }

// The nine-colour palette of Ink; any other index is grey.
struct Tint {
  float r, g, b;
};
// Index 0 is used for any n outside 1 to 9, so an unknown ink comes out grey rather than reading
// past the table.
constexpr Tint kPalette[] = {
    {0.3f, 0.3f, 0.3f},  // other
    {1.0f, 0.1f, 0.1f},  // 1 red
    {1.0f, 0.5f, 0.1f},  // 2 orange
    {1.0f, 1.0f, 0.1f},  // 3 yellow
    {0.1f, 1.0f, 0.1f},  // 4 green
    {0.1f, 1.0f, 1.0f},  // 5 cyan
    {0.1f, 0.1f, 1.0f},  // 6 blue
    {0.5f, 0.1f, 1.0f},  // 7 purple
    {1.0f, 0.1f, 0.5f},  // 8 pink
    {1.0f, 1.0f, 1.0f},  // 9 white
};

// The colour wheel shared by InkRot and BGRot.
void Wheel(float angle, float sat, float bright, float* rgb) {
  for (int k = 0; k < 3; ++k) {
    const float a = (angle + 120.0f * static_cast<float>(k)) * kDegToRad;
    // Each channel is a cosine 120 degrees apart. For example, angle 0, sat 1 and bright 1 give
    // red 255 and green and blue 63.75. With bright 0.4, as the backdrop uses, each term drops by
    // 0.6 × 255, giving red 102 and green and blue clamped to 0.
    rgb[k] = Clamp255((std::cos(a) * sat * 0.5f + 0.5f + bright - 1.0f) * 255.0f);
  }
}

}  // namespace

namespace vorn {

float* AppendEntry(int kind) {
  const int n = bb_vorn_Sprtup;
  // Appends while the count is at most kDrawCap, so kDrawCap + 1 entries fit. After that it
  // returns null, and every caller here checks for null before writing.
  if (n > kDrawCap) return nullptr;
  float* entry = bb_vorn_VORN_Draw.data() + static_cast<size_t>(n) * kDrawStride;
  std::copy_n(Style(), kDrawStyleFields, entry);
  entry[kDrawKind] = static_cast<float>(kind);
  bb_vorn_Sprtup = n + 1;
  return entry;
}

String ImagePath(int slot, const String& name) {
  // Slots 70 and up are shared across games; lower slots load from the folder named by the current
  // game number.
  if (slot > 69) return String("common/") + name + ".png";
  return String::FromInt(bb_vorn_VORN_GameNum) + "/" + name + ".png";
}

void OverlayBackdrop() {
  // t counts 64 ms steps, so the background wheel turns one degree per step. The phase wraps every
  // 64 steps, one tile width, so the scroll looks continuous.
  const float t = static_cast<float>(bb_app_Millisecs()) * 0.015625f;
  bb_vorn_BGRot(t, 1, 0.4f);
  float phase = std::fmod(t, 64.0f);
  if (phase < 0) phase += 64.0f;
  bb_vorn_SetCol(255, 255, 255, 0.2f);
  constexpr int kTileSlot = 81;
  constexpr int kTileFrame = 48;
  // The frame count is at least 1, so the remainder below never divides by zero.
  const int frames = std::max(bb_vorn_VORN_ImgD[kTileSlot], 1);
  // Columns start at -1 so the left edge stays covered as tiles slide right. The grid is 16 × 15,
  // which makes 240 image entries, each stamped with the white 0.2 alpha set above.
  for (int i = -1; i <= 14; ++i) {
    for (int j = 0; j <= 14; ++j) {
      float* entry = AppendEntry(kKindImage);
      if (entry == nullptr) continue;
      entry[kDrawParam] = kTileSlot;
      entry[kDrawParam + 1] = static_cast<float>(i) * 64.0f + phase;
      entry[kDrawParam + 2] = static_cast<float>(j) * 64.0f - phase;
      entry[kDrawParam + 3] = static_cast<float>(kTileFrame % frames);
    }
  }
  // Clears the 0.2 alpha so the caller's next drawing starts from the default style.
  bb_vorn_ResetDraw();
}

}  // namespace vorn

int bb_vorn_DrawImg(int slot, float x, float y, int frame) {
  // Only slots 1 to 99 are accepted here, although LoadImg accepts slot 0.
  if (slot < 1 || slot > 99) return 0;
  float* entry = vorn::AppendEntry(kKindImage);
  if (entry == nullptr) return 0;
  // A truncating remainder: a negative frame stays negative (the renderer skips it).
  const int frames = std::max(bb_vorn_VORN_ImgD[static_cast<size_t>(slot)], 1);
  entry[kDrawParam] = static_cast<float>(slot);
  entry[kDrawParam + 1] = x;
  entry[kDrawParam + 2] = y;
  entry[kDrawParam + 3] = static_cast<float>(frame % frames);
  return 0;
}

int bb_vorn_Rect(float x, float y, float w, float h, float hx, float hy) {
  float* entry = vorn::AppendEntry(kKindRect);
  if (entry == nullptr) return 0;
  // hx and hy scale half the size. For example, x = 100, w = 40 and hx = 1 give a left edge of 80,
  // which centres the rectangle.
  entry[kDrawParam] = x - hx * 0.5f * w;
  entry[kDrawParam + 1] = y - hy * 0.5f * h;
  entry[kDrawParam + 2] = w;
  entry[kDrawParam + 3] = h;
  return 0;
}

int bb_vorn_Triangle(float x1, float y1, float x2, float y2, float x3, float y3) {
  float* entry = vorn::AppendEntry(kKindTriangle);
  if (entry == nullptr) return 0;
  const float points[6] = {x1, y1, x2, y2, x3, y3};
  std::copy_n(points, 6, entry + kDrawParam);
  return 0;
}

int bb_vorn_Line(float x1, float y1, float x2, float y2) {
  float* entry = vorn::AppendEntry(kKindLine);
  if (entry == nullptr) return 0;
  const float points[4] = {x1, y1, x2, y2};
  std::copy_n(points, 4, entry + kDrawParam);
  return 0;
}

int bb_vorn_SetSkew(float sx, float sy) {
  Style()[kDrawSkewX] = sx;
  Style()[kDrawSkewY] = sy;
  // Skew is applied by the renderer only when it meets a style entry, so this entry makes the
  // change take effect from this point in the list.
  vorn::AppendEntry(kKindStyle);
  return 0;
}

int bb_vorn_SetCol(float r, float g, float b, float a) {
  Style()[kDrawRed] = Clamp255(r);
  Style()[kDrawGreen] = Clamp255(g);
  Style()[kDrawBlue] = Clamp255(b);
  // When a is the keep value, only the colour changes and the current alpha is left alone.
  if (a != kKeepAlpha) Style()[kDrawAlpha] = Clamp01(a);
  return 0;
}

int bb_vorn_Alpha(float a) {
  Style()[kDrawAlpha] = Clamp01(a);
  return 0;
}

int bb_vorn_SetSize(float sx, float sy) {
  Style()[kDrawSizeX] = sx;
  Style()[kDrawSizeY] = sy == kNotGiven ? sx : sy;
  return 0;
}

int bb_vorn_SetRot(float r) {
  Style()[kDrawRot] = r;
  return 0;
}

int bb_vorn_SetCLSCol(int r, int g, int b, float a) {
  // Sets the target clear colour; the colour actually shown eases toward it a sixteenth per
  // update, while the clear alpha changes at once.
  Style()[kStyleTargetRed] = Clamp255(static_cast<float>(r));
  Style()[kStyleTargetGreen] = Clamp255(static_cast<float>(g));
  Style()[kStyleTargetBlue] = Clamp255(static_cast<float>(b));
  Style()[kStyleClearAlpha] = Clamp01(a);
  return 0;
}

int bb_vorn_Ink(int n, float bright) {
  // Brightness multiplies before clamping. For example, n = 2 at bright 1 gives 255, 127.5 and
  // 25.5, while bright 2 saturates red and green at 255.
  const Tint& tint = kPalette[n >= 1 && n <= 9 ? n : 0];
  Style()[kDrawRed] = Clamp255(tint.r * bright * 255.0f);
  Style()[kDrawGreen] = Clamp255(tint.g * bright * 255.0f);
  Style()[kDrawBlue] = Clamp255(tint.b * bright * 255.0f);
  return 0;
}

int bb_vorn_InkRot(float angle, float sat, float bright) {
  Wheel(angle, sat, bright, Style() + kDrawRed);
  return 0;
}

int bb_vorn_BGRot(float angle, float sat, float bright) {
  Wheel(angle, sat, bright, Style() + kStyleTargetRed);
  // Unlike SetCLSCol, this always makes the clear fully opaque.
  Style()[kStyleClearAlpha] = 1.0f;
  return 0;
}

int bb_vorn_ResetDraw() {
  float* style = Style();
  const bool skewed = style[kDrawSkewX] != 0.0f || style[kDrawSkewY] != 0.0f;
  // A zero-skew style entry is needed only if something is already listed and skew is on;
  // otherwise the renderer's matrix is already unskewed.
  if (bb_vorn_Sprtup > 0 && skewed) {
    // Tell the renderer to drop the skew from the entries that follow.
    style[kDrawSkewX] = 0;
    style[kDrawSkewY] = 0;
    // Uses the same limit as AppendEntry, so a full list is left alone.
    if (bb_vorn_Sprtup < kDrawCap + 1) vorn::AppendEntry(kKindStyle);
  }
  style[kDrawAlpha] = 1;
  style[kDrawRed] = style[kDrawGreen] = style[kDrawBlue] = 255;
  style[kDrawSizeX] = style[kDrawSizeY] = 1;
  style[kDrawRot] = 0;
  style[kDrawSkewX] = style[kDrawSkewY] = 0;
  return 0;
}

int bb_vorn_LoadImg(int slot, const String& name, int w, int h, int frames) {
  if (slot < 0 || slot >= kImageSlots) return 0;
  const size_t s = static_cast<size_t>(slot);
  // Frame count and size are recorded even if the load fails, and DrawImg uses the frame count to
  // wrap frames.
  bb_vorn_VORN_ImgD[s] = frames;
  bb_vorn_VORN_ImgW[s] = static_cast<float>(w);
  bb_vorn_VORN_ImgH[s] = static_cast<float>(h);
  bb_vorn_VORN_Img[s] = bb_graphics_LoadImage2(vorn::ImagePath(slot, name), w, h, frames,
                                               kImageMidHandle);
  return 0;
}
