#include "font_art.h"

#include "control_glyphs.h"
#include "palette.h"
#include "pixel_font.h"

namespace {

constexpr int kCell = 64;
// One grid pixel of a letter is three sheet pixels square: five columns and
// their outline then just fill the common advance, so words read set, not spaced.
constexpr int kPixel = 3;
constexpr int kCommonAdvance = 22;
// The capitals sit centred on the cell's middle, where the layout puts the line.
constexpr int kCapTop = kCell / 2 - kCapRows * kPixel / 2;

// The letter on its grid: white, so the tint the game sets is the colour
// shown, inside a dark rim that touches every stroke pixel, corners too,
// and falls a pixel deeper under the letter as a shadow. Tinted, the rim
// stays dark, so a light tint still stands off a light or busy ground.
Image GridLetter(const PixelGlyph& g) {
  constexpr int kShadowDrop = 1;
  Image img(g.width + 2, kGlyphRows + 2 + kShadowDrop);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      bool rim = false;
      for (int dy = -1; dy <= 1 + kShadowDrop; ++dy)
        for (int dx = -1; dx <= 1; ++dx) rim = rim || g.Ink(x - 1 + dx, y - 1 - dy);
      if (g.Ink(x - 1, y - 1))
        img.Set(x, y, pal::kWhite);
      else if (rim)
        img.Set(x, y, pal::kInk);
    }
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
