// What the generator tells the build about the world it made.
#pragma once

#include <vector>

#include "rows.h"
#include "world.h"

namespace worldgen {

void PrintStats(const World& world, const std::vector<Point>& castles,
                const std::vector<PackedRow>& rows, int distinct_texts);

}  // namespace worldgen
