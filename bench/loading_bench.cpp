// Prints how long the loading screen's stages take on the headless host: the
// stages that unpack all 1,024 world rows into the grid, timed with no asset
// files to read, and the longest stage with the game's own assets, which has
// to stay far inside one update (target: under 2 ms).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <thread>
#include <vector>

#include "brondel.h"
#include "driver.h"
#include "files.h"
#include "vorn.h"

namespace {

// The call after stage 208 ends loading.
constexpr int kCalls = 209;
constexpr int kRowStages = 205;
constexpr int kRounds = 20;
constexpr int kLongestShown = 5;
constexpr double kTargetMicroseconds = 2000;

using Clock = std::chrono::steady_clock;
constexpr auto kUpdate = std::chrono::microseconds(16667);
// The real program starts decoding before it opens its window and audio
// device, which take about this long under Xvfb; the first update follows.
constexpr auto kWindowOpening = std::chrono::milliseconds(100);

struct StageTimes {
  std::vector<double> first;  // the first load, microseconds by stage
  std::vector<double> best;   // the best of all rounds
};

// Runs the whole load kRounds times, one stage per call as the game's
// updates do, with the display list emptied before each. The first load is
// paced at the update rate, as in the game, so that the sheets decoded ahead
// on other threads arrive as they would.
StageTimes TimeStages() {
  StageTimes times{std::vector<double>(kCalls + 1, 0),
                   std::vector<double>(kCalls + 1, std::numeric_limits<double>::max())};
  c_MyGame* game = bb_Brondel_Game();
  for (int round = 0; round < kRounds; ++round) {
    bb_vorn_VORN_Loader = 1;
    while (bb_vorn_VORN_Loader > 0) {
      const size_t stage = static_cast<size_t>(bb_vorn_VORN_Loader);
      bb_vorn_Sprtup = 0;
      bb_vorn_ResetDraw();
      const Clock::time_point start = Clock::now();
      game->p_LoadScreen();
      const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
      if (round == 0) {
        times.first[stage] = us;
        std::this_thread::sleep_until(start + kUpdate);
      }
      times.best[stage] = std::min(times.best[stage], us);
    }
  }
  return times;
}

int Longest(const std::vector<double>& us) {
  return static_cast<int>(std::max_element(us.begin() + 1, us.end()) - us.begin());
}

double Total(const std::vector<double>& us, int from, int to) {
  double sum = 0;
  for (int s = from; s <= to; ++s) sum += us[static_cast<size_t>(s)];
  return sum;
}

void PrintRows(const StageTimes& times) {
  std::vector<double> rowStages(times.best.begin(), times.best.begin() + kRowStages + 1);
  const int longest = Longest(rowStages);
  std::printf("all 1,024 rows unpacked into the grid (stages 1..%d, no asset files,"
              " screen drawn)\n",
              kRowStages);
  std::printf("  total %.2f ms, mean %.1f us a stage, longest %.1f us (stage %d)\n",
              Total(times.best, 1, kRowStages) / 1000,
              Total(times.best, 1, kRowStages) / kRowStages,
              times.best[static_cast<size_t>(longest)], longest);
  std::printf("  stages after the rows (206..208, screen only): mean %.1f us\n",
              Total(times.best, kRowStages + 1, kCalls - 1) / (kCalls - 1 - kRowStages));
}

void PrintAssets(const StageTimes& times) {
  std::printf("with the game's assets (best of %d loads; first load in brackets)\n", kRounds);
  std::printf("  whole load: %.2f ms (%.2f ms)\n", Total(times.best, 1, kCalls) / 1000,
              Total(times.first, 1, kCalls) / 1000);
  std::vector<int> stages;
  for (int s = 1; s <= kCalls; ++s) stages.push_back(s);
  std::sort(stages.begin(), stages.end(), [&times](int a, int b) {
    return times.first[static_cast<size_t>(a)] > times.first[static_cast<size_t>(b)];
  });
  std::printf("  longest stages of the first load:\n");
  for (int k = 0; k < kLongestShown; ++k) {
    const size_t s = static_cast<size_t>(stages[static_cast<size_t>(k)]);
    std::printf("    stage %3zu: %8.1f us (best %8.1f us)\n", s, times.first[s], times.best[s]);
  }
  const double worst = times.first[static_cast<size_t>(stages.front())];
  std::printf("  longest stage %.3f ms against the %.0f ms target: %s\n", worst / 1000,
              kTargetMicroseconds / 1000, worst < kTargetMicroseconds ? "within" : "OVER");
}

}  // namespace

int main() {
  headless::Options options;
  options.prefetch = true;  // as the real program decodes ahead
  headless::Driver driver(options);
  std::this_thread::sleep_for(kWindowOpening);
  PrintAssets(TimeStages());

  // With nothing to load, a stage costs its rows and its screen alone.
  sys::SetDataRoot((std::filesystem::temp_directory_path() / "brondel-no-assets").string());
  PrintRows(TimeStages());
  return 0;
}
