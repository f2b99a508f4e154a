// Reads the text back out of the display list: every image entry of the font
// slot is a glyph whose frame is its character code - 32.
#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "vorn.h"

struct Glyph {
  char character;
  float x, y;
  float red, green, blue;
  float size;
};

// The glyphs among `count` entries of a display list.
inline std::vector<Glyph> GlyphsOf(const std::vector<float>& list, int count) {
  std::vector<Glyph> glyphs;
  for (int i = 0; i < count; ++i) {
    const float* e = list.data() + static_cast<size_t>(i) * kDrawStride;
    if (e[kDrawKind] != kKindImage) continue;
    if (e[kDrawParam] != static_cast<float>(bb_vorn_VORN_Font)) continue;
    const int frame = static_cast<int>(e[kDrawParam + 3]);
    glyphs.push_back({static_cast<char>(frame + 32), e[kDrawParam + 1], e[kDrawParam + 2],
                      e[kDrawRed], e[kDrawGreen], e[kDrawBlue], e[kDrawSizeX]});
  }
  return glyphs;
}

// The glyphs queued in this update, and those of the last committed frame.
inline std::vector<Glyph> QueuedGlyphs() { return GlyphsOf(bb_vorn_VORN_Draw, bb_vorn_Sprtup); }
inline std::vector<Glyph> CommittedGlyphs() {
  return GlyphsOf(bb_vorn_VORN_Buffer, bb_vorn_Bufferup);
}

// The glyphs grouped into lines by their y (rounded), top to bottom; within a
// line, left to right, with one space wherever a gap is wider than the glyph's
// own advance.
inline std::vector<std::string> Lines(const std::vector<Glyph>& glyphs) {
  std::map<int, std::vector<Glyph>> byLine;
  for (const Glyph& g : glyphs) byLine[static_cast<int>(std::lround(g.y))].push_back(g);
  std::vector<std::string> lines;
  for (auto& [y, row] : byLine) {
    std::sort(row.begin(), row.end(), [](const Glyph& a, const Glyph& b) { return a.x < b.x; });
    std::string line;
    for (size_t i = 0; i < row.size(); ++i) {
      if (i > 0) {
        const Glyph& before = row[i - 1];
        const float advance =
            static_cast<float>(bb_vorn_VORN_FontKern[static_cast<size_t>(before.character - 32)]) *
            before.size;
        if (row[i].x - before.x > advance + 1.0f) line += ' ';
      }
      line += row[i].character;
    }
    lines.push_back(line);
  }
  return lines;
}

inline std::vector<std::string> QueuedLines() { return Lines(QueuedGlyphs()); }
