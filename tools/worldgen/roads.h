// The road network: roads between the gates of neighbouring castles, castles
// whose gate no road reaches taken away, and castles added beside long roads
// so that from any road cell a castle is near.
#pragma once

#include <cstdint>
#include <vector>

#include "world.h"

namespace worldgen {

// Lays roads between the castles and updates the list to the castles that stand.
void LayRoads(World& world, std::vector<Point>& castles, uint32_t seed);

// No road cell is farther than this from a castle once the roads are laid.
constexpr float kCastleReach = 18;

}  // namespace worldgen
