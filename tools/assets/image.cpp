#include "image.h"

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

Image Image::Resized(int w, int h) const {
  Image out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.Set(x, y, Get(x * width_ / w, y * height_ / h));
  return out;
}
