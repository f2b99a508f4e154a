#include "particle_art.h"

#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

#include "noise.h"
#include "palette.h"
#include "pixel_art.h"
#include "symbols.h"

namespace {

constexpr int kSize = 32;
constexpr float kC = kSize / 2.0f;
constexpr float kR = 12.0f;

Sheet SheetOf(const std::function<Image(int)>& frame) {
  Sheet s(sheet::kParticleLayout);
  for (int i = 0; i < sheet::kParticleFrames; ++i) s.Put(i, frame(i));
  return s;
}

// The pieces the game throws are drawn small (a third of their size), so
// they are painted on a grid of 8 x 8 squares of 4 pixels: about a screen
// pixel each as the game shows them, crisp like the sprites. They stay white
// and greys, so each piece shows the colour the game gives it.
constexpr int kGrid = 8;
constexpr float kGridCentre = kGrid / 2.0f;

Image Enlarged(const Image& grid) { return grid.Resized(kSize, kSize); }

// A chip of what burst: a lumpy polygon, lit on its upper left.
Image Chip(int i) {
  Rng rng(900 + i);
  Image grid(kGrid, kGrid);
  // Big chunks, small bits and long slivers, turned every way.
  const float rx = rng.Range(2.0f, 3.2f), ry = rng.Range(1.5f, 2.8f), turn = rng.Range(0.0f, 6.2832f);
  const int corners = rng.Int(4, 6);
  std::vector<Point> points;
  for (int c = 0; c < corners; ++c) {
    const float a = 6.2832f * (c + rng.Range(-0.25f, 0.25f)) / corners;
    const float x = std::cos(a) * rx * rng.Range(0.75f, 1.0f), y = std::sin(a) * ry * rng.Range(0.75f, 1.0f);
    points.push_back({kGridCentre + x * std::cos(turn) - y * std::sin(turn), kGridCentre + x * std::sin(turn) + y * std::cos(turn)});
  }
  FillPolygon(grid, points, pal::kTintShade);
  ShadeEdges(grid, pal::kWhite, pal::kTintDark);
  return Enlarged(grid);
}

// A glint where a bullet strikes: a white heart with grey rays, in four
// cuts and two reaches, clear of the frame's edge.
Image Glint(int i) {
  constexpr std::string_view kCuts[][kGrid] = {
      {"........", "...++...", "...++...", ".++##++.", ".++##++.", "...++...", "...++...", "........"},
      {"........", ".+....+.", "..+..+..", "...##...", "...##...", "..+..+..", ".+....+.", "........"},
      {"........", "...++...", "........", ".+.##.+.", ".+.##.+.", "........", "...++...", "........"},
      {"........", "..++++..", ".+....+.", ".+.##.+.", ".+.##.+.", ".+....+.", "..++++..", "........"},
  };
  constexpr Legend kLegend[] = {{'#', pal::kWhite}, {'+', pal::kTintShade}};
  Image grid = SpriteFromRows(kCuts[i % 4], kLegend);
  // Every other glint is a smaller one: only its heart and what touches it.
  constexpr int kNear = 2;
  if (i / 4 % 2 == 1)
    for (int y = 0; y < kGrid; ++y)
      for (int x = 0; x < kGrid; ++x)
        if (x < kNear || y < kNear || x >= kGrid - kNear || y >= kGrid - kNear) grid.Set(x, y, kClear);
  return Enlarged(grid);
}

}  // namespace

Sheet PaintFilledShapes() { return SheetOf(Chip); }

Sheet PaintOutlinedShapes() { return SheetOf(Glint); }

// Soft puffs of a few overlapping blobs, each frame a different cloud.
Sheet PaintSmokePuffs() {
  return SheetOf([](int i) {
    Rng rng(700 + i);
    Image img(kSize, kSize);
    const int blobs = rng.Int(3, 5);
    for (int b = 0; b < blobs; ++b) {
      const float x = kC + rng.Range(-5, 5), y = kC + rng.Range(-5, 5), r = rng.Range(5, 9);
      PaintSoft(img, shape::Circle(x, y, r), WithAlpha(b % 2 ? pal::kTintShade : pal::kWhite, 0.55f), 7.0f);
    }
    return img;
  });
}

Sheet PaintDotClusters() {
  return SheetOf([](int i) {
    Rng rng(800 + i);
    Image img(kSize, kSize);
    const int dots = 3 + i % 5;
    for (int d = 0; d < dots; ++d)
      Paint(img, shape::Circle(kC + rng.Range(-9, 9), kC + rng.Range(-9, 9), rng.Range(2, 4.5f)),
            d % 2 ? pal::kTintShade : pal::kWhite);
    return img;
  });
}

Sheet PaintStars() {
  return SheetOf([](int i) {
    Image img(kSize, kSize);
    const int points = 4 + i % 5;
    const float inner = i < 8 ? 0.45f : 0.22f;
    const Shape star = symbol::Star(kC, kC, kR + 2, (kR + 2) * inner, points, i * 7.0f);
    PaintSoft(img, shape::Grow(star, 2.0f), WithAlpha(pal::kWhite, 0.4f), 3.0f);
    Paint(img, star, pal::kWhite);
    return img;
  });
}
