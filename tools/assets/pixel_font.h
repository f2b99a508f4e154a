// Brondel's own letters, drawn on a pixel grid like the sprites: the game's
// font sheet, the labels on the button pictures and the title words are all
// set from these shapes, so every word on screen shares one hand.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "coverage_mask.h"

// Rows from the top of a capital down to the baseline, and with descenders.
constexpr int kCapRows = 7;
constexpr int kGlyphRows = 9;

struct PixelGlyph {
  int width = 0;
  // Bit x of row y is ink.
  std::array<uint32_t, kGlyphRows> ink{};

  bool Ink(int x, int y) const { return y >= 0 && y < kGlyphRows && x >= 0 && x < width && (ink[y] >> x & 1u); }
};

// The glyph of a printable ASCII character; a space has no ink and no width.
PixelGlyph GlyphOf(char ch);

// A line of text on one mask, each grid pixel `pixel` wide, letters one grid
// column apart, with `margin` clear pixels round it. Capitals and digits
// only fill it: descenders are cut, which suits labels and title words.
CoverageMask PixelWord(std::string_view text, int pixel, int margin);
