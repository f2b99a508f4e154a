#include "ground_art.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <span>
#include <string_view>
#include <vector>

#include "art_legend.h"
#include "noise.h"
#include "sheet_frames.h"

namespace {

constexpr int kFrame = sheet::kTilesLayout.frameWidth;
constexpr int kPeriod = kVisibleTile;

int Wrapped(int v) { return ((v % kPeriod) + kPeriod) % kPeriod; }

// Paints on the visible square as on a torus, so whatever crosses one side
// comes back in on the opposite one and copies of the tile join without a
// seam; the hidden strip repeats the start of the pattern.
class Torus {
 public:
  explicit Torus(Rgba base) : img_(kFrame, kFrame, base) {}

  Rgba Get(int x, int y) const { return img_.Get(Wrapped(x), Wrapped(y)); }
  void Set(int x, int y, Rgba c) { img_.Set(Wrapped(x), Wrapped(y), c); }
  void Draw(const Image& mark, int x, int y) {
    for (int v = 0; v < mark.height(); ++v)
      for (int u = 0; u < mark.width(); ++u)
        if (mark.Get(u, v).a > 0) Set(x + u, y + v, Over(Get(x + u, y + v), mark.Get(u, v)));
  }

  Image Finish() const {
    Image out = img_;
    for (int y = 0; y < kFrame; ++y)
      for (int x = 0; x < kFrame; ++x)
        if (x >= kPeriod || y >= kPeriod) out.Set(x, y, img_.Get(Wrapped(x), Wrapped(y)));
    return out;
  }

 private:
  Image img_;
};

// Smooth noise over the tile with its swells at the scale of a whole cell
// taken out (the lowest harmonics of the tile), so that patches laid by it
// spread evenly and no cell shows a blotch that its copies would repeat in
// a grid.
std::vector<float> EvenNoise(int lattice, uint32_t seed) {
  constexpr int kBand = 2;
  const int cells = kPeriod / lattice;
  std::vector<float> n(kPeriod * kPeriod);
  for (int y = 0; y < kPeriod; ++y)
    for (int x = 0; x < kPeriod; ++x)
      n[y * kPeriod + x] = TiledNoise(static_cast<float>(x) / lattice, static_cast<float>(y) / lattice, cells, seed);
  std::vector<float> swell(n.size(), 0.0f);
  constexpr int kCells = kPeriod * kPeriod;
  for (int ky = -kBand; ky <= kBand; ++ky)
    for (int kx = -kBand; kx <= kBand; ++kx) {
      if (kx == 0 && ky == 0) continue;
      const auto wave = [kx, ky](int i, double sign) {
        return std::polar(1.0, sign * 2 * std::numbers::pi * (kx * (i % kPeriod) + ky * (i / kPeriod)) / kPeriod);
      };
      std::complex<double> f = 0;
      for (int i = 0; i < kCells; ++i) f += static_cast<double>(n[i]) * wave(i, -1);
      for (int i = 0; i < kCells; ++i) swell[i] += static_cast<float>((f * wave(i, 1)).real() / kCells);
    }
  for (size_t i = 0; i < n.size(); ++i) n[i] -= swell[i];
  return n;
}

// A second shade laid in fine patches over about `coverage` of the tile,
// their borders dithered; the noise repeats with the tile, so the patches run
// on across the joins.
void Mottle(Torus& t, Rgba patch, float coverage, int lattice, uint32_t seed) {
  const std::vector<float> n = EvenNoise(lattice, seed);
  std::vector<float> sorted = n;
  std::sort(sorted.begin(), sorted.end());
  const float level = sorted[static_cast<size_t>(coverage * static_cast<float>(sorted.size() - 1))];
  constexpr float kDither = 0.04f;
  for (int y = 0; y < kPeriod; ++y)
    for (int x = 0; x < kPeriod; ++x) {
      const float v = n[y * kPeriod + x];
      const bool dither = ((x + y) & 1) != 0;
      if (v < level - kDither || (v < level + kDither && dither)) t.Set(x, y, patch);
    }
}

// Small marks scattered at random with at least `spacing` between any two,
// measured round the tile, crossing its sides freely: an even sprinkle with
// no bare strip along the border, which would draw the grid of cells, and
// no rows or columns, which would draw it too.
void Sprinkle(Torus& t, std::span<const Image> marks, int count, float spacing, uint64_t seed) {
  constexpr int kTries = 400;
  Rng rng(seed);
  std::vector<std::pair<int, int>> placed;
  const auto apart = [&](int x, int y) {
    for (const auto& [px, py] : placed) {
      const int dx = std::min(Wrapped(x - px), Wrapped(px - x)), dy = std::min(Wrapped(y - py), Wrapped(py - y));
      if (static_cast<float>(dx * dx + dy * dy) < spacing * spacing) return false;
    }
    return true;
  };
  for (int i = 0; i < kTries && static_cast<int>(placed.size()) < count; ++i) {
    const int x = rng.Int(0, kPeriod - 1), y = rng.Int(0, kPeriod - 1);
    if (!apart(x, y)) continue;
    t.Draw(marks[placed.size() % marks.size()], x, y);
    placed.push_back({x, y});
  }
}

// The shared legend and a few in-between shades that only the ground uses.
const std::vector<Legend>& GroundLegend() {
  static const std::vector<Legend> legend = [] {
    std::vector<Legend> l(std::begin(kArtLegend), std::end(kArtLegend));
    l.push_back({'e', Mix(pal::kDeep, pal::kSea, 0.55f)});
    l.push_back({'q', Mix(pal::kGrass, pal::kLime, 0.45f)});
    l.push_back({'Q', Mix(pal::kGrass, pal::kLeaf, 0.7f)});
    return l;
  }();
  return legend;
}

std::vector<Image> Arts(std::initializer_list<std::span<const std::string_view>> rows) {
  std::vector<Image> out;
  for (auto r : rows) out.push_back(SpriteFromRows(r, GroundLegend()));
  return out;
}

constexpr std::string_view kDeepCrest[] = {".ee..", "e..ee"};
constexpr std::string_view kDeepFleck[] = {"ee"};
constexpr std::string_view kShallowRipple[] = {".kk..", "k..kk"};
constexpr std::string_view kShallowFleck[] = {"kk"};
constexpr std::string_view kGlint[] = {"f"};
constexpr std::string_view kTuft[] = {"q.q", "QqQ"};
constexpr std::string_view kBlade[] = {".q", "QQ"};
constexpr std::string_view kSprig[] = {"Q.", "Qq", ".Q"};
constexpr std::string_view kRockChip[] = {".4.", "432", ".2."};
constexpr std::string_view kGrit[] = {"42"};
constexpr std::string_view kCrack[] = {"2.", ".2"};
constexpr std::string_view kPebble[] = {"n", "d"};
constexpr std::string_view kRut[] = {"dd"};
constexpr std::string_view kDirtSpeck[] = {"d"};
constexpr std::string_view kSandSpeck[] = {"n"};
constexpr std::string_view kStoneSpeck[] = {"4", "b"};

}  // namespace

Image PaintDeepWater() {
  Torus t(pal::kDeep);
  Mottle(t, Mix(pal::kDeep, pal::kNavy, 0.4f), 0.3f, 8, 11);
  Sprinkle(t, Arts({kDeepCrest, kDeepFleck, kDeepCrest}), 6, 9.0f, 13);
  return t.Finish();
}

Image PaintShallowWater() {
  Torus t(pal::kSea);
  Mottle(t, Mix(pal::kSea, pal::kSky, 0.3f), 0.3f, 8, 21);
  Sprinkle(t, Arts({kShallowRipple, kShallowFleck, kShallowRipple, kGlint}), 7, 8.0f, 22);
  return t.Finish();
}

Image PaintLand() {
  Torus t(pal::kGrass);
  Mottle(t, Mix(pal::kGrass, pal::kLeaf, 0.2f), 0.4f, 4, 31);
  Sprinkle(t, Arts({kTuft, kBlade, kSprig, kBlade, kTuft, kSprig}), 6, 9.0f, 33);
  return t.Finish();
}

Image PaintHighGround() {
  Torus t(pal::kStone);
  Mottle(t, Mix(pal::kStone, pal::kAsh, 0.4f), 0.4f, 4, 44);
  Sprinkle(t, Arts({kRockChip, kGrit, kRockChip, kCrack, kRockChip, kGrit}), 7, 8.0f, 46);
  return t.Finish();
}

Image PaintRoad() {
  Torus t(pal::kTan);
  Mottle(t, Mix(pal::kTan, pal::kSand, 0.3f), 0.4f, 4, 51);
  Sprinkle(t, Arts({kPebble, kDirtSpeck, kSandSpeck, kDirtSpeck, kRut, kSandSpeck, kDirtSpeck, kSandSpeck}), 12, 5.0f, 53);
  return t.Finish();
}

Image PaintPaving() {
  // Setts in courses, every other course shifted by half a stone; the pattern
  // divides the tile, so the courses run on across the joins.
  constexpr int kStoneW = 8;
  constexpr int kStoneH = 4;
  Torus t(Mix(pal::kStone, pal::kSlate, 0.6f));
  for (int y = 0; y < kPeriod; ++y) {
    const int course = y / kStoneH;
    const int v = y % kStoneH;
    for (int x = 0; x < kPeriod; ++x) {
      const int u = (x + (course % 2) * kStoneW / 2) % kStoneW;
      if (u == kStoneW - 1 || v == kStoneH - 1) continue;
      t.Set(x, y, v == 0 || u == 0 ? Mix(pal::kAsh, pal::kMist, 0.6f) : pal::kAsh);
    }
  }
  Sprinkle(t, Arts({kStoneSpeck}), 6, 8.0f, 61);
  return t.Finish();
}

Image PaintEdge(int sides) {
  // Distance of a visible pixel's middle from each side of the visible
  // square; the last column and row show only their first half.
  const auto distance = [sides](int x, int y) {
    constexpr float kFar = 1e9f;
    const float lastHalf = kVisibleTile - 0.75f;
    float d = kFar;
    if (sides & sheet::kEdgeAbove) d = std::min(d, y + 0.5f);
    if (sides & sheet::kEdgeLeft) d = std::min(d, x + 0.5f);
    if (sides & sheet::kEdgeRight) d = std::min(d, lastHalf - x + 0.25f);
    if (sides & sheet::kEdgeBelow) d = std::min(d, lastHalf - y + 0.25f);
    return d;
  };
  constexpr float kCrease = 2.0f;
  constexpr float kLip = 3.0f;
  Image img(kFrame, kFrame);
  for (int y = 0; y < kVisibleTile; ++y)
    for (int x = 0; x < kVisibleTile; ++x) {
      const float d = distance(x, y);
      if (d < kCrease) img.Set(x, y, pal::kInk);
      else if (d < kLip) img.Set(x, y, WithAlpha(pal::kWhite, 0.85f));
    }
  return img;
}
