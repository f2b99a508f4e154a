// Art as the player meets it once the game has tinted, faded and scaled it:
// the score digits over the ground and the arena border they sit on, and the
// tinted effect art drawn in the sprites' hard-edged pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "loaded_sheet.h"
#include "sheet_frames.h"

namespace {

using assets::LoadedSheet;

struct Rgb {
  double r, g, b;
};

double Linear(double c) {
  c /= 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Rgb c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

// The contrast ratio of two colours as accessibility guides measure it:
// 1 for the same brightness, 21 for black on white.
double ContrastRatio(Rgb a, Rgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb Over(Rgb dst, Rgb src, double alpha) {
  return {dst.r + (src.r - dst.r) * alpha, dst.g + (src.g - dst.g) * alpha, dst.b + (src.b - dst.b) * alpha};
}

Rgb PixelOf(const uint8_t* p) { return {double(p[0]), double(p[1]), double(p[2])}; }

// A patch of screen: a background, with text laid over it the way the
// renderer draws it (nearest texel, tinted, faded), remembering which screen
// pixels show a letter's light stroke.
class Screen {
 public:
  using Backdrop = std::function<Rgb(int x, int y)>;

  Screen(int width, int height, const Backdrop& backdrop) : width_(width), height_(height) {
    pixels_.resize(static_cast<size_t>(width) * height);
    stroke_.assign(pixels_.size(), false);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) pixels_[Index(x, y)] = backdrop(x, y);
  }

  // `scale` is the text size times the window's scale; glyphs step by their advance.
  void Text(const LoadedSheet& font, const std::string& text, double left, double centreY, double scale, Rgb tint,
            double alpha) {
    const int cell = sheet::kFontLayout.frameWidth;
    double pen = left + cell / 2.0 * scale;
    for (char ch : text) {
      Glyph(font, sheet::GlyphFrame(ch), pen, centreY, scale, tint, alpha);
      pen += Advance(ch) * scale;
    }
  }

  // The contrast of every light stroke pixel against each of its eight
  // neighbours that is not stroke: how well the strokes' edges stand out.
  struct Edges {
    double lowShare;   // of the pairs below 3:1, the least asked of large text
    double meanRatio;
  };
  Edges StrokeEdges() const {
    int pairs = 0, low = 0;
    double sum = 0.0;
    for (int y = 1; y + 1 < height_; ++y)
      for (int x = 1; x + 1 < width_; ++x) {
        if (!stroke_[Index(x, y)]) continue;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            if (stroke_[Index(x + dx, y + dy)]) continue;
            const double ratio = ContrastRatio(pixels_[Index(x, y)], pixels_[Index(x + dx, y + dy)]);
            ++pairs;
            low += ratio < 3.0;
            sum += ratio;
          }
      }
    return {pairs ? double(low) / pairs : 1.0, pairs ? sum / pairs : 0.0};
  }

 private:
  static int Advance(char ch) {
    const std::string narrow = "!',.:;`l|";
    return narrow.find(ch) != std::string::npos ? 9 : ch == ' ' ? 24 : 22;
  }

  void Glyph(const LoadedSheet& font, int frame, double cx, double cy, double scale, Rgb tint, double alpha) {
    const int cell = sheet::kFontLayout.frameWidth;
    const double left = cx - cell / 2.0 * scale, top = cy - cell / 2.0 * scale;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        const int u = static_cast<int>(std::floor((x + 0.5 - left) / scale));
        const int v = static_cast<int>(std::floor((y + 0.5 - top) / scale));
        if (u < 0 || v < 0 || u >= cell || v >= cell) continue;
        const uint8_t* t = font.Pixel(frame, u, v);
        if (t[3] == 0) continue;
        const Rgb tinted{t[0] * tint.r / 255.0, t[1] * tint.g / 255.0, t[2] * tint.b / 255.0};
        pixels_[Index(x, y)] = Over(pixels_[Index(x, y)], tinted, alpha * t[3] / 255.0);
        stroke_[Index(x, y)] = t[3] == 255 && t[0] >= 128;
      }
  }

  size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }

  int width_, height_;
  std::vector<Rgb> pixels_;
  std::vector<bool> stroke_;
};

// The header's score: size 0.75, colour (100, 255, 100), alpha 0.75.
constexpr Rgb kScoreTint{100, 255, 100};
constexpr double kScoreSize = 0.75;
constexpr double kScoreAlpha = 0.75;
// Tiles are 36-pixel frames drawn at size 2 whose top-left 31 pixels show.
constexpr int kTileShown = 31;
constexpr double kTileSize = 2.0;

// A tile frame repeated as the ground or the arena border shows it.
Screen::Backdrop Tiled(const LoadedSheet& sheet, int frame, double windowScale, Rgb under, double alpha) {
  return [&sheet, frame, windowScale, under, alpha](int x, int y) {
    const int u = static_cast<int>(x / (kTileSize * windowScale)) % kTileShown;
    const int v = static_cast<int>(y / (kTileSize * windowScale)) % kTileShown;
    return Over(under, PixelOf(sheet.Pixel(frame, u, v)), alpha * sheet.Alpha(frame, u, v) / 255.0);
  };
}

// The castle's backdrop in its green phase, under the half-seen floor.
Rgb GreenCastle() {
  constexpr double kPhase = 315.0 * 3.14159265358979 / 180.0;
  const auto wave = [](double a) { return std::floor(std::sin(a) * 60 + 60); };
  return {wave(kPhase), wave(kPhase + 2.0943951), wave(kPhase + 4.1887902)};
}

TEST(ScoreDigits, StandOutOverTheGrassAndTheGreenArenaBorder) {
  const LoadedSheet font("common/bandwidth.png", sheet::kFontLayout);
  const LoadedSheet tiles("511/tiles.png", sheet::kTilesLayout);
  const LoadedSheet arena("511/tiles2.png", sheet::kTiles2Layout);
  ASSERT_TRUE(font.loaded() && tiles.loaded() && arena.loaded());
  // The default 640 x 480 window shows the virtual screen at 0.8, a large one at 1.6.
  for (double windowScale : {0.8, 1.6}) {
    const struct {
      const char* name;
      Screen::Backdrop backdrop;
    } grounds[] = {
        {"grass", Tiled(tiles, sheet::kLand, windowScale, {0, 0, 0}, 1.0)},
        {"arena border", Tiled(arena, sheet::kArenaTop, windowScale, GreenCastle(), 0.5)},
    };
    for (const auto& ground : grounds) {
      const double scale = kScoreSize * windowScale;
      Screen screen(static_cast<int>(260 * scale), static_cast<int>(64 * scale), ground.backdrop);
      screen.Text(font, "1234567890", 0, 32 * scale, scale, kScoreTint, kScoreAlpha);
      const Screen::Edges edges = screen.StrokeEdges();
      std::printf("score digits at %.2f over %s: %.1f%% of stroke edges below 3:1, mean contrast %.2f:1\n", scale,
                  ground.name, edges.lowShare * 100, edges.meanRatio);
      SCOPED_TRACE(std::string(ground.name) + " at window scale " + std::to_string(windowScale));
      // A dark rim round every stroke keeps the light green off the ground.
      EXPECT_LT(edges.lowShare, 0.01);
      EXPECT_GT(edges.meanRatio, 5.0);
    }
  }
}

// The chips an enemy bursts into, the glints of a bullet's hit and the
// rings behind the pause screen: hard pixels on a coarse grid like the
// sprites (whole squares, fully there or not), and light enough that the
// colour the game tints them with is what the player sees.
TEST(TintedArt, IsHardPixelsLightEnoughToShowItsTint) {
  const struct {
    const char* path;
    sheet::Layout layout;
    std::vector<int> frames;
    int grid;  // sheet pixels per art pixel
  } sheets[] = {
      {"common/part-shapefull.png", sheet::kParticleLayout, {}, 4},
      {"common/parts_shape.png", sheet::kParticleLayout, {}, 4},
      {"common/circle.png", sheet::kCircleLayout, {sheet::kCircleSpokes, sheet::kCircleDashes}, 2},
  };
  for (const auto& c : sheets) {
    const LoadedSheet s(c.path, c.layout);
    ASSERT_TRUE(s.loaded()) << c.path;
    std::vector<int> frames = c.frames;
    for (int f = 0; frames.empty() && f < c.layout.frames; ++f) frames.push_back(f);
    double lightness = 0.0;
    int opaque = 0;
    for (int f : frames) {
      for (int y = 0; y < c.layout.frameHeight; ++y)
        for (int x = 0; x < c.layout.frameWidth; ++x) {
          const uint8_t* p = s.Pixel(f, x, y);
          ASSERT_TRUE(p[3] == 0 || p[3] == 255) << c.path << " frame " << f << " is soft at " << x << "," << y;
          const uint8_t* square = s.Pixel(f, x - x % c.grid, y - y % c.grid);
          ASSERT_TRUE(std::equal(p, p + 4, square)) << c.path << " frame " << f << " is off its grid at " << x << "," << y;
          if (p[3] == 0) continue;
          lightness += p[0] / 255.0;
          ++opaque;
        }
    }
    std::printf("%s: mean lightness %.2f\n", c.path, lightness / opaque);
    EXPECT_GT(lightness / opaque, 0.7) << c.path;
  }
}

}  // namespace
