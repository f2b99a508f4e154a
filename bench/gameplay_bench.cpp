// CPU time of one gameplay update of the real game on the headless host: on
// the overworld, in a castle at its busiest (a full wave, shots, pickups and
// every particle alive), and the update that enters a castle, which counts
// down the re-entry counters of the world's castles (target: under 0.05 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "brondel.h"
#include "castle_entry.h"
#include "driver.h"
#include "vorn.h"

namespace {

using castle_entry::Plr;
using castle_entry::Unhurtable;

constexpr int kFullWave = 51;
constexpr int kLastSlot = 100;
// A castle level that makes the next wave a full one.
constexpr float kFullWaveLevel = 96;

float* Obj(int s) { return bb_vorn_obj.data() + static_cast<size_t>(s) * kObjStride; }

// One game, loaded and in a run on the overworld, shared by every benchmark.
headless::Driver& Game() {
  static const std::unique_ptr<headless::Driver> game = [] {
    headless::Options options;
    options.prefetch = true;  // sheets decode ahead, as in the real program
    auto driver = std::make_unique<headless::Driver>(options);
    driver->FinishLoading();
    bb_vorn_VORN_GameType = 3;
    bb_vorn_VORN_GameMode = kModeStart;
    driver->Update();
    return driver;
  }();
  return *game;
}

void BM_OverworldUpdate(benchmark::State& state) {
  headless::Driver& game = Game();
  Unhurtable();
  Plr(kPlrPlace) = 0;
  for (int s = 0; s <= kLastSlot; ++s) Obj(s)[kObjKind] = 0;
  for (auto _ : state) game.Update();
  state.counters["entries"] = bb_vorn_Bufferup;
}
BENCHMARK(BM_OverworldUpdate)->Unit(benchmark::kMicrosecond);

void FillArena() {
  Plr(kPlrCastleLevel) = kFullWaveLevel - 1;
  bb_Brondel_Game()->p_FillCastle();
  Plr(kPlrPlace) = 1;
  Plr(kPlrBannerTimer) = 0;
  Plr(kPlrClearedTimer) = 0;
  Unhurtable();
  // Shots and pickups share the slots above the wave.
  for (int s = kFullWave; s <= kLastSlot; ++s) {
    float* o = Obj(s);
    const bool shot = s % 2 == 0;
    o[kObjKind] = shot ? kObjShot : static_cast<float>(kObjPickupFirst + s % 6);
    o[kObjX] = shot ? static_cast<float>(s * 7) : static_cast<float>(s % 12);
    o[kObjY] = shot ? 300.0f : static_cast<float>(s % 9);
    o[kObjDx] = 0;
    o[kObjDy] = shot ? -1.0f : 0.0f;
    o[kObjLife] = 240;
    o[kObjScreenX] = static_cast<float>(s * 7);
    o[kObjScreenY] = 100;
  }
  for (int p = 0; p < kParticleRing; ++p) {
    bb_vorn_ThrowParticle(static_cast<float>(p * 3), 300, 1 + p % 4, 1 + p % 9,
                          static_cast<float>(p), 1);
  }
}

void BM_CastleUpdateFullWave(benchmark::State& state) {
  headless::Driver& game = Game();
  FillArena();
  game.Update();  // the arena's camera and the enemies' places settle
  castle_entry::Snapshot snapshot;
  snapshot.Take();
  int enemies = 0;
  for (int s = 0; s <= kLastSlot; ++s) enemies += Obj(s)[kObjKind] > 0 && Obj(s)[kObjKind] < 50;
  for (auto _ : state) {
    state.PauseTiming();
    snapshot.Restore();
    state.ResumeTiming();
    game.Update();
  }
  state.counters["enemies"] = enemies;
  state.counters["entries"] = bb_vorn_Bufferup;
}
BENCHMARK(BM_CastleUpdateFullWave)->Unit(benchmark::kMicrosecond);

// The count-down, the first fight step and starting the fight's tune, which
// this host opens at once: reading its file and decoding its start. The real
// host opens it on its feeder thread instead (music_start_bench).
void BM_CastleEntryUpdate(benchmark::State& state) {
  headless::Driver& game = Game();
  const castle_entry::Door door;
  for (auto _ : state) {
    state.PauseTiming();
    door.Ready();
    state.ResumeTiming();
    game.Update();
  }
  state.counters["entered"] = Plr(kPlrPlace);
}
BENCHMARK(BM_CastleEntryUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
