#include <cmath>
#include <functional>
#include <numbers>

#include "interface_art.h"
#include "palette.h"
#include "symbols.h"

namespace {

constexpr int kSize = 256;
constexpr float kC = kSize / 2.0f;
const Rgba kWhite = pal::kWhite;

// Twelve dashes round a thin ring, one dash doubled so the coin flip and spin both show.
Image FlipRing() {
  Image img(kSize, kSize);
  Paint(img, shape::Wedges(shape::Ring(kC, kC, 112, 7), kC, kC, 12, 0.62f, 0), kWhite);
  Paint(img, shape::Ring(kC, kC, 92, 2.5f), kWhite);
  Paint(img, shape::Wedges(shape::Ring(kC, kC, 100, 4), kC, kC, 1, 0.12f, 0), kWhite);
  return img;
}

// The pause screen turns these two behind its toy, so they are built of
// square blocks of the sprites' hard pixels, painted on a grid of half the
// frame's size and enlarged: turned, a block stays a block, where a smooth
// curve cut into pixels would crawl along its edge.
constexpr int kGridScale = 2;
constexpr int kGrid = kSize / kGridScale;
constexpr float kG = kGrid / 2.0f;

Image OnGrid(const std::function<void(Image&)>& paint) {
  Image grid(kGrid, kGrid);
  paint(grid);
  return grid.Resized(kSize, kSize);
}

float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

// Square blocks of side `side` round a circle of radius r, `count` to the
// turn, those whose angle (clockwise from up) `keep` accepts.
void Blocks(Image& g, float r, int count, float side, const std::function<bool(float)>& keep) {
  for (int i = 0; i < count; ++i) {
    const float deg = 360.0f * i / count;
    if (!keep(deg)) continue;
    PaintHard(g, shape::Box(kG + r * std::sin(Radians(deg)), kG - r * std::cos(Radians(deg)), side / 2, side / 2),
              kWhite);
  }
}

bool Every(float) { return true; }

// A rim of blocks with spokes of blocks of two lengths and one arrowhead on top.
Image SpokeRing() {
  return OnGrid([](Image& g) {
    Blocks(g, 60, 64, 4, Every);
    for (int spoke = 0; spoke < 8; ++spoke) {
      const float a = Radians(spoke * 45.0f);
      for (float r = spoke % 2 ? 42.0f : 28.0f; r <= 54.0f; r += 4.0f)
        PaintHard(g, shape::Box(kG + r * std::sin(a), kG - r * std::cos(a), 1.0f, 1.0f), kWhite);
    }
    PaintHard(g, symbol::RegularPolygon(kG, kG - 52, 6, 3), kWhite);
  });
}

// Three long arcs of blocks outside a ring of small ones.
Image DashRing() {
  return OnGrid([](Image& g) {
    Blocks(g, 52, 72, 4, [](float deg) { return std::fmod(deg + 100.0f, 120.0f) < 94.0f; });
    Blocks(g, 39, 48, 2, Every);
  });
}

// A soft disc, brightest in the middle.
Image Glow() {
  Image img(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float d = std::hypot(x + 0.5f - kC, y + 0.5f - kC) / kC;
      if (d < 1.0f) img.Set(x, y, WithAlpha(kWhite, std::pow(1.0f - d, 1.5f)));
    }
  return img;
}

}  // namespace

Sheet PaintCircleSheet() {
  Sheet s(sheet::kCircleLayout);
  s.Put(sheet::kCircleFlip, FlipRing());
  s.Put(sheet::kCircleSpokes, SpokeRing());
  s.Put(sheet::kCircleDashes, DashRing());
  s.Put(sheet::kCircleGlow, Glow());
  return s;
}
