// Unpacking the world: every row fetched and both layers unpacked, as the
// loading screen does over its stages, and the unpacker alone on the same texts.
#include <benchmark/benchmark.h>

#include <vector>

#include "cmap.h"
#include "uncrunch.h"

namespace {

constexpr int kRows = 1024;
constexpr double kMega = 1e6;

struct PackedWorld {
  std::vector<String> texts;  // per row, the site text then the height text
  double characters = 0;
};

const PackedWorld& World() {
  static const PackedWorld world = [] {
    PackedWorld w;
    for (int row = 0; row < kRows; ++row) {
      bb_cmap_GetCmp(row);
      w.texts.push_back(bb_cmap_cmpa);
      w.texts.push_back(bb_cmap_cmpb);
      w.characters += bb_cmap_cmpa.Length() + bb_cmap_cmpb.Length();
    }
    return w;
  }();
  return world;
}

// One packed character is one byte of the rows as they are written.
void ReportThroughput(benchmark::State& state) {
  state.counters["packed_MB_per_s"] =
      benchmark::Counter(World().characters * static_cast<double>(state.iterations()) / kMega,
                         benchmark::Counter::kIsRate);
}

void BM_FetchAndUnpackAllRows(benchmark::State& state) {
  for (auto _ : state) {
    for (int row = 0; row < kRows; ++row) {
      bb_cmap_GetCmp(row);
      benchmark::DoNotOptimize(bb_vorn_Uncrunch(bb_cmap_cmpa));
      benchmark::DoNotOptimize(bb_vorn_Uncrunch(bb_cmap_cmpb));
    }
  }
  ReportThroughput(state);
}
BENCHMARK(BM_FetchAndUnpackAllRows)->Unit(benchmark::kMillisecond);

void BM_UnpackAllRows(benchmark::State& state) {
  const PackedWorld& world = World();
  for (auto _ : state) {
    for (const String& text : world.texts) benchmark::DoNotOptimize(bb_vorn_Uncrunch(text));
  }
  ReportThroughput(state);
}
BENCHMARK(BM_UnpackAllRows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
