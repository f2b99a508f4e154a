#include <cmath>
#include <numbers>

#include "hero_art.h"
#include "noise.h"
#include "palette.h"
#include "pixel_art.h"
#include "site_art.h"
#include "title_art.h"

namespace {

// The layers are pixel art at one eighth of their size, enlarged, so their
// pixels match the chunky look of the sprites once the title shrinks them.
constexpr int kArt = 128;
constexpr int kZoom = 8;

// Colour bands from the top of the sky down, each blending into the next
// over a few dithered rows.
void SkyBands(Image& img) {
  struct Band {
    int fromRow;
    Rgba colour;
  };
  constexpr Band kBands[] = {{0, pal::kDeep}, {18, pal::kSea}, {50, pal::kSky}, {92, pal::kFoam}};
  constexpr int kBlend = 6;
  for (int y = 0; y < kArt; ++y) {
    for (int x = 0; x < kArt; ++x) {
      int band = 0;
      for (int b = 0; b < 4; ++b)
        if (y >= kBands[b].fromRow) band = b;
      Rgba c = kBands[band].colour;
      const bool nearNext = band < 3 && y >= kBands[band + 1].fromRow - kBlend;
      if (nearNext && ((x + y) % 2 == 0) && Hash2(x, y, 5) < 0.5f + 0.5f * (y - kBands[band + 1].fromRow + kBlend) / kBlend)
        c = kBands[band + 1].colour;
      img.Set(x, y, c);
    }
  }
}

void Cloud(Image& img, int x, int y, int width) {
  for (int i = 0; i < width / 6; ++i) {
    const float cx = x + i * 6.0f + 3.0f;
    const float r = 4.0f + 3.0f * std::sin(i * 1.7f + x) * std::sin(i * 1.7f + x);
    ShadedBall(img, cx, y - r * 0.4f, r + 1.0f, r, pal::kSky, pal::kFoam, pal::kWhite);
  }
  FillRect(img, x, y, width, 3, pal::kFoam);
}

// Where the hero stands in the picture, in layer pixels: his head in front
// of the low sun, so that he reads as a dark figure on the brightest part of
// the sky even through the title's tinted panels.
constexpr int kHeroLeft = 70;
constexpr int kHeroTop = 46;
constexpr float kSunX = 105.5f;
constexpr float kSunY = 74.0f;
constexpr float kSunRadius = 17.0f;

void Sun(Image& img) {
  FillEllipse(img, kSunX, kSunY, kSunRadius + 6, kSunRadius + 6, pal::kFoam);
  FillEllipse(img, kSunX, kSunY, kSunRadius + 2, kSunRadius + 2, pal::kCream);
  FillEllipse(img, kSunX, kSunY, kSunRadius - 1, kSunRadius - 1, pal::kWhite);
  for (int i = 0; i < 16; ++i) {
    const float a = (i * 22.5f + 11.25f) * std::numbers::pi_v<float> / 180.0f;
    const float r0 = kSunRadius + 9, r1 = kSunRadius + (i % 2 ? 12 : 15);
    DrawLine(img, static_cast<int>(kSunX + r0 * std::sin(a)), static_cast<int>(kSunY - r0 * std::cos(a)),
             static_cast<int>(kSunX + r1 * std::sin(a)), static_cast<int>(kSunY - r1 * std::cos(a)), pal::kCream);
  }
}

Image SkyLayer() {
  Image img(kArt, kArt);
  SkyBands(img);
  Sun(img);
  // Far mountains on the left only, low behind the castle so its towers
  // stand against the sky.
  Image mountains(kArt, kArt);
  const Point far[] = {{0, 112}, {0, 64}, {12, 54}, {24, 66}, {34, 62}, {44, 78}, {56, 74}, {72, 84},
                       {84, 80}, {96, 98}, {128, 104}, {128, 112}};
  FillPolygon(mountains, far, pal::kViolet);
  for (int y = 0; y < kArt; ++y)
    for (int x = 1; x < kArt; ++x)
      if (mountains.Get(x, y).a != 0 && mountains.Get(x, y - 4).a == 0) mountains.Set(x, y, pal::kMist);
  ShadeEdges(mountains, pal::kViolet, pal::kPurple);
  img.Draw(mountains, 0, 0);
  Cloud(img, 6, 30, 30);
  Cloud(img, 44, 40, 24);
  return img;
}

// A rolling hill with a lit crest, filling from row `crest` down.
void Hill(Image& img, float centre, float halfWidth, int crest, Rgba body, Rgba lit) {
  for (int x = 0; x < kArt; ++x) {
    const float t = (x - centre) / halfWidth;
    if (std::abs(t) >= 1.0f) continue;
    const int top = crest + static_cast<int>((kArt - crest) * t * t);
    for (int y = top; y < kArt; ++y) img.Set(x, y, y < top + 2 ? lit : body);
  }
}

// The picture keeps its subject on the right: the menu lies over its lower
// left on every screen and the logo over its upper third on short ones, so
// the hero stands there, with the castle he sets out for across the valley.
constexpr int kGateX = 48;
constexpr int kGateY = 82;

Image LandLayer() {
  Image img(kArt, kArt);
  Hill(img, 40, 70, 80, pal::kLeaf, pal::kGrass);
  Outline(img, pal::kInk);
  img.Draw(PaintCastle(0, false), kGateX - 18, kGateY - 33);
  img.Draw(PaintPine(), 2, 90 - 33);
  // The road winds from the castle gate down toward the hero.
  for (int y = kGateY; y < kArt; ++y) {
    const float cx = kGateX + (y - kGateY) * 1.1f + 5.0f * std::sin((y - kGateY) * 0.15f);
    const int half = 1 + (y - kGateY) / 8;
    FillRect(img, static_cast<int>(cx) - half, y, half * 2, 1, y % 3 ? pal::kTan : pal::kSand);
  }
  Image ridge(kArt, kArt);
  for (int x = 0; x < kArt; ++x) {
    const int top = 108 + static_cast<int>(3.0f * std::sin(x * 0.11f) + 2.0f * std::sin(x * 0.31f));
    for (int y = top; y < kArt; ++y) ridge.Set(x, y, y < top + 2 ? pal::kGrass : pal::kLeaf);
    if (Hash2(x, 0, 9) < 0.3f) ridge.Set(x, top - 1, pal::kLime);
  }
  Outline(ridge, pal::kInk);
  DitherRect(ridge, 0, 118, kArt, 10, pal::kForest);
  img.Draw(ridge, 0, 0);
  return img;
}

// The hero, twice his sprite size, on the right facing the player; the land
// layer, drawn over him, stands his feet in the grass of the ridge.
Image HeroLayer() {
  constexpr int kHeroZoom = 2;
  const Image hero = PaintHeroStanding();
  Image img(kArt, kArt);
  img.Draw(hero.Resized(hero.width() * kHeroZoom, hero.height() * kHeroZoom), kHeroLeft, kHeroTop);
  return img;
}

Image Enlarged(const Image& art) { return art.Resized(art.width() * kZoom, art.height() * kZoom); }

}  // namespace

Sheet PaintTitleBackdrop() {
  Sheet s(sheet::kMenuLayout);
  s.Put(sheet::kMenuSky, Enlarged(SkyLayer()));
  s.Put(sheet::kMenuLand, Enlarged(LandLayer()));
  s.Put(sheet::kMenuHero, Enlarged(HeroLayer()));
  return s;
}
