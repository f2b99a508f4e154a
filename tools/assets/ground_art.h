// The overworld's ground frames: water, grass, rock, paths and the dark
// contour lines drawn where the terrain height changes.
#pragma once

#include "image.h"

Image PaintDeepWater();
Image PaintShallowWater();
Image PaintLand();
Image PaintHighGround();
Image PaintDirtPath();
Image PaintCobbledPlaza();
// `mask`: 1 above, 2 right, 4 below, 8 left.
Image PaintHeightEdge(int mask);
