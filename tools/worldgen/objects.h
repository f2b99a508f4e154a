// Large objects: woods and scattered trees, rocks on the hills, villages of
// houses with a windmill near some castles, old towers and stone rings; all
// kept clear of roads and castles so that nothing hides the way.
#pragma once

#include <cstdint>
#include <vector>

#include "rng.h"
#include "world.h"

namespace worldgen {

void PlaceObjects(World& world, const std::vector<Point>& castles, Rng& rng, uint32_t seed);

// Objects keep at least this many cells (in both directions) from roads and castles.
constexpr int kObjectClearance = 2;

}  // namespace worldgen
