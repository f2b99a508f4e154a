// Interface symbols as smooth shapes, sized by the radius of the circle they
// fill, so one symbol serves every icon size.
#pragma once

#include "smooth_art.h"

namespace symbol {

Shape Play(float cx, float cy, float r);
Shape Cross(float cx, float cy, float r, float thickness);
Shape Plus(float cx, float cy, float r, float thickness);
// An arrow pointing `degrees` clockwise from straight up.
Shape Arrow(float cx, float cy, float r, float degrees);
Shape PauseBars(float cx, float cy, float r);
Shape Heart(float cx, float cy, float r);
Shape Star(float cx, float cy, float outer, float inner, int points, float degrees = 0.0f);
Shape RegularPolygon(float cx, float cy, float r, int sides, float degrees = 0.0f);
// A toothed wheel with a hole in the middle.
Shape Cog(float cx, float cy, float outer, float root, int teeth, float hole);
// A hooked arrow that turns back to the left, for "back" and "finish".
Shape ReturnArrow(float cx, float cy, float r);
Shape Tick(float cx, float cy, float r, float thickness);

}  // namespace symbol
