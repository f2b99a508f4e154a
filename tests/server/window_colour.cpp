// Counts the pixels of a window that show one colour (within a small
// tolerance), and can keep the picture as a PPM file to look at. With
// --blended, a pixel that shows the colour at half its strength or more over
// black counts too: text finer than the window's pixels is shown mixed with
// a dark ground under it.
// Usage: window_colour [--blended] <window id> <red> <green> <blue> [picture.ppm]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kTolerance = 4;

constexpr int kBlendTolerance = 12;  // the ground is near black, not black

bool Near(unsigned long value, int want) {
  return std::abs(static_cast<int>(value) - want) <= kTolerance;
}

bool Shows(const unsigned long rgb[3], const int want[3], bool blended) {
  if (Near(rgb[0], want[0]) && Near(rgb[1], want[1]) && Near(rgb[2], want[2])) return true;
  if (!blended) return false;
  // The strength the brightest wanted channel implies, then every channel at it.
  const int top = want[0] >= want[1] && want[0] >= want[2] ? 0 : want[1] >= want[2] ? 1 : 2;
  if (want[top] == 0) return false;
  const double strength = static_cast<double>(rgb[top]) / want[top];
  if (strength < 0.5 || strength > 1.0) return false;
  for (int c = 0; c < 3; ++c) {
    if (std::abs(static_cast<double>(rgb[c]) - strength * want[c]) > kBlendTolerance) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool blended = argc > 1 && std::strcmp(argv[1], "--blended") == 0;
  if (blended) {
    --argc;
    ++argv;
  }
  if (argc != 5 && argc != 6) {
    std::fputs("usage: window_colour [--blended] <window id> <red> <green> <blue> [picture.ppm]\n",
               stderr);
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
      if (Shows(rgb, want, blended)) ++count;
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
