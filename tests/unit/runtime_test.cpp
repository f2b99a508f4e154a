/*
 * Tests the String helpers and the bb integer conversions. Slices take negative and out-of-range
 * positions. Split keeps empty pieces. ToInt parses like atoi but reads only the first 63
 * characters. Replace and UTF-8 round trips are checked, and conversions saturate or wrap at the
 * int limits.
 */
#include <climits>

#include <gtest/gtest.h>

#include "runtime.h"

TEST(StringTest, SliceCountsNegativePositionsFromTheEndAndClamps) {
  const String text("abcdef");
  EXPECT_EQ(text.Slice(1, 3), String("bc"));
  EXPECT_EQ(text.Slice(-2), String("ef"));
  EXPECT_EQ(text.Slice(0, -1), String("abcde"));
  // The end of 99 is clamped to the length 6, so only positions 4 and 5 remain.
  EXPECT_EQ(text.Slice(4, 99), String("ef"));
  // A start past the end gives an empty string, not a reversed range.
  EXPECT_EQ(text.Slice(5, 2), String());
}

TEST(StringTest, SplitKeepsEmptyPiecesAndTheTrailingOne) {
  // Four bars make five pieces: "1", "2", "", "3" and the empty piece after the last bar.
  const std::vector<String> pieces = String("1|2||3|").Split("|");
  ASSERT_EQ(pieces.size(), 5u);
  EXPECT_EQ(pieces[0], String("1"));
  EXPECT_EQ(pieces[2], String());
  EXPECT_EQ(pieces[4], String());
}

TEST(StringTest, ToIntReadsLikeAtoi) {
  const struct {
    const char* text;
    int value;
  } cases[] = {
      {"42", 42}, {"  -17|", -17}, {"+8x", 8}, {"x8", 0}, {"", 0}, {"2147483648", INT_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(String(c.text).ToInt(), c.value) << c.text;
}

TEST(StringTest, ToIntReadsOnlyTheFirst63Characters) {
  // 62 zeros followed by "12" makes 64 characters. Reading only 63 stops after the '1', so the
  // result is 1.
  const String text = String(std::u16string(62, u'0')) + "12";
  EXPECT_EQ(text.ToInt(), 1);
}

TEST(StringTest, ReplaceAndUtf8RoundTrip) {
  EXPECT_EQ(String("a&b&c").Replace("&", "*!A!*"), String("a*!A!*b*!A!*c"));
  const String wide = String::FromChar(172) + "J";
  EXPECT_EQ(String::FromUtf8(wide.ToUtf8()), wide);
}

TEST(ConversionTest, TruncSaturatesInsteadOfOverflowing) {
  EXPECT_EQ(bb::Trunc(-2.7), -2);
  EXPECT_EQ(bb::Trunc(1e20), INT_MAX);
  EXPECT_EQ(bb::Trunc(-1e20), INT_MIN);
  EXPECT_EQ(bb::Floor(-2.2), -3);
  EXPECT_EQ(bb::WrapAdd(INT_MAX, 1), INT_MIN);
  // Division by zero yields 0, and Mod keeps the dividend's sign, so -7 mod 3 is -1.
  EXPECT_EQ(bb::Div(7, 0), 0);
  EXPECT_EQ(bb::Mod(-7, 3), -1);
}
