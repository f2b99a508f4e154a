#include "font_art.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <tuple>

#include "control_glyphs.h"
#include "palette.h"
#include "smooth_art.h"

namespace {

constexpr int kCell = 64;
constexpr int kBaseline = 46;
constexpr float kEm = 42.0f;
// DejaVu Sans Bold narrowed to suit a 22-pixel advance.
constexpr float kCondense = 0.6f;
constexpr int kCommonAdvance = 22;
constexpr float kOutline = 2.0f;
// Neighbouring outlines may touch but the white of two letters never does.
constexpr int kSpacing = 2 * static_cast<int>(kOutline);

// The leftmost and rightmost columns with any coverage.
std::pair<int, int> InkColumns(const CoverageMask& m) {
  int lo = m.width, hi = -1;
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x)
      if (m.At(x, y) > 0.0f) {
        lo = std::min(lo, x);
        hi = std::max(hi, x);
      }
  return {lo, hi};
}

Image Glyph(const Typeface& face, char ch) {
  const int maxInk = GlyphAdvance(ch) - kSpacing;
  RenderedGlyph g = face.Render(static_cast<unsigned char>(ch), kEm, kCondense);
  auto [lo, hi] = InkColumns(g.mask);
  if (hi - lo + 1 > maxInk) {
    g = face.Render(static_cast<unsigned char>(ch), kEm, kCondense * maxInk / (hi - lo + 1));
    std::tie(lo, hi) = InkColumns(g.mask);
  }
  // The layout puts each glyph's cell centre on its pen and then steps the
  // pen by the glyph's own advance. Ordinary glyphs are centred; a narrower
  // one moves back by half of what its advance falls short of the common
  // one, so it sits midway between its neighbours instead of against the next.
  CoverageMask placed(kCell, kCell);
  const float inkCentre = (lo + hi + 1) / 2.0f;
  const float target = kCell / 2.0f + (GlyphAdvance(ch) - kCommonAdvance) / 2.0f;
  const int ox = static_cast<int>(std::lround(target - inkCentre));
  const int oy = kBaseline - g.top;
  for (int y = 0; y < g.mask.height; ++y)
    for (int x = 0; x < g.mask.width; ++x)
      if (ox + x >= 0 && ox + x < kCell && oy + y >= 0 && oy + y < kCell) placed(ox + x, oy + y) = g.mask.At(x, y);
  Image img(kCell, kCell);
  PaintLabel(img, placed, kCell / 2.0f, kCell / 2.0f, pal::kWhite, pal::kInk, kOutline);
  return img;
}

}  // namespace

int GlyphAdvance(char ch) {
  constexpr std::string_view kNarrow = "!',.:;`l|";
  if (ch == ' ') return 24;
  if (kNarrow.find(ch) != std::string_view::npos) return 9;
  if (ch == '"') return 17;
  if (std::string_view("()[]").find(ch) != std::string_view::npos) return 15;
  if (ch == '*') return 23;
  if (ch == 'i') return 11;
  if (std::string_view("j{}").find(ch) != std::string_view::npos) return 18;
  return 22;
}

Sheet PaintFontSheet(const Typeface& face) {
  Sheet s(sheet::kFontLayout);
  for (int frame = 1; frame <= sheet::kFontLastGlyph; ++frame)
    s.Put(frame, Glyph(face, static_cast<char>(frame + sheet::kFontFirstCode)));
  PutControlGlyphs(s, face);
  return s;
}
