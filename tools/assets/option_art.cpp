/*
 * Paints the option menu sheet: seven icons built as shape unions on a 68-pixel square and inked
 * by PaintSymbol with a width of 3, plus a repeating backdrop. Arc cuts a single wedge from a
 * ring. The speaker, notes, monitor, thumbstick and gauge icons are assembled from boxes, circles,
 * polygons, segments and arcs placed around the centre kC = 34. The backdrop is the exception: it
 * is painted pixel by pixel from distances rather than from shapes.
 */
#include <cmath>
#include <numbers>

#include "button_face.h"
#include "interface_art.h"
#include "palette.h"
#include "symbols.h"

namespace {

constexpr int kSize = 68;
constexpr float kC = kSize / 2.0f;
constexpr float kInkWidth = 3.0f;

Image Blank() { return Image(kSize, kSize); }

Image Symbol(const Shape& s) {
  Image img = Blank();
  PaintSymbol(img, s, kInkWidth);
  return img;
}

// A quarter-turn arc of a ring, centred on `degrees` clockwise from up.
Shape Arc(float cx, float cy, float r, float halfWidth, float degrees, float spanDeg) {
  // A count of 1 with a fraction of spanDeg/360 keeps a single wedge of spanDeg. For example, the
  // gauge's 200 keeps a bit over half the ring.
  return shape::Wedges(shape::Ring(cx, cy, r, halfWidth), cx, cy, 1, spanDeg / 360.0f, degrees);
}

Shape Speaker() {
  const Shape box = shape::Box(kC - 16, kC, 6, 7, 1);
  const Shape cone = shape::Polygon({{kC - 12, kC - 7}, {kC - 1, kC - 17}, {kC - 1, kC + 17}, {kC - 12, kC + 7}});
  // Two waves of radius 11 and 20, each spanning 100 degrees around 90 (pointing right), share a
  // centre 4 pixels left of the middle.
  const Shape waves = shape::Union(Arc(kC - 4, kC, 11, 2.5f, 90, 100), Arc(kC - 4, kC, 20, 2.5f, 90, 100));
  return shape::Union(shape::Union(box, cone), waves);
}

Shape Notes() {
  const Shape heads = shape::Union(shape::Circle(kC - 12, kC + 14, 6.5f), shape::Circle(kC + 12, kC + 10, 6.5f));
  const Shape stems = shape::Union(shape::Box(kC - 7, kC - 2, 2, 16), shape::Box(kC + 17, kC - 6, 2, 16));
  const Shape beam = shape::Polygon({{kC - 9, kC - 18}, {kC + 19, kC - 24}, {kC + 19, kC - 16}, {kC - 9, kC - 10}});
  return shape::Union(shape::Union(heads, stems), beam);
}

Shape Monitor() {
  // Subtracting a smaller box with the same centre hollows the screen out into a frame.
  const Shape frame = shape::Subtract(shape::Box(kC, kC - 5, 24, 17, 3), shape::Box(kC, kC - 5, 18, 11, 1));
  const Shape stand = shape::Union(shape::Box(kC, kC + 15, 3.5f, 4), shape::Box(kC, kC + 20, 12, 2.5f, 1));
  return shape::Union(frame, stand);
}

// A thumbstick seen from above, with up and down arrows on the side it sits.
Shape StickWithArrows(float side) {
  // `side` is -1 or 1. The stick sits 10 pixels to that side of centre and the arrows 16 pixels to
  // the other; for example, -1 puts the stick at x=24 and the arrows at x=50.
  const float sx = kC + side * 10;
  const Shape stick = shape::Union(shape::Ring(sx, kC, 13, 2.5f), shape::Circle(sx, kC, 7));
  const float ax = kC - side * 16;
  const Shape arrows = shape::Union(symbol::Arrow(ax, kC - 12, 8, 0), symbol::Arrow(ax, kC + 12, 8, 180));
  return shape::Union(stick, arrows);
}

Shape Gauge() {
  Shape g = Arc(kC, kC + 8, 24, 3, 0, 200);
  for (int i = 0; i < 5; ++i) {
    // Five ticks sit at -80, -40, 0, 40 and 80 degrees from up, each running from radius 14 to 19
    // around the pivot at (kC, kC+8).
    const float a = (-80.0f + i * 40.0f) * std::numbers::pi_v<float> / 180.0f;
    g = shape::Union(g, shape::Segment(kC + 14 * std::sin(a), kC + 8 - 14 * std::cos(a), kC + 19 * std::sin(a),
                                       kC + 8 - 19 * std::cos(a), 1.5f));
  }
  // The needle runs from the pivot to (47, 28), up and to the right.
  const Shape needle = shape::Segment(kC, kC + 8, kC + 13, kC - 6, 2.5f);
  return shape::Union(shape::Union(g, needle), shape::Circle(kC, kC + 8, 5));
}

// A lattice of diamonds with a dot in each, repeating every 64 pixels so the
// overlapping copies line up; the game draws it faintly, so it is pure white.
Image Backdrop() {
  constexpr int kPeriod = sheet::kOptionBackdropPeriod;
  Image img = Blank();
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // u and v are the two diagonal coordinates, wrapped to the period. A pixel lies on a diamond
      // line when either of them equals half the period.
      const float u = static_cast<float>((x + y) % kPeriod);
      const float v = static_cast<float>((x - y + kPeriod * 2) % kPeriod);
      const float line = std::min(std::abs(u - kPeriod / 2.0f), std::abs(v - kPeriod / 2.0f));
      const float dx = static_cast<float>(x % kPeriod) + 0.5f - kPeriod / 2.0f;
      const float dy = static_cast<float>(y % kPeriod) + 0.5f - kPeriod / 2.0f;
      const float dot = std::sqrt(dx * dx + dy * dy) - 5.0f;
      // Coverage is full within 1 pixel of a line or 4.5 pixels of a cell centre, and fades to
      // nothing by 2 and 5.5 pixels respectively.
      const float coverage = std::clamp(std::max(2.0f - line, 0.5f - dot), 0.0f, 1.0f);
      if (coverage > 0.0f) img.Set(x, y, WithAlpha(pal::kWhite, coverage));
    }
  }
  return img;
}

}  // namespace

Sheet PaintOptionSheet() {
  Sheet s(sheet::kOptionsLayout);
  // The back icon is a single arrow turned to 270 degrees.
  s.Put(sheet::kOptionBack, Symbol(symbol::Arrow(kC, kC, 24, 270)));
  s.Put(sheet::kOptionSound, Symbol(Speaker()));
  s.Put(sheet::kOptionMusic, Symbol(Notes()));
  s.Put(sheet::kOptionScreen, Symbol(Monitor()));
  s.Put(sheet::kOptionLeftStick, Symbol(StickWithArrows(-1)));
  s.Put(sheet::kOptionRightStick, Symbol(StickWithArrows(1)));
  s.Put(sheet::kOptionFramerate, Symbol(Gauge()));
  s.Put(sheet::kOptionBackdrop, Backdrop());
  return s;
}
