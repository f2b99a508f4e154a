#include "font_samples.h"

#include <cmath>
#include <string>
#include <string_view>

#include "font_art.h"
#include "palette.h"

namespace {

constexpr std::string_view kLines[] = {
    "The quick brown fox jumps over the lazy dog!",
    "0123456789  Score: 120450  x3  Lives 2",
    "Start Game  Options  Credits  Quit  Back",
    "Easy  Normal  Hard  Loading...  Game Over",
    "\"Quiet (jumpy) {brackets} [i] pipe|; wait*\"",
};
constexpr int kCell = 64;
constexpr int kLineHeight = 44;
constexpr int kMargin = 24;

int LineWidth(std::string_view line) {
  int width = 0;
  for (char ch : line) width += GlyphAdvance(ch);
  return width;
}

// The lines at size 1 over the dark backdrop of the menus, each glyph's cell
// centred on the pen as the game draws it.
Image AtSizeOne(const Sheet& font) {
  int widest = 0;
  for (std::string_view line : kLines) widest = std::max(widest, LineWidth(line));
  const int lines = static_cast<int>(std::size(kLines));
  Image img(widest + 2 * kMargin, lines * kLineHeight + 2 * kMargin, pal::kShadow);
  for (int row = 0; row < lines; ++row) {
    int pen = kMargin + kCell / 2 - GlyphAdvance('a') / 2;
    const int centreY = kMargin + row * kLineHeight + kLineHeight / 2;
    for (char ch : kLines[row]) {
      img.Draw(font.Frame(ch - sheet::kFontFirstCode), pen - kCell / 2, centreY - kCell / 2);
      pen += GlyphAdvance(ch);
    }
  }
  return img;
}

}  // namespace

void WriteFontSamples(const OutputDirs& out, const Sheet& font) {
  const Image one = AtSizeOne(font);
  WriteContact(out, "font_size_1.png", one);
  WriteContact(out, "font_size_0.5.png", one.Shrunk(one.width() / 2, one.height() / 2));
  WriteContact(out, "font_size_2.png", one.Resized(one.width() * 2, one.height() * 2));
}
