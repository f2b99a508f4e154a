/*
 * Implements Image as a row-major vector in which pixel (x, y) is stored at y * width + x. Get and
 * Set test Contains on every call, so reads outside the picture give kClear and writes outside are
 * dropped. Draw blends each pixel through Over, while Paste overwrites it, alpha included. Crop,
 * MirroredX, Resized and Shrunk each build a fresh picture by reading through Get.
 */
#include "image.h"

#include <algorithm>

Image::Image(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

Rgba Image::Get(int x, int y) const {
  return Contains(x, y) ? pixels_[static_cast<size_t>(y) * width_ + x] : kClear;
}

void Image::Set(int x, int y, Rgba c) {
  if (Contains(x, y)) pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

void Image::Blend(int x, int y, Rgba c, float coverage) {
  if (Contains(x, y)) Set(x, y, Over(Get(x, y), c, coverage));
}

void Image::Draw(const Image& src, int x, int y) {
  for (int sy = 0; sy < src.height(); ++sy)
    for (int sx = 0; sx < src.width(); ++sx) Blend(x + sx, y + sy, src.Get(sx, sy));
}

void Image::Paste(const Image& src, int x, int y) {
  for (int sy = 0; sy < src.height(); ++sy)
    for (int sx = 0; sx < src.width(); ++sx) Set(x + sx, y + sy, src.Get(sx, sy));
}

// Any part of the requested rectangle that falls outside the source comes out clear.
Image Image::Crop(int x, int y, int w, int h) const {
  Image out(w, h);
  for (int dy = 0; dy < h; ++dy)
    for (int dx = 0; dx < w; ++dx) out.Set(dx, dy, Get(x + dx, y + dy));
  return out;
}

Image Image::MirroredX() const {
  Image out(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) out.Set(width_ - 1 - x, y, Get(x, y));
  return out;
}

Image Image::Shrunk(int w, int h) const {
  Image out(w, h);
  // Source pixels per output pixel. From 128 to 76 that is 1.684: output column 0 reads source
  // column 0, and column 1 reads columns 1 and 2.
  const float sx = static_cast<float>(width_) / static_cast<float>(w);
  const float sy = static_cast<float>(height_) / static_cast<float>(h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Average the source pixels under this one, weighting colour by alpha
      // so that clear pixels do not darken the edges.
      const int x0 = static_cast<int>(static_cast<float>(x) * sx);
      const int y0 = static_cast<int>(static_cast<float>(y) * sy);
      // The max keeps at least one source pixel under each output pixel, even when the target is
      // not actually smaller.
      const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<float>(x + 1) * sx));
      const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<float>(y + 1) * sy));
      float r = 0, g = 0, b = 0, a = 0;
      for (int v = y0; v < y1; ++v) {
        for (int u = x0; u < x1; ++u) {
          const Rgba c = Get(u, v);
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      }
      // A footprint with no alpha at all leaves the output pixel clear, as it was made.
      if (a <= 0) continue;
      const float count = static_cast<float>((x1 - x0) * (y1 - y0));
      // Colour is the alpha-weighted mean over the footprint, while alpha is the plain mean over
      // all of its pixels, so a half-clear footprint comes out half-clear in its true colour.
      out.Set(x, y, Rgba{ToByte(r / a), ToByte(g / a), ToByte(b / a), ToByte(a / count)});
    }
  }
  return out;
}

Image Image::Resized(int w, int h) const {
  Image out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.Set(x, y, Get(x * width_ / w, y * height_ / h));
  return out;
}
