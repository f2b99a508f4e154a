// The packed world rows, compiled in from the source the world generator
// writes at build time.
#pragma once

#include <cstdint>

namespace world_rows {

constexpr int kRowCount = 1024;

// Every distinct packed text, one after another: text k is the characters
// from kTextStart[k] up to kTextStart[k + 1].
extern const int kTextCount;
extern const char kTexts[];
extern const int kTextStart[];

// Per row, the index of its site-layer text and of its height-layer text.
extern const uint16_t kRowSiteText[kRowCount];
extern const uint16_t kRowHeightText[kRowCount];

}  // namespace world_rows
