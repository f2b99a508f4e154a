#include "sheet.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace sys {

std::optional<Sheet> ReadPng(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  int width = 0;
  int height = 0;
  int channels = 0;
  // Asked for four channels, the decoder expands grey and RGB itself.
  stbi_uc* pixels = stbi_load_from_file(file, &width, &height, &channels, 4);
  std::fclose(file);
  if (pixels == nullptr) return std::nullopt;
  Sheet sheet;
  sheet.width = width;
  sheet.height = height;
  sheet.rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  stbi_image_free(pixels);
  return sheet;
}

std::vector<FrameRect> CutFrames(int sheetWidth, int sheetHeight, int w, int h, int count) {
  std::vector<FrameRect> frames;
  if (w < 1 || h < 1 || count < 1) return frames;
  int x = 0;
  int y = 0;
  for (int i = 0; i < count; ++i) {
    if (x + w > sheetWidth) {
      x = 0;
      y += h;
    }
    if (x + w > sheetWidth || y + h > sheetHeight) break;
    frames.push_back({x, y});
    x += w;
  }
  return frames;
}

namespace {

// One row of a frame into its cell, with the rim pixels left and right.
void CopyRow(const uint8_t* from, int w, uint8_t* to) {
  constexpr size_t kPixel = 4;
  std::memcpy(to + kPixel, from, static_cast<size_t>(w) * kPixel);
  std::memcpy(to, from, kPixel);
  std::memcpy(to + (static_cast<size_t>(w) + 1) * kPixel, from + (static_cast<size_t>(w) - 1) * kPixel,
              kPixel);
}

}  // namespace

Extruded ExtrudeFrames(const Sheet& sheet, int w, int h, const std::vector<FrameRect>& frames) {
  Extruded out;
  if (frames.empty() || w < 1 || h < 1) return out;
  const int columns = std::max(1, sheet.width / w);
  const int rows = (static_cast<int>(frames.size()) + columns - 1) / columns;
  const int cellW = w + 2;
  const int cellH = h + 2;
  out.texture.width = std::min<int>(columns, static_cast<int>(frames.size())) * cellW;
  out.texture.height = rows * cellH;
  out.texture.rgba.resize(static_cast<size_t>(out.texture.width) * out.texture.height * 4);
  const auto at = [](const Sheet& s, int x, int y) {
    return (static_cast<size_t>(y) * static_cast<size_t>(s.width) + static_cast<size_t>(x)) * 4;
  };
  for (size_t k = 0; k < frames.size(); ++k) {
    const int cx = static_cast<int>(k) % columns * cellW;
    const int cy = static_cast<int>(k) / columns * cellH;
    for (int y = -1; y <= h; ++y) {
      const int fromY = frames[k].y + std::clamp(y, 0, h - 1);
      CopyRow(sheet.rgba.data() + at(sheet, frames[k].x, fromY), w,
              out.texture.rgba.data() + at(out.texture, cx, cy + 1 + y));
    }
    out.frames.push_back({cx + 1, cy + 1});
  }
  return out;
}

void Premultiply(std::vector<uint8_t>& rgba) {
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const unsigned a = rgba[i + 3];
    for (int c = 0; c < 3; ++c) rgba[i + c] = static_cast<uint8_t>((rgba[i + c] * a + 127) / 255);
  }
}

}  // namespace sys
