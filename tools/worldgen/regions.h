// Clean-up of small patches: a patch of a few cells in a height or land layer
// draws as a speck ringed by edge lines, so it joins its surroundings.
#pragma once

#include <cstdint>
#include <functional>

#include "world.h"

namespace worldgen {

// May a patch of value `from` take value `to`?
using MayBecome = std::function<bool(int from, int to)>;

// Every 4-connected patch of one value smaller than `min_cells` takes the value
// most of its outside neighbours have, among those it may become. Repeats
// until no such patch can change.
void MergeSmallPatches(Grid<int8_t>& values, int min_cells, const MayBecome& may_become);

}  // namespace worldgen
