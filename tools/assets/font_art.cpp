#include "font_art.h"

#include "control_glyphs.h"
#include "palette.h"
#include "pixel_art.h"
#include "pixel_font.h"

namespace {

constexpr int kCell = 64;
// One grid pixel of a letter is three sheet pixels square: five columns and
// their outline then just fill the common advance, so words read set, not spaced.
constexpr int kPixel = 3;
constexpr int kCommonAdvance = 22;
// The capitals sit centred on the cell's middle, where the layout puts the line.
constexpr int kCapTop = kCell / 2 - kCapRows * kPixel / 2;

// The letter on its grid, white with a dark outline like every sprite, the
// stroke's foot a shade darker so the letters stand on their line.
Image GridLetter(const PixelGlyph& g) {
  Image img(g.width + 2, kGlyphRows + 2);
  for (int y = 0; y < kGlyphRows; ++y)
    for (int x = 0; x < g.width; ++x)
      if (g.Ink(x, y)) img.Set(x + 1, y + 1, y >= kCapRows - 1 ? pal::kMist : pal::kWhite);
  Outline(img, pal::kInk);
  return img;
}

Image Glyph(char ch) {
  Image cell(kCell, kCell);
  const PixelGlyph g = GlyphOf(ch);
  if (g.width == 0) return cell;
  const Image letter = GridLetter(g);
  // The layout puts each cell's centre on the pen and steps by the glyph's
  // own advance, so a glyph owns the columns from half a common advance
  // left of the centre to its own advance on from there.
  const int slotLeft = kCell / 2 - kCommonAdvance / 2;
  const int ink = letter.width() * kPixel;
  cell.Paste(letter.Resized(ink, letter.height() * kPixel), slotLeft + (GlyphAdvance(ch) - ink) / 2, kCapTop - kPixel);
  return cell;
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

Sheet PaintFontSheet() {
  Sheet s(sheet::kFontLayout);
  for (int frame = 1; frame <= sheet::kFontLastGlyph; ++frame)
    s.Put(frame, Glyph(static_cast<char>(frame + sheet::kFontFirstCode)));
  PutControlGlyphs(s);
  return s;
}
