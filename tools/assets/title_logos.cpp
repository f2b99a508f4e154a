#include <algorithm>
#include <cmath>

#include "palette.h"
#include "pixel_font.h"
#include "smooth_art.h"
#include "symbols.h"
#include "title_art.h"

namespace {

Shader Flat(Rgba c) {
  return [c](float, float) { return c; };
}

// A word set large: a soft shadow, a heavy dark outline, then the letters
// filled with a vertical blend, centred on (cx, cy).
void PaintTitleWord(Image& img, const CoverageMask& word, float cx, float cy, float outline, Rgba top, Rgba bottom) {
  const int margin = static_cast<int>(outline) + 2;
  const int dx = static_cast<int>(cx - word.width / 2.0f);
  const int dy = static_cast<int>(cy - word.height / 2.0f);
  const CoverageMask rim = Dilated(word, outline);
  PaintCoverage(img, rim, dx + margin / 2, dy + margin, Flat(WithAlpha(pal::kInk, 0.5f)));
  PaintCoverage(img, rim, dx, dy, Flat(pal::kInk));
  PaintCoverage(img, word, dx, dy, VerticalGradient(top, bottom, word.height * 0.3f, word.height * 0.75f));
}

// Sets `text` in the pixel letters, each grid pixel as large as lets the
// word fit `maxWidth` x `maxHeight`.
CoverageMask FittedWord(std::string_view text, int margin, int maxWidth, int maxHeight) {
  const CoverageMask probe = PixelWord(text, 1, 0);
  const int pixel = std::min((maxWidth - 2 * margin) / probe.width, (maxHeight - 2 * margin) / probe.height);
  return PixelWord(text, pixel, margin);
}

}  // namespace

// The wordmark keeps its ink in the top of its frame: the title draws the
// frame at one place on every screen, and on short ones its lower part lies
// over the first menu items.
constexpr float kWordmarkInkBottom = 196;

Sheet PaintWordmark() {
  const sheet::Layout& l = sheet::kLogoLayout;
  Image img(l.frameWidth, l.frameHeight);
  const float cx = l.frameWidth / 2.0f;
  const float wordY = 84.0f;
  // A red ribbon behind the lower half of the word, its swallowtails wider.
  const float top = wordY + 30, bottom = kWordmarkInkBottom - 8, notch = (top + bottom) / 2;
  const Shape ribbon = shape::Polygon({{70, top}, {954, top}, {918, notch}, {954, bottom},
                                       {70, bottom}, {106, notch}});
  PaintOutlined(img, ribbon, pal::kRed, pal::kInk, 8.0f);
  Paint(img, shape::Intersect(ribbon, shape::Box(cx, top + 14, 512, 8)), pal::kScarlet);
  const CoverageMask word = FittedWord("Brondel", 20, 780, 160);
  PaintTitleWord(img, word, cx, wordY, 14.0f, pal::kCream, pal::kOrange);
  // Glints on the letters rather than stars beside them, where the corner
  // icons of a standing screen would cover them.
  for (const Point& p : {Point{262, 34}, Point{808, 30}})
    PaintOutlined(img, symbol::Star(p.x, p.y, 24, 7, 4), pal::kWhite, pal::kInk, 4.0f);
  Sheet s(l);
  s.Put(0, img);
  return s;
}

// A round badge with the library's name, kept clear of the bottom of the
// picture where the loading screen writes its progress.
Sheet PaintLibraryLogo() {
  const sheet::Layout& l = sheet::kVornLogoWholeLayout;
  Image img(l.frameWidth, l.frameHeight);
  const float cx = l.frameWidth / 2.0f, cy = 430.0f, r = 380.0f;
  PaintOutlined(img, shape::Circle(cx, cy, r), pal::kGold, pal::kInk, 18.0f);
  Paint(img, shape::Circle(cx, cy, r - 28), VerticalGradient(pal::kSea, pal::kNavy, cy - r, cy + r));
  Paint(img, shape::Ring(cx, cy, r - 60, 5), WithAlpha(pal::kSky, 0.6f));
  for (int i = 0; i < 16; ++i)
    Paint(img, shape::Turned(shape::Circle(cx, cy - r + 14, 6), cx, cy, i * 22.5f), pal::kCream);
  PaintOutlined(img, symbol::Star(cx, cy - 190, 70, 30, 5), pal::kGold, pal::kInk, 8.0f);
  const CoverageMask word = FittedWord("VORN", 24, 560, 260);
  PaintTitleWord(img, word, cx, cy + 40, 14.0f, pal::kWhite, pal::kMist);
  Paint(img, shape::Box(cx, cy + 210, 170, 10, 10), pal::kGold);
  Sheet s(l);
  s.Put(0, img);
  return s;
}
