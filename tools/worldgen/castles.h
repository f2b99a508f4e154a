// Where castles stand: spread evenly over the lowland, one to a patch of
// ground, so that wherever the hero walks the next castle is near.
#pragma once

#include <vector>

#include "rng.h"
#include "world.h"

namespace worldgen {

// Marks the castles in the site layer and returns them in placing order.
std::vector<Point> PlaceCastles(World& world, Rng& rng);

// A castle's gate faces down the screen: its road ends on the cell below it.
inline Point GateOf(Point castle) { return {castle.x, castle.y + 1}; }

// Is p beside a castle on a side other than that castle's gate? Roads keep
// off such cells, so they meet a castle only at its gate.
bool BesideCastleWall(const World& world, Point p);

// A castle may stand here: an empty cell of lowland whose eight neighbours
// are lowland too and hold no site but paths, with no path beside it but on
// its gate, inside the band where castles can be entered, and with no other
// castle within `min_gap` cells.
bool CastleFits(const World& world, Point p, int min_gap);

}  // namespace worldgen
