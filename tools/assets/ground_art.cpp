#include "ground_art.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "art_legend.h"
#include "noise.h"
#include "sheet_frames.h"

namespace {

constexpr int kFrame = sheet::kTilesLayout.frameWidth;
// Neighbouring cells overlap, so only this much of a ground frame shows.
constexpr int kVisible = 32;

// Two shades mixed by smooth noise, with a dithered seam between them.
void Mottle(Image& img, Rgba patch, float threshold, float scale, uint32_t seed) {
  for (int y = 0; y < kFrame; ++y) {
    for (int x = 0; x < kFrame; ++x) {
      const float n = TiledNoise(x / scale, y / scale, kVisible / static_cast<int>(scale), seed);
      const bool dither = ((x + y) & 1) != 0;
      if (n < threshold - 0.05f || (n < threshold + 0.05f && dither)) img.Set(x, y, patch);
    }
  }
}

// Small marks (waves, tufts, pebbles) scattered one per cell of a jittered grid.
void Scatter(Image& img, const Image& mark, int spacing, uint64_t seed) {
  Rng rng(seed);
  for (int gy = 0; gy < kVisible; gy += spacing) {
    for (int gx = 0; gx < kVisible; gx += spacing) {
      const int x = gx + rng.Int(0, spacing - mark.width());
      const int y = gy + rng.Int(0, spacing - mark.height());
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
constexpr std::string_view kPebble[] = {"nt", "dd"};
constexpr std::string_view kRockChip[] = {"44.", "432", ".22"};

// Cuts the corners off a patch so diagonal neighbours leave a notch of ground.
void RoundCorners(Image& img, int radius) {
  for (int y = 0; y < kFrame; ++y) {
    for (int x = 0; x < kFrame; ++x) {
      const int dx = std::max({radius - x, x - (kVisible - 1 - radius), 0});
      const int dy = std::max({radius - y, y - (kVisible - 1 - radius), 0});
      if (dx * dx + dy * dy > radius * radius) img.Set(x, y, kClear);
    }
  }
}

// A ground texture: a base colour, noisy patches of other shades, and small
// marks scattered over it.
struct Patch {
  Rgba colour;
  float threshold;
  float scale;
};

struct GroundRecipe {
  Rgba base;
  std::vector<Patch> patches;
  std::span<const std::string_view> mark;
  int markSpacing;
  uint32_t seed;
};

Image Ground(const GroundRecipe& r) {
  Image img(kFrame, kFrame, r.base);
  uint32_t seed = r.seed;
  for (const Patch& p : r.patches) Mottle(img, p.colour, p.threshold, p.scale, seed++);
  Scatter(img, Art(r.mark), r.markSpacing, seed);
  Wrap(img);
  return img;
}

}  // namespace

Image PaintDeepWater() { return Ground({pal::kDeep, {{pal::kNavy, 0.3f, 8.0f}}, kDeepWave, 11, 11}); }

Image PaintShallowWater() { return Ground({pal::kSea, {{pal::kSky, 0.22f, 8.0f}}, kShallowWave, 11, 21}); }

Image PaintLand() { return Ground({pal::kGrass, {{pal::kLeaf, 0.32f, 8.0f}}, kGrassTuft, 8, 31}); }

Image PaintHighGround() {
  return Ground({pal::kStone, {{pal::kAsh, 0.38f, 8.0f}, {pal::kSlate, 0.18f, 4.0f}}, kRockChip, 11, 41});
}

Image PaintDirtPath() {
  Image img = Ground({pal::kTan, {{pal::kSand, 0.3f, 8.0f}}, kPebble, 8, 51});
  RoundCorners(img, 4);
  return img;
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
  RoundCorners(img, 4);
  return img;
}

Image PaintHeightEdge(int mask) {
  // Lines on the far sides sit just inside the visible square, one pixel
  // solid with a softer one toward the middle: the neighbour draws its own
  // line beside it, so every contour ends up a bold double line.
  struct Side {
    int bit;
    bool horizontal;
    int solid, soft;
  };
  constexpr Side kSides[] = {{1, true, 0, 1}, {2, false, 31, 30}, {4, true, 31, 30}, {8, false, 0, 1}};
  Image img(kFrame, kFrame);
  auto line = [&img](bool horizontal, int at, Rgba c) {
    for (int i = 0; i < kVisible; ++i) {
      if (horizontal) img.Set(i, at, c);
      else img.Set(at, i, c);
    }
  };
  for (const Side& s : kSides)
    if (mask & s.bit) line(s.horizontal, s.soft, WithAlpha(pal::kInk, 0.5f));
  for (const Side& s : kSides) {
    if (!(mask & s.bit)) continue;
    line(s.horizontal, s.solid, pal::kInk);
  }
  return img;
}
