// The effects as the player hears them against the music: each at the
// volume the game plays it at, measured on the shipped files, in the order
// their roles ask for; and the oscillators that make them free of the
// fold-back buzz a naive pulse or saw has.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "loudness.h"
#include "pcm.h"
#include "synth.h"

namespace {

const std::string kData = BRONDEL_DATA_DIR;

Samples FirstChannel(const sys::Pcm& pcm) {
  Samples s;
  for (size_t i = 0; i + 1 < pcm.data.size(); i += 2 * static_cast<size_t>(pcm.channels))
    s.push_back(static_cast<int16_t>(pcm.data[i] | (pcm.data[i + 1] << 8)) / 32768.0f);
  return s;
}

// Setting 7 of 10 for both, as a new player starts: the music plays at
// 7 * 0.0999 and an effect at 7 * 0.1 times its volume, capped at 0.99.
constexpr double kMusicGain = 0.6993;
constexpr double kEffectGain = 0.7 * 0.99;

double TuneLevel(const char* name) {
  const auto pcm = sys::ReadOgg(kData + "/511/sfx/" + name + ".ogg");
  if (!pcm) return 0.0;
  return loudness::Typical(FirstChannel(*pcm), pcm->rate) + 20.0 * std::log10(kMusicGain);
}

struct Heard {
  const char* path;
  const char* role;
  double volume;  // as the game plays it
};

// Quietest role first; the loudness must climb along the list.
constexpr Heard kByRole[] = {
    {"common/098.wav", "menu move", 1.0},      {"common/099.wav", "menu choice", 1.0},
    {"511/sfx/004.wav", "bullet hit", 1.0},    {"511/sfx/003.wav", "shot", 0.3},
    {"511/sfx/007.wav", "pickup", 1.0},        {"511/sfx/005.wav", "enemy down", 1.0},
    {"511/sfx/008.wav", "extra life", 1.0},    {"511/sfx/006.wav", "hero hurt", 1.0},
};

double EffectLevel(const Heard& e) {
  const auto pcm = sys::ReadWav(kData + "/" + e.path);
  if (!pcm) return 0.0;
  return loudness::Peak(FirstChannel(*pcm), pcm->rate) + 20.0 * std::log10(kEffectGain * e.volume);
}

TEST(SoundBalance, EffectsClimbByRoleAndTheShotClearsTheFightTune) {
  const double fight = TuneLevel("Intense"), walk = TuneLevel("Homeward");
  std::printf("tunes at music setting 7: Intense %.1f dB, Homeward %.1f dB\n", fight, walk);
  // Neither tune may drown the other's effects when they swap.
  EXPECT_NEAR(fight, walk, 1.5);
  double previous = -1e9;
  for (const Heard& e : kByRole) {
    const double level = EffectLevel(e);
    std::printf("%-12s %5.1f dB, %+5.1f against the fight tune\n", e.role, level, level - fight);
    EXPECT_GT(level, previous + 0.5) << e.role << " is not above the role before it";
    previous = level;
  }
  // Fired dozens of times a fight at 0.3, the shot must still be heard over the tune...
  EXPECT_GT(EffectLevel(kByRole[3]), fight);
  // ...and a menu move stays under the music.
  EXPECT_LT(EffectLevel(kByRole[0]), walk - 3.0);
}

// The energy of `s` in each whole-number bin of frequency, under a Hann window.
struct Bin {
  double hz, energy;
};
std::vector<Bin> Spectrum(const Samples& s, int rate) {
  const size_t n = s.size();
  std::vector<double> windowed(n);
  for (size_t i = 0; i < n; ++i) windowed[i] = s[i] * (0.5 - 0.5 * std::cos(2 * M_PI * i / n));
  std::vector<Bin> bins;
  for (size_t k = 1; k < n / 2; ++k) {
    double re = 0.0, im = 0.0;
    for (size_t i = 0; i < n; ++i) {
      const double a = 2 * M_PI * static_cast<double>((k * i) % n) / n;
      re += windowed[i] * std::cos(a);
      im -= windowed[i] * std::sin(a);
    }
    bins.push_back({static_cast<double>(k) * rate / n, re * re + im * im});
  }
  return bins;
}

// In dB, the energy of a steady tone of `hz` (a whole number of cycles
// long) that lies away from its own partials: what folded back from above
// half the sample rate.
double FoldBackDb(const Samples& s, int rate, double hz) {
  const double binHz = static_cast<double>(rate) / s.size();
  double partials = 0.0, other = 0.0;
  for (const Bin& b : Spectrum(s, rate)) {
    if (b.hz < hz / 2) continue;  // the offset a pulse carries
    const double nearest = std::round(b.hz / hz) * hz;
    (std::abs(b.hz - nearest) <= 2 * binHz ? partials : other) += b.energy;
  }
  return 10.0 * std::log10(other / (partials + other));
}

TEST(Oscillators, KeepWhatFoldsBackFarUnderTheTone) {
  // The shot's first note at the effects' rate: its 8th partial already
  // lies above half the rate and would fold back.
  constexpr int kRate = 22050;
  constexpr double kHz = 1500.0;
  const struct {
    const char* name;
    float (*wave)(synth::Cycle);
    double mostDb;  // a naive wave leaves -12 dB (pulse, saw) or -35 dB (triangle)
  } waves[] = {
      {"pulse", [](synth::Cycle c) { return synth::Pulse(c, 0.3f); }, -20.0},
      {"saw", synth::Saw, -20.0},
      {"triangle", synth::Triangle, -45.0},
  };
  for (const auto& w : waves) {
    synth::Phase phase;
    Samples s(static_cast<size_t>(kRate / 5));
    for (float& v : s) v = w.wave(phase.Step(static_cast<float>(kHz), kRate));
    const double db = FoldBackDb(s, kRate, kHz);
    std::printf("%-8s folds back %.1f dB\n", w.name, db);
    EXPECT_LT(db, w.mostDb) << w.name;
  }
}

// The shot's first 120 ms, its zap and its puff, hold almost nothing above
// 8 kHz: no buzz of folded-back partials, no hiss.
TEST(SoundBalance, TheShotStartsWithoutABuzz) {
  const auto pcm = sys::ReadWav(kData + "/511/sfx/003.wav");
  ASSERT_TRUE(pcm.has_value());
  Samples start = FirstChannel(*pcm);
  start.resize(static_cast<size_t>(pcm->rate * 12 / 100));
  double high = 0.0, all = 0.0;
  for (const Bin& b : Spectrum(start, pcm->rate)) {
    all += b.energy;
    if (b.hz >= 8000.0) high += b.energy;
  }
  std::printf("shot's first 120 ms: %.3f%% of its energy above 8 kHz\n", 100.0 * high / all);
  // An unfiltered, naive pulse put 2.8% there.
  EXPECT_LT(high / all, 0.002);
}

}  // namespace
