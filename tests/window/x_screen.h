// The X server's own view of windows, through Xlib: the pixels it shows, and
// the covering, resizing and focusing that a window manager or a player does.
// Xlib's headers stay in x_screen.cpp: their macros clash with GoogleTest's.
#pragma once

#include <vector>

namespace xscreen {

struct Pixel {
  int r, g, b;
  bool operator==(const Pixel&) const = default;
};

class Connection {
 public:
  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool Open() const { return display_ != nullptr; }
  // What the screen shows over a box of the window, whatever covers it, row
  // by row; empty when it cannot be read.
  std::vector<Pixel> Shown(unsigned long window, int x, int y, int width, int height);
  // One pixel of that; {-1, -1, -1} when it cannot be read.
  Pixel Shown(unsigned long window, int x, int y);
  // A plain window of one colour right over `window`, holding the focus.
  unsigned long Cover(unsigned long window, int width, int height, unsigned long rgb);
  void Destroy(unsigned long window);
  void Resize(unsigned long window, int width, int height);
  void Focus(unsigned long window);

 private:
  void* display_;
};

}  // namespace xscreen
