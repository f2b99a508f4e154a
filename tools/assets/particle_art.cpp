#include "particle_art.h"

#include <functional>

#include "noise.h"
#include "palette.h"
#include "symbols.h"

namespace {

constexpr int kSize = 32;
constexpr float kC = kSize / 2.0f;
constexpr float kR = 12.0f;

// The sixteen outlines every shape sheet draws from, each filling radius r.
std::vector<Shape> BaseShapes(float r) {
  return {
      shape::Circle(kC, kC, r),
      shape::Box(kC, kC, r * 0.8f, r * 0.8f),
      symbol::RegularPolygon(kC, kC + r * 0.15f, r, 3),
      symbol::RegularPolygon(kC, kC, r, 4),
      symbol::Star(kC, kC + r * 0.08f, r, r * 0.45f, 5),
      symbol::Star(kC, kC, r, r * 0.35f, 4),
      symbol::RegularPolygon(kC, kC, r, 6),
      symbol::Heart(kC, kC, r),
      symbol::Plus(kC, kC, r, r * 0.6f),
      shape::Subtract(shape::Circle(kC, kC, r), shape::Circle(kC + r * 0.45f, kC - r * 0.3f, r * 0.8f)),
      shape::Polygon({{kC - r * 0.25f, kC - r}, {kC + r * 0.35f, kC - r * 0.2f}, {kC + r * 0.1f, kC + r}, {kC - r * 0.4f, kC + r * 0.1f}}),
      shape::Box(kC, kC, r, r * 0.45f, r * 0.45f),
      shape::Union(shape::Circle(kC, kC + r * 0.3f, r * 0.65f),
                   shape::Polygon({{kC, kC - r}, {kC + r * 0.6f, kC + r * 0.1f}, {kC - r * 0.6f, kC + r * 0.1f}})),
      symbol::RegularPolygon(kC, kC, r, 5),
      symbol::RegularPolygon(kC, kC, r, 8, 22.5f),
      symbol::Star(kC, kC, r, r * 0.2f, 4, 45),
  };
}

Sheet SheetOf(const std::function<Image(int)>& frame) {
  Sheet s(sheet::kParticleLayout);
  for (int i = 0; i < sheet::kParticleFrames; ++i) s.Put(i, frame(i));
  return s;
}

}  // namespace

Sheet PaintFilledShapes() {
  const std::vector<Shape> shapes = BaseShapes(kR);
  return SheetOf([&](int i) {
    Image img(kSize, kSize);
    Paint(img, shapes[i], pal::kTintShade);
    // A bright upper-left gives the flying bits a little volume once tinted.
    Paint(img, shape::Intersect(shape::Grow(shapes[i], -1.5f), shape::Circle(kC - 4, kC - 4, kR)), pal::kWhite);
    return img;
  });
}

Sheet PaintOutlinedShapes() {
  const std::vector<Shape> shapes = BaseShapes(kR);
  return SheetOf([&](int i) {
    Image img(kSize, kSize);
    Paint(img, shape::Stroke(shapes[i], 1.5f), pal::kWhite);
    return img;
  });
}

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
