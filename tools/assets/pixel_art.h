// Hard-edged painting for the 36-pixel sprite sheets: sprites written as rows
// of characters, filled shapes without smoothing, and the automatic dark
// outline and edge light that give every sprite the same finish.
#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "image.h"

struct Legend {
  char key;
  Rgba colour;
};

// Rows of characters, one per pixel; '.' is clear, every other character is
// looked up in the legend (an unknown one is a mistake in the art and throws).
Image SpriteFromRows(std::span<const std::string_view> rows, std::span<const Legend> legend);

struct Point {
  float x;
  float y;
};

void FillRect(Image& img, int x, int y, int w, int h, Rgba c);
// Pixels whose centres fall inside the ellipse.
void FillEllipse(Image& img, float cx, float cy, float rx, float ry, Rgba c);
void FillPolygon(Image& img, std::span<const Point> points, Rgba c);
// Fills a polygon choosing each pixel's colour from its place; `shape` holds
// the polygon alone, so the colour can tell its edges from its inside.
using PixelColour = std::function<Rgba(int x, int y, const Image& shape)>;
void FillPolygonShaded(Image& img, std::span<const Point> points, const PixelColour& colour);
void DrawLine(Image& img, int x0, int y0, int x1, int y1, Rgba c);
// Every other pixel in a checkerboard, for a two-colour blend.
void DitherRect(Image& img, int x, int y, int w, int h, Rgba c, int phase = 0);

// Clear pixels next to a solid one (left, right, up, down) become `ink`.
void Outline(Image& img, Rgba ink);
// Solid pixels on an edge facing the light (up or left) take `light`, edges
// facing away (down or right) take `dark`.
void ShadeEdges(Image& img, Rgba light, Rgba dark);
// A ball lit from the upper left in three shades, dithered where shades meet.
void ShadedBall(Image& img, float cx, float cy, float rx, float ry, Rgba dark, Rgba mid, Rgba light);
// Replaces every solid pixel of colour `from` with `to`.
void Recolour(Image& img, Rgba from, Rgba to);
// Moves the picture by whole pixels, dropping what leaves the frame.
Image Shifted(const Image& img, int dx, int dy);
