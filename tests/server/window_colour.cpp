// Counts the pixels of a window that show one colour (within a small
// tolerance), and can keep the picture as a PPM file to look at.
// Usage: window_colour <window id> <red> <green> <blue> [picture.ppm]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kTolerance = 4;

bool Near(unsigned long value, int want) {
  return std::abs(static_cast<int>(value) - want) <= kTolerance;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) {
    std::fputs("usage: window_colour <window id> <red> <green> <blue> [picture.ppm]\n", stderr);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("window_colour: no display\n", stderr);
    return 1;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  const int want[3] = {std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4])};
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, window, &attributes);
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) {
    std::fputs("window_colour: cannot read the window\n", stderr);
    XCloseDisplay(display);
    return 1;
  }
  FILE* picture = argc == 6 ? std::fopen(argv[5], "wb") : nullptr;
  if (picture != nullptr) std::fprintf(picture, "P6 %d %d 255\n", image->width, image->height);
  long count = 0;
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      const unsigned long rgb[3] = {pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF};
      if (Near(rgb[0], want[0]) && Near(rgb[1], want[1]) && Near(rgb[2], want[2])) ++count;
      if (picture != nullptr) {
        for (const unsigned long c : rgb) std::fputc(static_cast<int>(c), picture);
      }
    }
  }
  if (picture != nullptr) std::fclose(picture);
  XDestroyImage(image);
  XCloseDisplay(display);
  std::printf("%ld\n", count);
  return 0;
}
