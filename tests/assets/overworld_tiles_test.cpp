// The overworld's ground frames measured as a player sees them: each frame
// drawn at twice its size on a 63-pixel step, so only its top-left 31.5
// pixels show and the cells drawn after it cover the rest. Prints the
// figures it checks (run the binary to read them).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "sheet.h"
#include "sheet_frames.h"

namespace {

constexpr int kStep = 63;
constexpr int kScale = 2;
// Whole art pixels that show; the last one shows half its width.
constexpr int kShown = 32;
constexpr float kEdgeAlpha = 0.4f;
constexpr int kGrounds[] = {sheet::kDeepWater, sheet::kShallowWater, sheet::kLand, sheet::kHighGround};
const char* const kGroundNames[] = {"deep", "shallow", "land", "high"};
constexpr int kPaths[] = {sheet::PathFrame(sheet::kSitePlaza), sheet::PathFrame(sheet::kSitePath)};
// Luma of the swell that repeats once a cell, in levels of 255: a dark
// blotch in every cell of deep water, plainly a grid on screen, measured
// 10.7; fine even grain stays far under.
constexpr double kMaxRepeatAmplitude = 3.0;

struct Rgb {
  float r = 0, g = 0, b = 0;
  float Luma() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

class Tiles {
 public:
  Tiles() {
    if (auto png = sys::ReadPng(std::string(BRONDEL_DATA_DIR) + "/511/tiles.png")) sheet_ = std::move(*png);
    const sheet::Layout& l = sheet::kTilesLayout;
    rects_ = sys::CutFrames(sheet_.width, sheet_.height, l.frameWidth, l.frameHeight, l.frames);
  }
  bool loaded() const { return static_cast<int>(rects_.size()) == sheet::kTilesLayout.frames; }

  // Colour and alpha (0..1) of pixel (x, y) of a frame.
  Rgb Colour(int f, int x, int y) const {
    const uint8_t* p = Pixel(f, x, y);
    return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
  }
  float Alpha(int f, int x, int y) const { return Pixel(f, x, y)[3] / 255.0f; }
  float Luma(int f, int x, int y) const { return Colour(f, x, y).Luma(); }

 private:
  const uint8_t* Pixel(int f, int x, int y) const {
    const sys::FrameRect r = rects_[static_cast<size_t>(f)];
    return &sheet_.rgba[(static_cast<size_t>(r.y + y) * sheet_.width + r.x + x) * 4];
  }
  sys::Sheet sheet_;
  std::vector<sys::FrameRect> rects_;
};

const Tiles& LoadedTiles() {
  static const Tiles tiles;
  return tiles;
}

// A screen of cells laid as the game lays them: column by column, each
// cell's frames in order, every frame twice its size from the cell's corner.
class Screen {
 public:
  Screen(int across, int down) : w_(across * kStep), h_(down * kStep), px_(static_cast<size_t>(w_) * h_) {}

  void Draw(const Tiles& tiles, int frame, int cellX, int cellY, float alpha = 1.0f) {
    constexpr int kSize = sheet::kTilesLayout.frameWidth * kScale;
    for (int v = 0; v < kSize; ++v)
      for (int u = 0; u < kSize; ++u) {
        const int x = cellX * kStep + u, y = cellY * kStep + v;
        if (x >= w_ || y >= h_) continue;
        const float a = alpha * tiles.Alpha(frame, u / kScale, v / kScale);
        const Rgb src = tiles.Colour(frame, u / kScale, v / kScale);
        Rgb& dst = px_[static_cast<size_t>(y) * w_ + x];
        dst = {dst.r + (src.r - dst.r) * a, dst.g + (src.g - dst.g) * a, dst.b + (src.b - dst.b) * a};
      }
  }
  float Luma(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x].Luma(); }

 private:
  int w_, h_;
  std::vector<Rgb> px_;
};

// The luma of one 63-pixel period of `frames` laid in every cell, taken
// from a middle cell so that every neighbour has been drawn over it.
std::vector<float> Period(const Tiles& tiles, const std::vector<std::pair<int, float>>& frames) {
  Screen screen(3, 3);
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y)
      for (const auto& [frame, alpha] : frames) screen.Draw(tiles, frame, x, y, alpha);
  std::vector<float> luma;
  for (int y = kStep; y < 2 * kStep; ++y)
    for (int x = kStep; x < 2 * kStep; ++x) luma.push_back(screen.Luma(x, y));
  return luma;
}

// How strongly the pattern repeats at the scale of a cell: the share of the
// luma's variance in the lowest two harmonics of the 63-pixel period, the
// blotches the eye groups into a grid, and the same as an amplitude.
struct Repeat {
  double share;
  double amplitude;
};

Repeat CellScaleRepeat(const std::vector<float>& luma) {
  constexpr int kBand = 2;
  const double n = kStep;
  double mean = 0;
  for (float v : luma) mean += v;
  mean /= luma.size();
  double variance = 0;
  for (float v : luma) variance += (v - mean) * (v - mean);
  variance /= luma.size();
  double low = 0;
  for (int ky = -kBand; ky <= kBand; ++ky)
    for (int kx = -kBand; kx <= kBand; ++kx) {
      if (kx == 0 && ky == 0) continue;
      std::complex<double> sum = 0;
      for (int y = 0; y < kStep; ++y)
        for (int x = 0; x < kStep; ++x) {
          const double phase = -2 * std::numbers::pi * (kx * x + ky * y) / n;
          sum += (luma[static_cast<size_t>(y * kStep + x)] - mean) * std::polar(1.0, phase);
        }
      low += std::norm(sum);
    }
  low /= n * n * n * n;
  return {variance > 0 ? low / variance : 0, std::sqrt(low)};
}

// How much a frame's copies step at their join, across columns (or rows),
// against the mean and the largest step between neighbouring columns inside
// it: a join no busier than the busiest inner step cannot be told from it.
struct Join {
  double step, mean, busiest;
  double Ratio() const { return mean > 0 ? step / mean : 0; }
  bool Hidden() const { return step <= busiest; }
};

Join JoinStep(const Tiles& tiles, int f, bool acrossColumns) {
  const auto at = [&](int along, int across) {
    return acrossColumns ? tiles.Luma(f, across, along) : tiles.Luma(f, along, across);
  };
  const auto step = [&](int from, int to) {
    double sum = 0;
    for (int a = 0; a < kShown; ++a) sum += std::fabs(at(a, to) - at(a, from));
    return sum / kShown;
  };
  Join j{step(kShown - 1, 0), 0, 0};
  for (int c = 0; c + 1 < kShown; ++c) {
    j.mean += step(c, c + 1) / (kShown - 1);
    j.busiest = std::max(j.busiest, step(c, c + 1));
  }
  return j;
}

// How far the shown border of a frame (its outermost column or row on each
// side) sits from the frame's mean luma, in units of its spread: a band
// along the border draws a line round every cell.
double BorderBias(const Tiles& tiles, int f) {
  double mean = 0, square = 0;
  for (int y = 0; y < kShown; ++y)
    for (int x = 0; x < kShown; ++x) {
      mean += tiles.Luma(f, x, y);
      square += tiles.Luma(f, x, y) * tiles.Luma(f, x, y);
    }
  mean /= kShown * kShown;
  const double spread = std::sqrt(std::max(1.0, square / (kShown * kShown) - mean * mean));
  double worst = 0;
  for (int side = 0; side < 4; ++side) {
    double sum = 0;
    for (int i = 0; i < kShown; ++i) {
      const int x = side == 1 ? kShown - 1 : side == 3 ? 0 : i;
      const int y = side == 0 ? 0 : side == 2 ? kShown - 1 : i;
      sum += tiles.Luma(f, x, y);
    }
    worst = std::max(worst, std::fabs(sum / kShown - mean) / spread);
  }
  return worst;
}

// Seams and the cell-scale repeat of each ground frame laid over a field of
// its own copies; a border no brighter or darker than the rest of the frame
// also meets every other ground without a line of its own.
TEST(OverworldTiles, GroundJoinsItselfAndOthersWithoutSeamOrGrid) {
  const Tiles& tiles = LoadedTiles();
  ASSERT_TRUE(tiles.loaded());
  // The blotched deep water put 0.40 of its variance there.
  constexpr double kMaxBorderBias = 0.6;
  constexpr double kMaxRepeatShare = 0.15;
  std::printf("ground    join across/down  border bias  cell-scale share  amplitude (luma)\n");
  for (int i = 0; i < 4; ++i) {
    const int f = kGrounds[i];
    SCOPED_TRACE(kGroundNames[i]);
    const Join across = JoinStep(tiles, f, true), down = JoinStep(tiles, f, false);
    const double bias = BorderBias(tiles, f);
    const Repeat repeat = CellScaleRepeat(Period(tiles, {{f, 1.0f}}));
    std::printf("%-9s %5.2f / %5.2f     %5.2f        %5.3f             %5.2f\n", kGroundNames[i], across.Ratio(),
                down.Ratio(), bias, repeat.share, repeat.amplitude);
    EXPECT_TRUE(across.Hidden());
    EXPECT_TRUE(down.Hidden());
    EXPECT_LE(bias, kMaxBorderBias);
    EXPECT_LE(repeat.share, kMaxRepeatShare);
    EXPECT_LE(repeat.amplitude, kMaxRepeatAmplitude);
  }
}

// A path frame covers every shown pixel along all four sides, so any two
// path cells side by side meet in one surface whichever way the path turns,
// and its copies join without a seam.
TEST(OverworldTiles, PathsJoinTheirCopiesOnEverySide) {
  const Tiles& tiles = LoadedTiles();
  ASSERT_TRUE(tiles.loaded());
  // A path must stand out from the grass it crosses: the distance of their
  // mean colours.
  constexpr double kMinApartFromLand = 60;
  for (int f : kPaths) {
    SCOPED_TRACE(testing::Message() << "path frame " << f);
    int open = 0;
    Rgb apart;
    for (int y = 0; y < kShown; ++y)
      for (int x = 0; x < kShown; ++x) {
        const Rgb p = tiles.Colour(f, x, y), g = tiles.Colour(sheet::kLand, x, y);
        apart = {apart.r + p.r - g.r, apart.g + p.g - g.g, apart.b + p.b - g.b};
        const bool border = x == 0 || y == 0 || x == kShown - 1 || y == kShown - 1;
        open += border && tiles.Alpha(f, x, y) < 1.0f;
      }
    const double distance = std::hypot(apart.r, apart.g, apart.b) / (kShown * kShown);
    const Join across = JoinStep(tiles, f, true), down = JoinStep(tiles, f, false);
    const Repeat repeat = CellScaleRepeat(Period(tiles, {{sheet::kLand, 1.0f}, {f, 1.0f}}));
    std::printf("path %d: %d border pixels open, join %.2f / %.2f, cell-scale share %.3f, amplitude %.2f, colour apart "
                "from land %.0f\n",
                f, open, across.Ratio(), down.Ratio(), repeat.share, repeat.amplitude, distance);
    EXPECT_EQ(open, 0);
    EXPECT_LE(repeat.amplitude, kMaxRepeatAmplitude);
    EXPECT_TRUE(across.Hidden());
    EXPECT_TRUE(down.Hidden());
    EXPECT_GE(distance, kMinApartFromLand);
  }
}

// The marks of a height step, laid at 0.4 over each ground: a band on
// exactly the sides the mask names, where it shows, and clear to see.
TEST(OverworldTiles, EdgeMarksShowOnTheirSidesOverEveryGround) {
  const Tiles& tiles = LoadedTiles();
  ASSERT_TRUE(tiles.loaded());
  // Mean luma change over the marked pixels, and its share of the ground's
  // own grain: a mark fainter than the grain is lost in it.
  constexpr double kMinContrast = 20;
  constexpr double kMinOverGrain = 2.0;
  constexpr int kBand = 4;
  std::array<double, 4> weakest, weakestOverGrain;
  weakest.fill(1e9);
  weakestOverGrain.fill(1e9);
  for (int e = sheet::kEdgeFirst; e <= sheet::kEdgeLast; ++e) {
    SCOPED_TRACE(testing::Message() << "edge frame " << e);
    const int sides = sheet::EdgeSides(e);
    // The middle stretch of each side's band: marked exactly when named.
    for (int side = 0; side < 4; ++side) {
      int inked = 0;
      for (int i = kBand; i < kShown - kBand; ++i)
        for (int d = 0; d < kBand; ++d) {
          const int x = side == 1 ? kShown - 1 - d : side == 3 ? d : i;
          const int y = side == 0 ? d : side == 2 ? kShown - 1 - d : i;
          inked += tiles.Alpha(e, x, y) > 0;
        }
      const bool named = (sides >> side) & 1;
      EXPECT_EQ(inked > 0, named) << "side " << side;
    }
    for (int i = 0; i < 4; ++i) {
      const int g = kGrounds[i];
      double change = 0, grain = 0, mean = 0, count = 0;
      for (int y = 0; y < kShown; ++y)
        for (int x = 0; x < kShown; ++x) {
          const double under = tiles.Luma(g, x, y);
          mean += under;
          grain += under * under;
          const float a = tiles.Alpha(e, x, y) * kEdgeAlpha;
          if (a <= 0) continue;
          change += std::fabs((tiles.Luma(e, x, y) - under) * a);
          ++count;
        }
      mean /= kShown * kShown;
      grain = std::sqrt(std::max(1e-6, grain / (kShown * kShown) - mean * mean));
      change /= std::max(1.0, count);
      weakest[i] = std::min(weakest[i], change);
      weakestOverGrain[i] = std::min(weakestOverGrain[i], change / grain);
      EXPECT_GE(change, kMinContrast) << kGroundNames[i];
      EXPECT_GE(change / grain, kMinOverGrain) << kGroundNames[i];
    }
  }
  std::printf("edge marks at 0.4 over deep, shallow, land, high: weakest mean luma change %.1f, %.1f, %.1f, %.1f;"
              " that over the ground's own grain %.1f, %.1f, %.1f, %.1f\n",
              weakest[0], weakest[1], weakest[2], weakest[3], weakestOverGrain[0], weakestOverGrain[1],
              weakestOverGrain[2], weakestOverGrain[3]);
}

// Both cells of a height step draw a mark and neither knows which is the
// higher, so the mark is one and the same on each side it names: an edge
// frame mirrored left to right, or turned over its diagonal, within the
// shown square is the frame of the mask mirrored or turned the same way.
TEST(OverworldTiles, EdgeMarksAreAlikeOnEverySide) {
  const Tiles& tiles = LoadedTiles();
  ASSERT_TRUE(tiles.loaded());
  const auto bit = [](int mask, int side, int as) { return (mask & side) ? as : 0; };
  const auto mirrored = [&](int m) {
    return bit(m, sheet::kEdgeAbove, sheet::kEdgeAbove) | bit(m, sheet::kEdgeBelow, sheet::kEdgeBelow) |
           bit(m, sheet::kEdgeRight, sheet::kEdgeLeft) | bit(m, sheet::kEdgeLeft, sheet::kEdgeRight);
  };
  const auto turned = [&](int m) {
    return bit(m, sheet::kEdgeAbove, sheet::kEdgeLeft) | bit(m, sheet::kEdgeLeft, sheet::kEdgeAbove) |
           bit(m, sheet::kEdgeRight, sheet::kEdgeBelow) | bit(m, sheet::kEdgeBelow, sheet::kEdgeRight);
  };
  const auto same = [&](int f, int x, int y, int g, int u, int v) {
    const Rgb a = tiles.Colour(f, x, y), b = tiles.Colour(g, u, v);
    return tiles.Alpha(f, x, y) == tiles.Alpha(g, u, v) &&
           (tiles.Alpha(f, x, y) == 0 || (a.r == b.r && a.g == b.g && a.b == b.b));
  };
  for (int mask = 1; mask < sheet::kEdgeAllSides; ++mask) {
    const int f = sheet::EdgeFrame(mask), m = sheet::EdgeFrame(mirrored(mask)), t = sheet::EdgeFrame(turned(mask));
    int mirrorOff = 0, turnOff = 0;
    for (int y = 0; y < kShown; ++y)
      for (int x = 0; x < kShown; ++x) {
        mirrorOff += !same(f, x, y, m, kShown - 1 - x, y);
        turnOff += !same(f, x, y, t, y, x);
      }
    EXPECT_EQ(mirrorOff, 0) << "mask " << mask;
    EXPECT_EQ(turnOff, 0) << "mask " << mask;
  }
}

}  // namespace
