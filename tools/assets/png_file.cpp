// The one place stb_image_write is compiled in.
#include <filesystem>

#include "image.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

bool WritePng(const std::string& path, const Image& image) {
  // The parent folders are created first, so a nested relative path can be written.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  const int stride = image.width() * static_cast<int>(sizeof(Rgba));
  // The stride is width times sizeof(Rgba), matching four channels per pixel. A nonzero result
  // means the file was written.
  return stbi_write_png(path.c_str(), image.width(), image.height(), 4, image.pixels().data(),
                        stride) != 0;
}
