#include "font_samples.h"

#include <cmath>
#include <string>
#include <string_view>

#include "font_art.h"
#include "noise.h"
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

void SetLine(Image& img, const Sheet& font, std::string_view line, int left, int centreY) {
  int pen = left + kCell / 2 - GlyphAdvance('a') / 2;
  for (char ch : line) {
    img.Draw(font.Frame(ch - sheet::kFontFirstCode), pen - kCell / 2, centreY - kCell / 2);
    pen += GlyphAdvance(ch);
  }
}

// The lines at size 1 over the dark backdrop of the menus, each glyph's cell
// centred on the pen as the game draws it.
Image AtSizeOne(const Sheet& font) {
  int widest = 0;
  for (std::string_view line : kLines) widest = std::max(widest, LineWidth(line));
  const int lines = static_cast<int>(std::size(kLines));
  Image img(widest + 2 * kMargin, lines * kLineHeight + 2 * kMargin, pal::kShadow);
  for (int row = 0; row < lines; ++row) SetLine(img, font, kLines[row], kMargin, kMargin + row * kLineHeight + kLineHeight / 2);
  return img;
}

// Every pixel multiplied by the tint and laid over `under` at `alpha`, as
// the game colours text.
Image Tinted(const Image& text, Rgba tint, float alpha, const Image& under) {
  Image out = under;
  for (int y = 0; y < text.height(); ++y)
    for (int x = 0; x < text.width(); ++x) {
      const Rgba p = text.Get(x, y);
      const Rgba coloured{static_cast<uint8_t>(p.r * tint.r / 255), static_cast<uint8_t>(p.g * tint.g / 255),
                          static_cast<uint8_t>(p.b * tint.b / 255), p.a};
      out.Set(x, y, Over(under.Get(x, y), coloured, alpha));
    }
  return out;
}

// A stand-in for the busy green ground the score floats over: grass blades
// in three greens.
Image Meadow(int w, int h) {
  Image img(w, h, pal::kGrass);
  Rng rng(16);
  for (int i = 0; i < w * h / 6; ++i)
    img.Set(rng.Int(0, w - 1), rng.Int(0, h - 1), rng.Int(0, 2) == 0 ? pal::kLeaf : pal::kLime);
  return img;
}

// The score's digits in the score's green at alpha 0.75 and the yellow of
// a score popup, over grass, at the sizes a 640 x 480 window shows them
// (0.75 and 0.3 of 0.8), sampled to the nearest texel as the renderer does.
Image ScoreOverGrass(const Sheet& font) {
  constexpr std::string_view kScore = "120450  +5 +25";
  const int width = LineWidth(kScore) + 2 * kMargin;
  Image line(width, kLineHeight + 2 * kMargin);
  SetLine(line, font, kScore, kMargin, line.height() / 2);
  constexpr float kWindow = 0.8f;
  const auto shrunk = [&](float size) {
    return line.Resized(static_cast<int>(width * size * kWindow), static_cast<int>(line.height() * size * kWindow));
  };
  const Image header = shrunk(0.75f), popup = shrunk(0.3f);
  constexpr Rgba kScoreGreen{100, 255, 100, 255};
  constexpr Rgba kPopupYellow{255, 255, 25, 255};
  Image img = Meadow(header.width(), header.height() + popup.height());
  img.Draw(Tinted(header, kScoreGreen, 0.75f, Meadow(header.width(), header.height())), 0, 0);
  img.Draw(Tinted(popup, kPopupYellow, 1.0f, Meadow(popup.width(), popup.height())), 0, header.height());
  return img.Resized(img.width() * 3, img.height() * 3);
}

}  // namespace

void WriteFontSamples(const OutputDirs& out, const Sheet& font) {
  const Image one = AtSizeOne(font);
  WriteContact(out, "font_size_1.png", one);
  // Shrunk to the nearest texel, as the renderer does, then shown three times over.
  for (const auto& [name, size] : {std::pair{"font_size_0.5.png", 0.5f}, std::pair{"font_size_0.25.png", 0.25f}}) {
    const Image small = one.Resized(static_cast<int>(one.width() * size), static_cast<int>(one.height() * size));
    WriteContact(out, name, small.Resized(small.width() * 3, small.height() * 3));
  }
  WriteContact(out, "font_size_2.png", one.Resized(one.width() * 2, one.height() * 2));
  WriteContact(out, "font_score_over_grass.png", ScoreOverGrass(font));
}
