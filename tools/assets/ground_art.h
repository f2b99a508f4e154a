// The overworld's ground frames: water, grass and rock with their alternate
// looks, the road pieces and the plaza, and the shores and banks drawn over
// the ground where it meets other ground.
#pragma once

#include "image.h"

// `look` 0 is the common one; higher looks vary the middle of the cell but
// keep its border, so any look joins any other of its kind.
Image PaintDeepWater(int look);
Image PaintShallowWater(int look);
Image PaintLand(int look);
Image PaintHighGround(int look);
Image PaintCobbledPlaza();
// A dirt road joining the sides in `mask` (1 above, 2 right, 4 below, 8 left).
Image PaintRoad(int mask);
// The lit rim or shadowed face of a cell toward lower ground on `side`
// (0 above, 1 right, 2 below, 3 left), and the shadow such a face casts.
Image PaintBank(int side);
Image PaintBankShadow();
// Foam and a light shallow fringe along the top of a water cell.
Image PaintShore();
// The shallows' colour thinning out along the top of a deep water cell.
Image PaintShallowsEdge();
