#include "sheet.h"

#include <cstdio>

#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace sys {

std::optional<Sheet> ReadPng(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  int width = 0;
  int height = 0;
  int channels = 0;
  stbi_uc* pixels = stbi_load_from_file(file, &width, &height, &channels, 0);
  std::fclose(file);
  if (pixels == nullptr) return std::nullopt;

  Sheet sheet;
  sheet.width = width;
  sheet.height = height;
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  sheet.rgba.resize(count * 4);
  for (size_t i = 0; i < count; ++i) {
    const stbi_uc* in = pixels + i * static_cast<size_t>(channels);
    uint8_t* out = sheet.rgba.data() + i * 4;
    switch (channels) {
      case 1: out[0] = out[1] = out[2] = in[0]; out[3] = 255; break;
      case 2: out[0] = out[1] = out[2] = in[0]; out[3] = in[1]; break;
      case 3: out[0] = in[0]; out[1] = in[1]; out[2] = in[2]; out[3] = 255; break;
      default: out[0] = in[0]; out[1] = in[1]; out[2] = in[2]; out[3] = in[3]; break;
    }
  }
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

void Premultiply(std::vector<uint8_t>& rgba) {
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const unsigned a = rgba[i + 3];
    for (int c = 0; c < 3; ++c) rgba[i + c] = static_cast<uint8_t>((rgba[i + c] * a + 127) / 255);
  }
}

}  // namespace sys
