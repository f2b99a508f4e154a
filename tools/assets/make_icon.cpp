// Writes the game's icon for the desktop's icon theme, made from the game's
// own art: an open castle flying its flag, with the hero before its gate.
// Usage: brondel_make_icon <icon theme folder> <contact sheet folder>
#include <algorithm>
#include <cstdio>
#include <string>

#include "hero_art.h"
#include "sheet_writer.h"
#include "site_art.h"

namespace {

// The sizes desktops look for in the hicolor theme.
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};
// The art's own pixels: the castle stands back and to the left, the hero
// before it on the right, nearer the viewer.
constexpr int kArtSize = 48;
constexpr int kCastleLeft = 1;
constexpr int kCastleTop = 4;
constexpr int kHeroRight = 47;

struct Box {
  int left, top, right, bottom;  // right and bottom exclusive
};

Box InkOf(const Image& art) {
  Box box{art.width(), art.height(), 0, 0};
  for (int y = 0; y < art.height(); ++y) {
    for (int x = 0; x < art.width(); ++x) {
      if (art.Get(x, y).a == 0) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
             std::max(box.bottom, y + 1)};
    }
  }
  return box;
}

Image Trimmed(const Image& art) {
  const Box ink = InkOf(art);
  return art.Crop(ink.left, ink.top, ink.right - ink.left, ink.bottom - ink.top);
}

Image Compose() {
  const Image castle = Trimmed(PaintCastle(0, false));
  const Image hero = Trimmed(PaintHeroStanding());
  Image icon(kArtSize, kArtSize);
  icon.Draw(castle, kCastleLeft, kCastleTop);
  icon.Draw(hero, kHeroRight - hero.width(), kArtSize - hero.height());
  return icon;
}

// Whole-pixel enlargement to the size or just past it, then an even shrink,
// so no art pixel comes out wider than its neighbours.
Image AtSize(const Image& art, int size) {
  const int factor = (size + art.width() - 1) / art.width();
  const Image big = art.Resized(art.width() * factor, art.height() * factor);
  return big.width() == size ? big : big.Shrunk(size, size);
}

}  // namespace

int main(int argc, char** argv) {
  const OutputDirs out = ParseOutputDirs(argc, argv);
  const Image art = Compose();
  int stripWidth = 0;
  for (const int size : kSizes) stripWidth += size + 8;
  Image strip(stripWidth, kSizes[std::size(kSizes) - 1]);
  int x = 0;
  for (const int size : kSizes) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const Image icon = AtSize(art, size);
    if (!WritePng(out.data + "/" + name + "/apps/brondel.png", icon)) {
      std::fprintf(stderr, "brondel_make_icon: cannot write the %s icon\n", name.c_str());
      return 1;
    }
    strip.Draw(icon, x, 0);
    x += size + 8;
  }
  WriteContact(out, "icon.png", strip);
  return 0;
}
