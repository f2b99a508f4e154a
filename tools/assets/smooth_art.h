// Smooth, anti-aliased painting for the large pictures and the interface art:
// shapes are signed distance functions in pixels (negative inside), and a
// pixel's coverage comes from its distance to the edge.
#pragma once

#include <functional>
#include <vector>

#include "coverage_mask.h"
#include "image.h"
#include "pixel_art.h"

using Shape = std::function<float(float x, float y)>;
using Shader = std::function<Rgba(float x, float y)>;

namespace shape {

Shape Circle(float cx, float cy, float r);
// A ring of radius r whose band is 2 * halfWidth wide.
Shape Ring(float cx, float cy, float r, float halfWidth);
Shape Box(float cx, float cy, float halfW, float halfH, float corner = 0.0f);
Shape Segment(float ax, float ay, float bx, float by, float halfWidth);
Shape Polygon(std::vector<Point> points);
// The part of `s` inside `count` equal wedges around (cx, cy), each covering
// `fill` of its share of the turn, the first one centred on `startDeg`
// (degrees clockwise from straight up).
Shape Wedges(Shape s, float cx, float cy, int count, float fill, float startDeg);

Shape Union(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
Shape Grow(Shape s, float by);
// Turned clockwise on screen by `degrees` about (cx, cy).
Shape Turned(Shape s, float cx, float cy, float degrees);
// The band of width 2 * halfWidth along the shape's edge.
Shape Stroke(Shape s, float halfWidth);

}  // namespace shape

void Paint(Image& img, const Shape& s, Rgba colour);
void Paint(Image& img, const Shape& s, const Shader& shader);
// Hard-edged: each pixel wholly in or out by its centre. A shape painted so
// on a small grid and enlarged comes out in the sprites' pixel style.
void PaintHard(Image& img, const Shape& s, Rgba colour);
// Like Paint, with the edge faded over `softness` pixels.
void PaintSoft(Image& img, const Shape& s, Rgba colour, float softness);
// The shape in `fill` inside a dark border `inkWidth` wide.
void PaintOutlined(Image& img, const Shape& s, Rgba fill, Rgba ink, float inkWidth);
// Coverage (a rendered glyph or word) painted with its top-left corner at (dx, dy).
void PaintCoverage(Image& img, const CoverageMask& mask, int dx, int dy, const Shader& shader);
// A word centred on (cx, cy), filled with `fill` inside a dark rim `inkWidth` wide.
void PaintLabel(Image& img, const CoverageMask& word, float cx, float cy, Rgba fill, Rgba ink, float inkWidth);
// A vertical blend from `top` at y0 to `bottom` at y1.
Shader VerticalGradient(Rgba top, Rgba bottom, float y0, float y1);
