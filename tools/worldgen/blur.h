// Softening a field before it is cut into terraces, so that its level curves,
// which become the terrace edges, run without kinks of a cell or two.
#pragma once

#include "world.h"

namespace worldgen {

// Replaces every value by the mean of the square of cells within `radius`
// (fewer at the world's edge).
void BoxBlur(Grid<float>& field, int radius);

}  // namespace worldgen
