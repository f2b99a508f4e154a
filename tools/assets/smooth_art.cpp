/*
 * Builds signed-distance shapes as closures over their parameters and paints them into images with
 * anti-aliased coverage. Each shape function returns a lambda giving the distance from a point to
 * the edge, negative inside. Combinators wrap other shapes' lambdas, so a composite shape is
 * evaluated by calling down the whole chain once per pixel. The painters sample each pixel centre,
 * turn the distance into coverage and blend in a shader's colour. Coverage masks take a separate
 * path, blending coverage that was computed beforehand at an integer offset.
 */
#include "smooth_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace shape {

namespace {

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

}  // namespace

Shape Circle(float cx, float cy, float r) {
  return [=](float x, float y) { return Length(x - cx, y - cy) - r; };
}

Shape Ring(float cx, float cy, float r, float halfWidth) {
  return [=](float x, float y) { return std::abs(Length(x - cx, y - cy) - r) - halfWidth; };
}

// The half-sizes are shrunk by the corner radius, the distance is measured to that smaller box,
// and then the radius is taken off, which rounds the corners. Outside, the result is the
// straight-line distance to the nearest part. Inside, it is the negative of the smaller gap to an
// edge. Example: halfW 4, corner 0 and a point 6 to the right of cx give qx 2 and a distance of 2.
Shape Box(float cx, float cy, float halfW, float halfH, float corner) {
  return [=](float x, float y) {
    const float qx = std::abs(x - cx) - halfW + corner;
    const float qy = std::abs(y - cy) - halfH + corner;
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
           corner;
  };
}

Shape Segment(float ax, float ay, float bx, float by, float halfWidth) {
  return [=](float x, float y) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    // t projects the point onto the segment and is clamped to its ends. A zero-length segment
    // falls back to a circle around a.
    const float t = len2 > 0.0f ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(px - dx * t, py - dy * t) - halfWidth;
  };
}

// The size of the distance is the least distance to any edge. The sign comes from an even-odd ray
// cast to the right, so a self-crossing outline alternates between in and out. An empty list runs
// no edges and returns 1e30.
Shape Polygon(std::vector<Point> points) {
  return [points = std::move(points)](float x, float y) {
    float d = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Point a = points[j], b = points[i];
      const float ex = b.x - a.x, ey = b.y - a.y, wx = x - a.x, wy = y - a.y;
      const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
      d = std::min(d, Length(wx - ex * t, wy - ey * t));
      // Counts the edges that straddle the horizontal line through y and cross it right of x.
      // Using strict > at both ends makes a vertex shared by two edges count once.
      if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) / (b.y - a.y) * ex) inside = !inside;
    }
    return inside ? -d : d;
  };
}

Shape Wedges(Shape s, float cx, float cy, int count, float fill, float startDeg) {
  const float share = 360.0f / count;
  return [=](float x, float y) {
    // With y growing downward, atan2(dx, -dy) measures degrees clockwise from straight up.
    const float deg = std::atan2(x - cx, cy - y) * 180.0f / std::numbers::pi_v<float>;
    // off is the angle within the current share, shifted so that the wedge's centre sits at
    // share/2. fromCentre is then the angular distance from the nearest wedge's centre. Example:
    // count 4 and fill 0.5 give a share of 90 and wedges 45 degrees wide.
    float off = std::fmod(deg - startDeg + share * 0.5f, share);
    if (off < 0.0f) off += share;
    const float fromCentre = std::abs(off - share * 0.5f);
    const float radius = Length(x - cx, y - cy);
    // The angle beyond the wedge's half-width is turned into an arc length at this radius, giving
    // an approximate distance to the wedge's side. Taking the max intersects it with s.
    const float wedge = (fromCentre - share * fill * 0.5f) * std::numbers::pi_v<float> / 180.0f * radius;
    return std::max(s(x, y), wedge);
  };
}

Shape Union(Shape a, Shape b) {
  return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Shape Intersect(Shape a, Shape b) {
  return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Shape Subtract(Shape a, Shape b) {
  return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Shape Grow(Shape s, float by) {
  return [=](float x, float y) { return s(x, y) - by; };
}

Shape Turned(Shape s, float cx, float cy, float degrees) {
  const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(rad), sn = std::sin(rad);
  // To turn the shape clockwise, each sample point is turned the opposite way about the centre
  // before s is evaluated.
  return [=](float x, float y) {
    const float dx = x - cx, dy = y - cy;
    return s(cx + dx * c + dy * sn, cy - dx * sn + dy * c);
  };
}

Shape Stroke(Shape s, float halfWidth) {
  return [=](float x, float y) { return std::abs(s(x, y)) - halfWidth; };
}

}  // namespace shape

namespace {

void PaintWithEdge(Image& img, const Shape& s, const Shader& shader, float softness) {
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      // Coverage is 0.5 on the edge and ramps linearly to 1 at softness/2 inside and to 0 at
      // softness/2 outside. For example, softness 1 and distance -0.25 give 0.75.
      const float coverage = std::clamp(0.5f - s(px, py) / softness, 0.0f, 1.0f);
      if (coverage > 0.0f) img.Blend(x, y, shader(px, py), coverage);
    }
  }
}

}  // namespace

void Paint(Image& img, const Shape& s, const Shader& shader) { PaintWithEdge(img, s, shader, 1.0f); }

// Writes with Set instead of Blend, so a covered pixel is replaced outright with no partial
// coverage.
void PaintHard(Image& img, const Shape& s, Rgba colour) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (s(x + 0.5f, y + 0.5f) <= 0.0f) img.Set(x, y, colour);
}

void PaintSoft(Image& img, const Shape& s, Rgba colour, float softness) {
  PaintWithEdge(img, s, [colour](float, float) { return colour; }, softness);
}

void Paint(Image& img, const Shape& s, Rgba colour) {
  Paint(img, s, [colour](float, float) { return colour; });
}

void PaintOutlined(Image& img, const Shape& s, Rgba fill, Rgba ink, float inkWidth) {
  // The ink is the shape grown by inkWidth and goes down first. The fill painted over it leaves
  // only the border band showing.
  Paint(img, shape::Grow(s, inkWidth), ink);
  Paint(img, s, fill);
}

Shader VerticalGradient(Rgba top, Rgba bottom, float y0, float y1) {
  return [=](float, float y) { return Mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

void PaintCoverage(Image& img, const CoverageMask& mask, int dx, int dy, const Shader& shader) {
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x) {
      const float c = mask.At(x, y);
      // The shader gets mask coordinates, not image coordinates, so a gradient follows the mask
      // wherever it is placed.
      if (c > 0.0f) img.Blend(x + dx, y + dy, shader(static_cast<float>(x), static_cast<float>(y)), c);
    }
}

void PaintLabel(Image& img, const CoverageMask& word, float cx, float cy, Rgba fill, Rgba ink, float inkWidth) {
  // The offsets are rounded to whole pixels so the mask lands on the pixel grid without
  // resampling.
  const int dx = static_cast<int>(std::lround(cx - word.width / 2.0f));
  const int dy = static_cast<int>(std::lround(cy - word.height / 2.0f));
  // The dilated word in ink goes down first and the word in fill goes on top of it, leaving an
  // inkWidth rim.
  PaintCoverage(img, Dilated(word, inkWidth), dx, dy, [ink](float, float) { return ink; });
  PaintCoverage(img, word, dx, dy, [fill](float, float) { return fill; });
}
