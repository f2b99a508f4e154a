#include "ground_art.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>
#include <vector>

#include "art_legend.h"
#include "noise.h"
#include "sheet_frames.h"

namespace {

constexpr int kFrame = sheet::kTilesLayout.frameWidth;
// Neighbouring cells overlap, so only this much of a ground frame shows:
// the frame's top-left square, the rest being under the cells drawn later.
constexpr int kVisible = 32;
constexpr float kPi = 3.14159265f;

// How much a look other than the common one may differ at (x, y): nothing
// on the border of the visible square, fully in its middle.
float Interior(int x, int y) {
  const float u = std::sin(kPi * (x + 0.5f) / kVisible), v = std::sin(kPi * (y + 0.5f) / kVisible);
  return std::sqrt(std::max(0.0f, u * v));
}

// Two shades mixed by smooth noise, with a dithered seam between them. A
// look other than 0 blends in noise of its own toward the middle.
void Mottle(Image& img, Rgba patch, float threshold, float scale, uint32_t seed, int look) {
  const int period = kVisible / static_cast<int>(scale);
  for (int y = 0; y < kVisible; ++y) {
    for (int x = 0; x < kVisible; ++x) {
      float n = TiledNoise(x / scale, y / scale, period, seed);
      if (look > 0) {
        const float own = TiledNoise(x / scale, y / scale, period, seed + 1000u * static_cast<uint32_t>(look));
        n += (own - n) * Interior(x, y);
      }
      const bool dither = ((x + y) & 1) != 0;
      if (n < threshold - 0.05f || (n < threshold + 0.05f && dither)) img.Set(x, y, patch);
    }
  }
}

// Small marks (waves, tufts, pebbles) scattered one per cell of a jittered
// grid, never across the border of the visible square.
void Scatter(Image& img, const Image& mark, int spacing, uint64_t seed) {
  Rng rng(seed);
  for (int gy = 0; gy + mark.height() <= kVisible; gy += spacing) {
    for (int gx = 0; gx + mark.width() <= kVisible; gx += spacing) {
      const int x = gx + rng.Int(0, std::min(spacing, kVisible - gx) - mark.width());
      const int y = gy + rng.Int(0, std::min(spacing, kVisible - gy) - mark.height());
      img.Draw(mark, x, y);
    }
  }
}

// Copies the first rows and columns past the visible square, so the part a
// neighbour does not cover continues the pattern.
void Wrap(Image& img) {
  for (int y = 0; y < kFrame; ++y)
    for (int x = kVisible; x < kFrame; ++x) img.Set(x, y, img.Get(x - kVisible, y));
  for (int y = kVisible; y < kFrame; ++y)
    for (int x = 0; x < kFrame; ++x) img.Set(x, y, img.Get(x, y - kVisible));
}

constexpr std::string_view kDeepWave[] = {".ccc..", "c...cc"};
constexpr std::string_view kShallowWave[] = {".fkk..", "k...kk"};
constexpr std::string_view kGrassTuft[] = {"l.l", "GlG"};
constexpr std::string_view kFlowers[] = {".y..", "yhy.", ".G.p", "..pwp", "...G."};
constexpr std::string_view kClover[] = {".l.", "lGl", ".F."};
constexpr std::string_view kPebble[] = {"nt", "dd"};
constexpr std::string_view kRockChip[] = {"44.", "432", ".22"};
constexpr std::string_view kCrack[] = {"1...", ".1..", ".21.", "...1"};
constexpr std::string_view kGlint[] = {".f.", "fwf", ".f."};

struct Patch {
  Rgba colour;
  float threshold;
  float scale;
};

struct Mark {
  std::span<const std::string_view> art;
  int spacing;
};

// A ground texture: a base colour, noisy patches of other shades, and small
// marks scattered over it; a look adds its own marks.
struct GroundRecipe {
  Rgba base;
  std::vector<Patch> patches;
  Mark mark;
  uint32_t seed;
  std::vector<Mark> extras;
};

Image Ground(const GroundRecipe& r, int look) {
  Image img(kFrame, kFrame, r.base);
  uint32_t seed = r.seed;
  for (const Patch& p : r.patches) Mottle(img, p.colour, p.threshold, p.scale, seed++, look);
  Scatter(img, Art(r.mark.art), r.mark.spacing, seed + 7u * static_cast<uint32_t>(look));
  if (look > 0 && !r.extras.empty()) {
    const Mark& extra = r.extras[static_cast<size_t>(look - 1) % r.extras.size()];
    Scatter(img, Art(extra.art), extra.spacing, seed + 100u + static_cast<uint32_t>(look));
  }
  Wrap(img);
  return img;
}

// Every pixel of the visible square where `inside` holds takes `colour`.
template <typename Inside>
void Overlay(Image& img, Inside inside, Rgba colour) {
  for (int y = 0; y < kVisible; ++y)
    for (int x = 0; x < kVisible; ++x)
      if (inside(x, y)) img.Set(x, y, colour);
}

}  // namespace

Image PaintDeepWater(int look) {
  return Ground({pal::kDeep, {{pal::kNavy, 0.3f, 8.0f}}, {kDeepWave, 11}, 11, {{kDeepWave, 16}}}, look);
}

Image PaintShallowWater(int look) {
  return Ground({pal::kSea, {{pal::kSky, 0.22f, 8.0f}}, {kShallowWave, 11}, 21, {{kGlint, 16}}}, look);
}

Image PaintLand(int look) {
  return Ground({pal::kGrass, {{pal::kLeaf, 0.32f, 8.0f}}, {kGrassTuft, 8}, 31, {{kFlowers, 16}, {kClover, 11}, {kGrassTuft, 11}}},
                look);
}

Image PaintHighGround(int look) {
  return Ground({pal::kStone, {{pal::kAsh, 0.38f, 8.0f}, {pal::kSlate, 0.18f, 4.0f}}, {kRockChip, 11}, 41, {{kCrack, 16}}},
                look);
}

Image PaintCobbledPlaza() {
  constexpr int kStoneW = 8;
  constexpr int kStoneH = 4;
  Image img(kFrame, kFrame, pal::kStone);
  for (int y = 0; y < kFrame; ++y) {
    const int row = y / kStoneH;
    const int v = y % kStoneH;
    for (int x = 0; x < kFrame; ++x) {
      const int u = (x + (row % 2) * kStoneW / 2) % kStoneW;
      if (u == kStoneW - 1 || v == kStoneH - 1) continue;
      img.Set(x, y, v == 0 || u == 0 ? pal::kMist : pal::kAsh);
    }
  }
  return img;
}

Image PaintRoad(int mask) {
  // The visible square's centre, which the game turns the pieces about.
  constexpr float kC = kVisible / 2.0f - 0.25f;
  constexpr float kHalfWidth = 7.0f;
  const auto inside = [mask](int px, int py) {
    const float x = px + 0.5f - kC, y = py + 0.5f - kC;
    const bool across = std::abs(x) < kHalfWidth, along = std::abs(y) < kHalfWidth;
    if (x * x + y * y < kHalfWidth * kHalfWidth) return true;
    return ((mask & 1) && y < 0 && across) || ((mask & 2) && x > 0 && along) || ((mask & 4) && y > 0 && across) ||
           ((mask & 8) && x < 0 && along);
  };
  const Image dirt = Ground({pal::kTan, {{pal::kSand, 0.3f, 8.0f}}, {kPebble, 8}, 51, {}}, 0);
  Image img(kFrame, kFrame);
  for (int y = 0; y < kVisible; ++y)
    for (int x = 0; x < kVisible; ++x) {
      if (!inside(x, y)) continue;
      const bool rim = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
      img.Set(x, y, rim ? pal::kWood : dirt.Get(x, y));
    }
  return img;
}

Image PaintBank(int side) {
  constexpr int kLast = kVisible - 1;
  constexpr int kFace = 7;
  // A rim's width wavers along it, as a grassy edge would.
  const auto rim = [](int along) { return 1.6f + 0.9f * std::sin(along * 0.9f) + 0.5f * std::sin(along * 2.3f + 1.0f); };
  const Rgba light = WithAlpha(pal::kWhite, 0.42f), glow = WithAlpha(pal::kWhite, 0.18f);
  const Rgba shade = WithAlpha(pal::kInk, 0.3f), dusk = WithAlpha(pal::kInk, 0.14f);
  Image img(kFrame, kFrame);
  switch (side) {
    case sheet::kSideAbove:
      Overlay(img, [&](int x, int y) { return y < rim(x) + 1.5f; }, glow);
      Overlay(img, [&](int x, int y) { return y < rim(x); }, light);
      break;
    case sheet::kSideLeft:
      Overlay(img, [&](int x, int y) { return x < rim(y) + 1.5f; }, glow);
      Overlay(img, [&](int x, int y) { return x < rim(y); }, light);
      break;
    case sheet::kSideRight:
      Overlay(img, [&](int x, int y) { return kLast - x < rim(y) + 1.5f; }, dusk);
      Overlay(img, [&](int x, int y) { return kLast - x < rim(y); }, shade);
      break;
    default:
      // A low cliff: a lit lip, then a face in shadow streaked by strata,
      // darkest at its foot.
      Overlay(img, [&](int x, int y) { return y == kLast - kFace || (y == kLast - kFace - 1 && rim(x) > 2.0f); }, light);
      Overlay(img, [](int x, int y) { return y > kLast - kFace && y < kLast - 1 && (x + y / 2) % 5 != 0; },
              WithAlpha(pal::kInk, 0.38f));
      Overlay(img, [](int x, int y) { return y > kLast - kFace && y < kLast - 1 && (x + y / 2) % 5 == 0; },
              WithAlpha(pal::kInk, 0.5f));
      Overlay(img, [](int, int y) { return y >= kLast - 1; }, WithAlpha(pal::kInk, 0.62f));
      break;
  }
  return img;
}

Image PaintBankShadow() {
  Image img(kFrame, kFrame);
  constexpr float kDepth[] = {0.3f, 0.2f, 0.12f, 0.06f};
  for (int y = 0; y < 4; ++y) Overlay(img, [y](int, int row) { return row == y; }, WithAlpha(pal::kInk, kDepth[y]));
  return img;
}

namespace {

constexpr float kShoreFringe = 7.0f;

// Where a fringe `depth` deep ends in column x.
float FringeEdge(float depth, int x) { return depth + 1.5f * std::sin(x * 0.45f + 2.0f); }

// A band along the top that wavers in depth and thins out through a dither.
void Fringe(Image& img, float depth, Rgba colour) {
  const auto edge = [depth](int x) { return FringeEdge(depth, x); };
  Overlay(img, [&](int x, int y) { return y < edge(x) && (y < edge(x) - 2 || (x + y) % 2 == 0); }, colour);
}

}  // namespace

Image PaintShallowsEdge() {
  Image img(kFrame, kFrame);
  Fringe(img, 6.0f, WithAlpha(pal::kSea, 0.6f));
  return img;
}

Image PaintShore() {
  Image img(kFrame, kFrame);
  // Foam hugs the land in a wavering line; the shallows behind it thin out
  // into the open water.
  const auto foamDepth = [](int x) { return 1.5f + 1.2f * std::sin(x * 0.7f) + 0.6f * std::sin(x * 1.9f + 1.0f); };
  Fringe(img, kShoreFringe, WithAlpha(pal::kSky, 0.55f));
  Overlay(img, [&](int x, int y) { return y < foamDepth(x) + 1; }, WithAlpha(pal::kFoam, 0.6f));
  Overlay(img, [&](int x, int y) { return y < foamDepth(x); }, pal::kFoam);
  Overlay(img, [&](int x, int y) { return y == static_cast<int>(FringeEdge(kShoreFringe, x)) + 1 && x % 6 == 2; }, pal::kFoam);
  return img;
}
