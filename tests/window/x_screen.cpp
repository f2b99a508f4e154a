/*
 * Holds one Xlib connection to the default display, opened when the object is built and closed
 * when it is destroyed, behind an untyped pointer that Of casts back. Shown maps a box from window
 * coordinates onto the root window and reads the screen there, so it returns what is actually
 * visible, whatever lies on top; the one-pixel form wraps it. Cover, Destroy, Resize and Focus
 * each end with XSync, so the server has handled the request before the caller goes on.
 */
#include "x_screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace xscreen {

namespace {

// The header stores the display as void* so that it does not need Xlib's headers; this turns it
// back.
Display* Of(void* display) { return static_cast<Display*>(display); }

}  // namespace

// XOpenDisplay(nullptr) uses the DISPLAY environment variable and yields null on failure, which
// Open() then reports.
Connection::Connection() : display_(XOpenDisplay(nullptr)) {}

Connection::~Connection() {
  if (display_ != nullptr) XCloseDisplay(Of(display_));
}

// Read off the screen itself: a window's own contents are undefined where
// another covers it.
std::vector<Pixel> Connection::Shown(unsigned long window, int x, int y, int width, int height) {
  Display* display = Of(display_);
  const ::Window root = DefaultRootWindow(display);
  int rootX = 0, rootY = 0;
  ::Window child = 0;
  // Turns (x, y) inside `window` into root coordinates; the child window it reports is not used.
  XTranslateCoordinates(display, window, root, x, y, &rootX, &rootY, &child);
  XImage* image = XGetImage(display, root, rootX, rootY, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  std::vector<Pixel> pixels;
  // When the server returns no image, the result is empty rather than a box of made-up pixels.
  if (image == nullptr) return pixels;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const unsigned long p = XGetPixel(image, column, row);
      // Red is read from bits 16–23, green from 8–15 and blue from 0–7, so 0x336699 becomes {51,
      // 102, 153}.
      pixels.push_back({static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF),
                        static_cast<int>(p & 0xFF)});
    }
  }
  XDestroyImage(image);
  return pixels;
}

Pixel Connection::Shown(unsigned long window, int x, int y) {
  const std::vector<Pixel> one = Shown(window, x, y, 1, 1);
  // Each real channel lies in 0..255, so {-1, -1, -1} can never match a colour the screen shows.
  return one.empty() ? Pixel{-1, -1, -1} : one.front();
}

unsigned long Connection::Cover(unsigned long window, int width, int height, unsigned long rgb) {
  Display* display = Of(display_);
  const ::Window root = DefaultRootWindow(display);
  int x = 0, y = 0;
  ::Window child = 0;
  // The cover's top-left corner lands on the window's own origin, in root coordinates.
  XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
  const ::Window cover = XCreateSimpleWindow(display, root, x, y, static_cast<unsigned>(width),
                                             static_cast<unsigned>(height), 0, 0, rgb);
  // Mapping and syncing before Focus lets the focus request find the cover already viewable.
  XMapRaised(display, cover);
  XSync(display, False);
  Focus(cover);
  return cover;
}

void Connection::Destroy(unsigned long window) {
  XDestroyWindow(Of(display_), window);
  XSync(Of(display_), False);
}

void Connection::Resize(unsigned long window, int width, int height) {
  XResizeWindow(Of(display_), window, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XSync(Of(display_), False);
}

void Connection::Focus(unsigned long window) {
  // With RevertToParent, focus falls back to the parent when the focused window goes away, for
  // example after Destroy of a cover.
  XSetInputFocus(Of(display_), window, RevertToParent, CurrentTime);
  XSync(Of(display_), False);
}

}  // namespace xscreen
