// An RGBA picture in memory, straight alpha, with the handful of whole-image
// operations the painters share.
#pragma once

#include <string>
#include <vector>

#include "colour.h"

class Image {
 public:
  Image() = default;
  Image(int width, int height, Rgba fill = kClear);

  int width() const { return width_; }
  int height() const { return height_; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // Reads outside the picture give kClear; writes outside are dropped.
  Rgba Get(int x, int y) const;
  void Set(int x, int y, Rgba c);
  void Blend(int x, int y, Rgba c, float coverage = 1.0f);

  // Paints `src` over this picture with its top-left corner at (x, y).
  void Draw(const Image& src, int x, int y);
  // Copies `src` in, alpha and all, with its top-left corner at (x, y).
  void Paste(const Image& src, int x, int y);
  Image Crop(int x, int y, int w, int h) const;
  Image MirroredX() const;
  // Nearest-neighbour scaling to an exact size.
  Image Resized(int w, int h) const;
  // Smooth (area-averaged) shrinking to an exact, smaller size.
  Image Shrunk(int w, int h) const;

  const std::vector<Rgba>& pixels() const { return pixels_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba> pixels_;
};

// Writes an RGBA PNG, creating missing folders; false when the file cannot be written.
bool WritePng(const std::string& path, const Image& image);
