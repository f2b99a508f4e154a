// A generated sheet file, loaded and cut the way the graphics layer does it,
// for the tests that look at the art the game will draw.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "sheet.h"
#include "sheet_frames.h"

namespace assets {

inline const std::string kData = BRONDEL_DATA_DIR;

// One sheet file, loaded and cut the way the graphics layer does it.
class LoadedSheet {
 public:
  LoadedSheet(const std::string& path, const sheet::Layout& layout) : layout_(layout) {
    auto png = sys::ReadPng(kData + "/" + path);
    if (!png) return;
    sheet_ = std::move(*png);
    rects_ = sys::CutFrames(sheet_.width, sheet_.height, layout.frameWidth, layout.frameHeight, layout.frames);
  }

  bool loaded() const { return sheet_.width > 0; }
  const sys::Sheet& sheet() const { return sheet_; }
  int frames() const { return static_cast<int>(rects_.size()); }

  // Alpha of pixel (x, y) of frame f.
  int Alpha(int f, int x, int y) const { return Pixel(f, x, y)[3]; }
  const uint8_t* Pixel(int f, int x, int y) const {
    const sys::FrameRect r = rects_[f];
    return &sheet_.rgba[(static_cast<size_t>(r.y + y) * sheet_.width + r.x + x) * 4];
  }

  template <typename Test>
  bool AllPixels(int f, Test test) const {
    for (int y = 0; y < layout_.frameHeight; ++y)
      for (int x = 0; x < layout_.frameWidth; ++x)
        if (!test(Pixel(f, x, y))) return false;
    return true;
  }

  bool HasInk(int f) const {
    return !AllPixels(f, [](const uint8_t* p) { return p[3] == 0; });
  }

  // The first and last columns and rows that hold any ink; empty when blank.
  struct Box {
    int left, right, top, bottom;
    int Width() const { return right < left ? 0 : right - left + 1; }
  };
  Box InkBox(int f) const {
    Box b{layout_.frameWidth, -1, layout_.frameHeight, -1};
    for (int y = 0; y < layout_.frameHeight; ++y)
      for (int x = 0; x < layout_.frameWidth; ++x)
        if (Alpha(f, x, y) > 0) b = {std::min(b.left, x), std::max(b.right, x), std::min(b.top, y), std::max(b.bottom, y)};
    return b;
  }

 private:
  sheet::Layout layout_;
  sys::Sheet sheet_;
  std::vector<sys::FrameRect> rects_;
};

}  // namespace assets
