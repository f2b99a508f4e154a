/*
 * Checks bb_vorn_Uncrunch against a table: each case pairs a packed UTF-16 text with its expected
 * unpacked text, and a single test runs every case, tagging each failure with the case's name.
 */
#include "uncrunch.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct UnpackCase {
  const char* what;
  std::u16string packed;
  std::u16string unpacked;
};

// Builds the long expected runs, such as 1024 '@' for a blank row.
std::u16string Repeat(int count, char16_t unit) {
  return std::u16string(static_cast<size_t>(count), unit);
}

// Traced example: in "C.Ba 7A#", C gives three '.', B gives two 'a', the space and '7' are
// skipped, and A gives one '#', which yields "...aa#".
const UnpackCase kCases[] = {
    {"runs between fillers", u"C.Ba 7A#", u"...aa#"},
    {"lower-case count", u"c-", Repeat(29, u'-')},
    {"bracket spelling of 21", u"[x", Repeat(21, u'x')},
    {"both spellings of 26", u"Z*`*", Repeat(52, u'*')},
    {"longest run", u"z*", Repeat(52, u'*')},
    {"empty", u"", u""},
    {"fillers only", u" 7,{|}~ 09", u""},
    {"a letter as the repeated character", u"BA", u"AA"},
    {"a space as the repeated character", u"C ", u"   "},
    {"code above 127 as filler and as repeated character", u"\u00ACB\u00AC", u"\u00AC\u00AC"},
    {"lone count letter at the end", u"A#C", u"#"},
    {"nothing but a count letter", u"z", u""},
    {"blank row", u"z@z@z@z@z@z@z@z@z@z@ z@z@z@z@z@z@z@z@z@j@", Repeat(1024, u'@')},
    {"site row with a castle", u"n@LCAAE@BDC@dCz@z@z@ z@z@z@z@z@z@z@z@z@z@ z@z@z@z@u@",
     Repeat(40, u'@') + Repeat(12, u'C') + u"A" + Repeat(5, u'@') + u"DD" + Repeat(3, u'@') +
         Repeat(30, u'C') + Repeat(931, u'@')},
};

TEST(Uncrunch, UnpacksEveryCase) {
  for (const UnpackCase& c : kCases) {
    // Comparing Units() checks every UTF-16 unit, so both length and content must match.
    EXPECT_EQ(bb_vorn_Uncrunch(String(c.packed)).Units(), c.unpacked) << c.what;
  }
}

}  // namespace
