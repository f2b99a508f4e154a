// Finds the way a road takes between two castle gates: over lowland only, along
// terraces rather than across them, joining roads already laid rather than
// running beside them, and wandering a little so it does not look ruled.
#pragma once

#include <vector>

#include "noise.h"
#include "world.h"

namespace worldgen {

// The cells strictly between `from` and `to` (two castle gates), each a side
// neighbour of the one before, never beside a castle but at its gate; empty
// when there is no way within the search area.
std::vector<Point> FindRoute(const World& world, const Noise& wander, Point from, Point to);

}  // namespace worldgen
