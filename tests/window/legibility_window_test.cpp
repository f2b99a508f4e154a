// The default 640 x 480 window shows the 800 x 600 screen at 0.8: the title
// and the game-type page with its scoreboard must look like the same screens
// drawn at twice the screen's size (1600 x 1200) and shrunk by area, not lose
// rows and columns of the font and the art to sampling.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vorn.h"
#include "windowed_game.h"

namespace {

using windowed::WindowedGame;

constexpr int kLargeWidth = 1600;
constexpr int kLargeHeight = 1200;
constexpr double kMaxRmse = 0.030;

// One colour channel of a screenshot as rows of doubles, 0..1.
struct Plane {
  int width = 0, height = 0;
  std::vector<double> values;
  double At(int x, int y) const { return values[static_cast<size_t>(y) * width + x]; }
};

Plane Channel(const glfwhost::Screenshot& shot, int shift) {
  Plane plane{shot.width, shot.height, {}};
  plane.values.reserve(static_cast<size_t>(shot.width) * shot.height);
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) plane.values.push_back((shot.At(x, y) >> shift & 0xFF) / 255.0);
  }
  return plane;
}

// Each of `out` cells covers `in / out` cells of the source: the weights of the
// source cells it overlaps, by the length of the overlap.
std::vector<std::vector<std::pair<int, double>>> AreaWeights(int in, int out) {
  std::vector<std::vector<std::pair<int, double>>> weights(static_cast<size_t>(out));
  const double step = static_cast<double>(in) / out;
  for (int i = 0; i < out; ++i) {
    const double from = i * step, to = from + step;
    for (int j = static_cast<int>(from); j < in && j < to; ++j) {
      const double overlap = std::min<double>(j + 1, to) - std::max<double>(j, from);
      if (overlap > 0) weights[static_cast<size_t>(i)].push_back({j, overlap / step});
    }
  }
  return weights;
}

Plane ShrinkByArea(const Plane& in, int width, int height) {
  const auto across = AreaWeights(in.width, width);
  const auto down = AreaWeights(in.height, height);
  Plane out{width, height, std::vector<double>(static_cast<size_t>(width) * height)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      double sum = 0;
      for (const auto& [sy, wy] : down[static_cast<size_t>(y)]) {
        for (const auto& [sx, wx] : across[static_cast<size_t>(x)]) sum += in.At(sx, sy) * wx * wy;
      }
      out.values[static_cast<size_t>(y) * width + x] = sum;
    }
  }
  return out;
}

// Root mean square difference over the red, green and blue of every pixel.
double Rmse(const glfwhost::Screenshot& small, const glfwhost::Screenshot& large) {
  double sum = 0;
  for (int shift : {0, 8, 16}) {
    const Plane shown = Channel(small, shift);
    const Plane wanted = ShrinkByArea(Channel(large, shift), small.width, small.height);
    for (size_t i = 0; i < shown.values.size(); ++i) {
      const double d = shown.values[i] - wanted.values[i];
      sum += d * d;
    }
  }
  return std::sqrt(sum / (3.0 * small.width * small.height));
}

// The screen as shown now at 640 x 480 against the same list drawn at 1600 x 1200.
double RmseAgainstLarge(WindowedGame& game) {
  const glfwhost::Screenshot small = game.Redraw();
  EXPECT_EQ(small.width, windowed::kWidth);
  EXPECT_TRUE(game.Resize(kLargeWidth, kLargeHeight));
  game.Redraw();  // the first frame at a new size may still meet the old drawable
  const glfwhost::Screenshot large = game.Redraw();
  EXPECT_EQ(large.width, kLargeWidth);
  EXPECT_TRUE(game.Resize(windowed::kWidth, windowed::kHeight));
  game.Redraw();
  if (small.width != windowed::kWidth || large.width != kLargeWidth) return 1;
  return Rmse(small, large);
}

TEST(LegibilityWindow, TheTitleAndTheGameTypePageMatchTheLargeScreensShrunk) {
  WindowedGame game;
  ASSERT_TRUE(game.Open()) << "no window: run under xvfb-run";
  game.Frames(300);  // loading, then the artwork settles
  ASSERT_EQ(bb_vorn_VORN_GameMode, kModeTitle);
  const double title = RmseAgainstLarge(game);
  EXPECT_LE(title, kMaxRmse) << "title";

  ASSERT_TRUE(WindowedGame::Xdo("search --sync --name '^Brondel$' windowfocus --sync"));
  ASSERT_TRUE(game.Press("Return"));  // "Start Game": the game types and the scoreboard
  game.Frames(60);
  ASSERT_EQ(bb_vorn_VORN_MenuPos[kMenuMainPage], 2);
  const double gameTypes = RmseAgainstLarge(game);
  EXPECT_LE(gameTypes, kMaxRmse) << "game-type page";
  std::printf("RMSE against 1600 x 1200 shrunk by area: title %.4f, game-type page %.4f\n", title,
              gameTypes);
}

}  // namespace
