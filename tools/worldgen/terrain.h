// The height layer: an ocean around continents and islands, lakes, terraced
// land rising to hills, and shallow water along every shore.
#pragma once

#include <cstdint>

#include "world.h"

namespace worldgen {

void MakeTerrain(World& world, uint32_t seed);

}  // namespace worldgen
