// Writes the packed rows as a C++ source that compiles them into the game,
// each distinct text once, with per row the index of its two texts.
#pragma once

#include <string>
#include <vector>

#include "rows.h"

namespace worldgen {

// Returns the number of distinct texts written; throws when the file cannot be written.
int WriteRowsSource(const std::string& path, const std::vector<PackedRow>& rows);

}  // namespace worldgen
