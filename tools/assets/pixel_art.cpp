/*
 * Paints hard-edged pixel art onto an Image with no blending: sprites from character rows, filled
 * shapes, lines and checkerboards, then passes that finish a sprite. The fills decide coverage by
 * pixel centres at (x + 0.5, y + 0.5). Outline and ShadeEdges read a copy taken before they start,
 * so the pixels they change never feed into their own neighbour tests. Both treat alpha 128 and
 * above as solid. FillPolygonShaded first paints the polygon into a scratch image, so its colour
 * callback can inspect the shape on its own.
 */
#include "pixel_art.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace {

bool Solid(const Image& img, int x, int y) { return img.Get(x, y).a >= 128; }

}  // namespace

Image SpriteFromRows(std::span<const std::string_view> rows, std::span<const Legend> legend) {
  size_t width = 0;
  // The image is as wide as the longest row, so shorter rows leave their right end untouched.
  for (std::string_view row : rows) width = std::max(width, row.size());
  Image img(static_cast<int>(width), static_cast<int>(rows.size()));
  for (size_t y = 0; y < rows.size(); ++y) {
    for (size_t x = 0; x < rows[y].size(); ++x) {
      const char key = rows[y][x];
      if (key == '.') continue;
      // This is a linear search, so if the legend repeats a key, the first entry wins.
      auto hit = std::find_if(legend.begin(), legend.end(),
                              [key](const Legend& l) { return l.key == key; });
      if (hit == legend.end())
        throw std::runtime_error(std::string("sprite uses a colour key missing from its legend: ") + key);
      img.Set(static_cast<int>(x), static_cast<int>(y), hit->colour);
    }
  }
  return img;
}

void FillRect(Image& img, int x, int y, int w, int h, Rgba c) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) img.Set(xx, yy, c);
}

void FillEllipse(Image& img, float cx, float cy, float rx, float ry, Rgba c) {
  const int x0 = static_cast<int>(std::floor(cx - rx));
  const int x1 = static_cast<int>(std::ceil(cx + rx));
  const int y0 = static_cast<int>(std::floor(cy - ry));
  const int y1 = static_cast<int>(std::ceil(cy + ry));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float dx = (x + 0.5f - cx) / rx;
      const float dy = (y + 0.5f - cy) / ry;
      if (dx * dx + dy * dy <= 1.0f) img.Set(x, y, c);
    }
  }
}

void FillPolygon(Image& img, std::span<const Point> points, Rgba c) {
  for (int y = 0; y < img.height(); ++y) {
    const float py = y + 0.5f;
    std::vector<float> crossings;
    for (size_t i = 0; i < points.size(); ++i) {
      const Point a = points[i];
      const Point b = points[(i + 1) % points.size()];
      // An edge counts only when its ends lie on opposite sides of py, with the lower end
      // inclusive. Horizontal edges are skipped, which keeps b.y - a.y from being zero below. A
      // vertex the outline passes through is counted once, while a peak vertex is counted zero or
      // two times, so crossings stay paired.
      if ((a.y <= py) == (b.y <= py)) continue;
      crossings.push_back(a.x + (py - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(crossings.begin(), crossings.end());
    // Pixel x is filled when its centre lies in [left, right), so a span from 4.0 to 8.0 fills
    // columns 4 to 7.
    for (size_t i = 0; i + 1 < crossings.size(); i += 2)
      for (int x = 0; x < img.width(); ++x)
        if (x + 0.5f >= crossings[i] && x + 0.5f < crossings[i + 1]) img.Set(x, y, c);
  }
}

void FillPolygonShaded(Image& img, std::span<const Point> points, const PixelColour& colour) {
  // The scratch shape has the same size as img, so the callback can test any neighbour. Only
  // pixels the polygon covers are recoloured, and earlier paint shows around them.
  Image shape(img.width(), img.height());
  FillPolygon(shape, points, Rgba{0, 0, 0, 255});
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (shape.Get(x, y).a != 0) img.Set(x, y, colour(x, y, shape));
}

void DrawLine(Image& img, int x0, int y0, int x1, int y1, Rgba c) {
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  // dy is negative, so one error term serves both axes. A step moves x when 2·err >= dy and y when
  // 2·err <= dx, or both for a diagonal. For (0,0) to (3,1) this sets (0,0), (1,0), (2,1), (3,1).
  // Both ends are always drawn.
  int err = dx + dy;
  for (;;) {
    img.Set(x0, y0, c);
    if (x0 == x1 && y0 == y1) return;
    const int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
}

void DitherRect(Image& img, int x, int y, int w, int h, Rgba c, int phase) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx)
      if (((xx + yy + phase) & 1) == 0) img.Set(xx, yy, c);
}

void Outline(Image& img, Rgba ink) {
  // Working from the copy keeps fresh ink from counting as solid, so the ring stays one pixel
  // thick. Diagonal-only neighbours get no ink.
  const Image before = img;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      if (Solid(before, x, y)) continue;
      if (Solid(before, x - 1, y) || Solid(before, x + 1, y) || Solid(before, x, y - 1) ||
          Solid(before, x, y + 1))
        img.Set(x, y, ink);
    }
  }
}

void ShadeEdges(Image& img, Rgba light, Rgba dark) {
  const Image before = img;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      if (!Solid(before, x, y)) continue;
      // Dark is tested first, so a one-pixel-wide column, which is open on both sides, ends up
      // dark.
      if (!Solid(before, x + 1, y) || !Solid(before, x, y + 1))
        img.Set(x, y, dark);
      else if (!Solid(before, x - 1, y) || !Solid(before, x, y - 1))
        img.Set(x, y, light);
    }
  }
}

void ShadedBall(Image& img, float cx, float cy, float rx, float ry, Rgba dark, Rgba mid, Rgba light) {
  constexpr float kLightEdge = 0.35f;
  constexpr float kShadeEdge = -0.25f;
  constexpr float kDitherBand = 0.08f;
  for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y) {
    for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
      const float nx = (x + 0.5f - cx) / rx;
      const float ny = (y + 0.5f - cy) / ry;
      if (nx * nx + ny * ny > 1.0f) continue;
      // lit grows toward the upper left: nx = ny = -0.5 gives 0.65 (light), the centre gives 0
      // (mid), and nx = ny = 0.5 gives -0.65 (dark).
      const float lit = -0.55f * nx - 0.75f * ny;
      const bool odd = ((x + y) & 1) != 0;
      // Within kDitherBand of an edge, only odd x + y pixels pass. With lit 0.30, for example, odd
      // pixels are light and even ones mid.
      auto past = [&](float edge) {
        return lit > edge + kDitherBand || (lit > edge - kDitherBand && odd);
      };
      img.Set(x, y, past(kLightEdge) ? light : past(kShadeEdge) ? mid : dark);
    }
  }
}

void Recolour(Image& img, Rgba from, Rgba to) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.Get(x, y) == from) img.Set(x, y, to);
}

Image Shifted(const Image& img, int dx, int dy) {
  Image out(img.width(), img.height());
  out.Paste(img, dx, dy);
  return out;
}
