/*
 * Fills the per-character advance table for a font, indexed from code 32. Every code up to 126
 * gets the ordinary advance and codes past it get 0, then listed groups override single
 * characters.
 */
#include "vorn.h"

#include <string_view>

namespace {

constexpr int kFirstCode = 32;
constexpr int kLastPrintable = 126;

struct Advance {
  std::string_view characters;
  int advance;
};

// Everything printable advances 22 at size 1 except these.
constexpr Advance kNarrowAndWide[] = {
    {" ", 24},        {"!',.:;`l|", 9}, {"\"", 17}, {"()[]", 15},
    {"*", 23},        {"i", 11},        {"j{}", 18},
};
constexpr int kOrdinaryAdvance = 22;

}  // namespace

namespace vorn {

void FillFontKern() {
  std::vector<int>& kern = bb_vorn_VORN_FontKern;
  for (size_t i = 0; i < kern.size(); ++i) {
    const int code = static_cast<int>(i) + kFirstCode;
    kern[i] = code <= kLastPrintable ? kOrdinaryAdvance : 0;
  }
  for (const Advance& group : kNarrowAndWide) {
    // The index is the character minus 32; every listed character is printable, so the index falls
    // within the printable range.
    for (char c : group.characters) kern[static_cast<size_t>(c - kFirstCode)] = group.advance;
  }
}

}  // namespace vorn
