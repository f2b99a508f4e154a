// Where castles stand: spread evenly over the lowland, one to a patch of
// ground, so that wherever the hero walks the next castle is near.
#pragma once

#include <vector>

#include "rng.h"
#include "world.h"

namespace worldgen {

// Marks the castles in the site layer and returns them in placing order.
std::vector<Point> PlaceCastles(World& world, Rng& rng);

// A castle may stand here: an empty or path cell of lowland whose eight
// neighbours are lowland too (so a path can reach it from any side) and hold
// no site but paths, inside the band where castles can be entered, with no
// other castle within `min_gap` cells.
bool CastleFits(const World& world, Point p, int min_gap);

}  // namespace worldgen
