// The loading screen's row store, which its tests also drive directly.
#pragma once

#include "runtime.h"

namespace loading {

// Writes the unpacked site and height texts of world row `row` into grid
// layers 0 and 1, cell value = character code - 64. A text that unpacks short
// reads as empty cells beyond its end; one that unpacks long is cut at the
// world's edge.
void StoreRow(int row, const String& site, const String& height);

}  // namespace loading
