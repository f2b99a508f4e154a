// Distances over the grid, for bands that follow a shore or keep a margin.
#pragma once

#include <cstdint>

#include "world.h"

namespace worldgen {

// For every cell, the distance in cells to the nearest marked cell (0 on a
// marked cell), measured along steps of the eight neighbours. With nothing
// marked every cell reads a large number.
Grid<float> DistanceTo(const Grid<uint8_t>& marked);

}  // namespace worldgen
