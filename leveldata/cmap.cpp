#include "cmap.h"

#include <string>
#include <vector>

#include "world_rows.h"

String bb_cmap_cmpa;
String bb_cmap_cmpb;

namespace {

// Each distinct text becomes a String the first time a row asks for it, and
// every row with the same text shares it from then on.
const String& Text(int index) {
  static std::vector<String> made(static_cast<size_t>(world_rows::kTextCount));
  String& text = made[static_cast<size_t>(index)];
  if (text.Empty()) {
    const char* begin = world_rows::kTexts + world_rows::kTextStart[index];
    const char* end = world_rows::kTexts + world_rows::kTextStart[index + 1];
    text = String(std::u16string(begin, end));
  }
  return text;
}

}  // namespace

int bb_cmap_GetCmp(int row) {
  if (static_cast<unsigned>(row) >= static_cast<unsigned>(world_rows::kRowCount)) return 0;
  bb_cmap_cmpa = Text(world_rows::kRowSiteText[row]);
  bb_cmap_cmpb = Text(world_rows::kRowHeightText[row]);
  return 0;
}
