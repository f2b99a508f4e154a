#include <cmath>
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

// A rim with spokes of two lengths and one arrowhead on top.
Image SpokeRing() {
  Image img(kSize, kSize);
  Paint(img, shape::Ring(kC, kC, 120, 3.5f), kWhite);
  for (int i = 0; i < 8; ++i) {
    const float a = i * 45.0f * std::numbers::pi_v<float> / 180.0f;
    const float inner = i % 2 ? 84.0f : 56.0f;
    Paint(img, shape::Segment(kC + inner * std::sin(a), kC - inner * std::cos(a), kC + 116 * std::sin(a),
                              kC - 116 * std::cos(a), 3.0f),
          kWhite);
  }
  Paint(img, symbol::RegularPolygon(kC, kC - 106, 14, 3), kWhite);
  return img;
}

// Three long arcs outside a ring of short dashes.
Image DashRing() {
  Image img(kSize, kSize);
  Paint(img, shape::Wedges(shape::Ring(kC, kC, 104, 6), kC, kC, 3, 0.78f, 20), kWhite);
  Paint(img, shape::Wedges(shape::Ring(kC, kC, 78, 3), kC, kC, 24, 0.5f, 0), kWhite);
  return img;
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
