// The overworld's ground frames: water, grass and rock that tile with
// themselves, the road and the paving laid over them, and the marks drawn
// faintly on both cells where the ground changes height.
//
// The game draws a 36-pixel frame at twice its size on a 63-pixel step, so
// only its top-left 31.5 x 31.5 pixels show: the rest lies under the cells
// drawn after it. Everything here is painted for that visible square.
#pragma once

#include "image.h"

// How much of a frame shows, in whole pixels: the last column and row show
// only half their width.
constexpr int kVisibleTile = 32;

Image PaintDeepWater();
Image PaintShallowWater();
Image PaintLand();
Image PaintHighGround();
// Laid over the ground on a path cell, joining its copies on every side.
Image PaintRoad();
Image PaintPaving();
// A band along the sides in `sides` (1 above, 2 right, 4 below, 8 left): a
// dark crease at the cell's border with a light lip inside it.
Image PaintEdge(int sides);
