/*
 * Builds interface symbols by placing points around a centre and passing them to the shape
 * primitives and combinators, so each symbol is a signed-distance Shape scaled by r. Angles are in
 * degrees clockwise from straight up on a y-down grid. Polygon symbols are built from corner
 * lists. Stroked symbols are unions of Segments whose half-width is half the thickness.
 */
#include "symbols.h"

#include <cmath>
#include <numbers>

namespace symbol {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

Point Polar(float cx, float cy, float r, float degrees) {
  // sin for x and minus cos for y make 0 degrees point up and turn clockwise on screen. Example: r
  // 10 at 90 degrees gives (cx + 10, cy).
  return {cx + r * std::sin(degrees * kDegToRad), cy - r * std::cos(degrees * kDegToRad)};
}

}  // namespace

Shape Play(float cx, float cy, float r) {
  // The corners at 90, 210 and 330 degrees make a triangle pointing right. Growing by a negative
  // amount shrinks it by 0.05 r.
  return shape::Grow(shape::Polygon({Polar(cx, cy, r * 0.85f, 90), Polar(cx, cy, r * 0.85f, 210),
                                     Polar(cx, cy, r * 0.85f, 330)}),
                     -r * 0.05f);
}

Shape Cross(float cx, float cy, float r, float thickness) {
  // 0.7071 is close to 1/sqrt(2), so the ends of each diagonal lie on the circle of radius r.
  const float d = r * 0.7071f;
  return shape::Union(shape::Segment(cx - d, cy - d, cx + d, cy + d, thickness / 2),
                      shape::Segment(cx - d, cy + d, cx + d, cy - d, thickness / 2));
}

Shape Plus(float cx, float cy, float r, float thickness) {
  return shape::Union(shape::Segment(cx - r, cy, cx + r, cy, thickness / 2),
                      shape::Segment(cx, cy - r, cx, cy + r, thickness / 2));
}

Shape Arrow(float cx, float cy, float r, float degrees) {
  // The upright arrow is a triangular head running from the top of the circle to just above the
  // centre, joined to a shaft box that reaches cy + r. Turned then points it.
  const Shape up = shape::Union(
      shape::Polygon({{cx, cy - r}, {cx + r * 0.75f, cy - r * 0.05f}, {cx - r * 0.75f, cy - r * 0.05f}}),
      shape::Box(cx, cy + r * 0.45f, r * 0.28f, r * 0.55f));
  return shape::Turned(up, cx, cy, degrees);
}

Shape PauseBars(float cx, float cy, float r) {
  return shape::Union(shape::Box(cx - r * 0.38f, cy, r * 0.2f, r * 0.7f, r * 0.06f),
                      shape::Box(cx + r * 0.38f, cy, r * 0.2f, r * 0.7f, r * 0.06f));
}

Shape Heart(float cx, float cy, float r) {
  // Two overlapping circles form the top lobes. A triangle spanning their width brings the point
  // down to 0.88 r below the centre.
  const float lobe = r * 0.52f;
  return shape::Union(
      shape::Union(shape::Circle(cx - r * 0.45f, cy - r * 0.3f, lobe), shape::Circle(cx + r * 0.45f, cy - r * 0.3f, lobe)),
      shape::Polygon({{cx - r * 0.93f, cy - r * 0.14f}, {cx + r * 0.93f, cy - r * 0.14f}, {cx, cy + r * 0.88f}}));
}

Shape Star(float cx, float cy, float outer, float inner, int points, float degrees) {
  std::vector<Point> corners;
  for (int i = 0; i < points * 2; ++i)
    corners.push_back(Polar(cx, cy, i % 2 ? inner : outer, degrees + i * 180.0f / points));
  return shape::Polygon(std::move(corners));
}

Shape RegularPolygon(float cx, float cy, float r, int sides, float degrees) {
  std::vector<Point> corners;
  for (int i = 0; i < sides; ++i) corners.push_back(Polar(cx, cy, r, degrees + i * 360.0f / sides));
  return shape::Polygon(std::move(corners));
}

Shape Cog(float cx, float cy, float outer, float root, int teeth, float hole) {
  std::vector<Point> outline;
  const float step = 360.0f / teeth;
  // Each tooth adds five corners: root at the middle of the gap, root at -0.3 step, two tip
  // corners at ±0.18 step, and root at +0.3 step. The next tooth's first corner closes the gap.
  // Example: 8 teeth give a step of 45 and tooth tops 16.2 degrees wide.
  for (int i = 0; i < teeth; ++i) {
    const float a = i * step;
    outline.push_back(Polar(cx, cy, root, a - step * 0.5f));
    outline.push_back(Polar(cx, cy, root, a - step * 0.3f));
    outline.push_back(Polar(cx, cy, outer, a - step * 0.18f));
    outline.push_back(Polar(cx, cy, outer, a + step * 0.18f));
    outline.push_back(Polar(cx, cy, root, a + step * 0.3f));
  }
  // Subtracting the circle cuts the centre hole out of the toothed outline.
  return shape::Subtract(shape::Polygon(std::move(outline)), shape::Circle(cx, cy, hole));
}

Shape ReturnArrow(float cx, float cy, float r) {
  // t is the half-width of both hook segments.
  const float t = r * 0.13f;
  // A hook: down the right side, then back left along the bottom to the head.
  const Shape hook = shape::Union(shape::Segment(cx + r * 0.55f, cy - r * 0.7f, cx + r * 0.55f, cy + r * 0.15f, t),
                                  shape::Segment(cx + r * 0.55f, cy + r * 0.15f, cx - r * 0.2f, cy + r * 0.15f, t));
  // The head's tip points left, and its base is a vertical edge at cx - 0.15 r that straddles the
  // bottom stroke.
  const Shape head = shape::Polygon({{cx - r * 0.75f, cy + r * 0.15f},
                                     {cx - r * 0.15f, cy - r * 0.35f},
                                     {cx - r * 0.15f, cy + r * 0.65f}});
  return shape::Union(hook, head);
}

Shape Tick(float cx, float cy, float r, float thickness) {
  // A short stroke runs down-right to the bend, and a longer one climbs from the bend to the upper
  // right.
  return shape::Union(shape::Segment(cx - r * 0.6f, cy, cx - r * 0.15f, cy + r * 0.45f, thickness / 2),
                      shape::Segment(cx - r * 0.15f, cy + r * 0.45f, cx + r * 0.65f, cy - r * 0.5f, thickness / 2));
}

}  // namespace symbol
