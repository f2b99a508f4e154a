// The world as the game carries it: per row, the packed site text and the
// packed height text, cell value = character code - 64.
#pragma once

#include <string>
#include <vector>

#include "world.h"

namespace worldgen {

struct PackedRow {
  std::string site;
  std::string height;
};

std::vector<PackedRow> PackWorld(const World& world);

}  // namespace worldgen
