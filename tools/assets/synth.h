// The building blocks of every Brondel sound: oscillators driven by a phase
// in cycles, envelopes, seeded noise and simple filters. All signals are
// float samples in -1..1. The waves with corners are band-limited: each
// jump and bend is rounded over the samples around it, by as much as the
// pitch asks, so no partial above half the sample rate folds back down as a
// buzz (the ear hears a naive pulse's fold-back as grit that no low-pass
// fully takes out).
#pragma once

#include <cstdint>
#include <vector>

#include "noise.h"

using Samples = std::vector<float>;

namespace synth {

constexpr float kTwoPi = 6.28318530718f;

// Where an oscillator is in its cycle (0..1), and how far one sample moves it.
struct Cycle {
  double phase;
  double step;
};

float Sine(double phase);
inline float Sine(Cycle c) { return Sine(c.phase); }
float Triangle(Cycle c);
float Saw(Cycle c);
// High for the first `duty` of each cycle.
float Pulse(Cycle c, float duty);
float MidiToHz(float midi);
int SampleCount(float seconds, int rate);

// An oscillator whose pitch may change every sample without clicks.
class Phase {
 public:
  Cycle Step(float hz, int rate) {
    const Cycle now{phase_, static_cast<double>(hz) / rate};
    phase_ += now.step;
    phase_ -= static_cast<double>(static_cast<int64_t>(phase_));
    return now;
  }

 private:
  double phase_ = 0.0;
};

// White noise in -1..1 from a fixed seed.
class WhiteNoise {
 public:
  explicit WhiteNoise(uint64_t seed) : rng_(seed) {}
  float Next() { return rng_.Unit() * 2.0f - 1.0f; }

 private:
  Rng rng_;
};

// One-pole filters: cheap, smooth and free of ringing.
class LowPass {
 public:
  float Process(float x, float cutoffHz, int rate);

 private:
  float z_ = 0.0f;
};

class HighPass {
 public:
  float Process(float x, float cutoffHz, int rate);

 private:
  LowPass low_;
};

// Level at time t of a note held for `hold` seconds: a linear attack, an
// exponential fall toward `sustain`, and an exponential release after the hold.
float Envelope(float t, float attack, float decay, float sustain, float hold, float release);
// exp(-t / tau): the fall of a struck or plucked sound.
float Fall(float t, float tau);
// A pitch glide from f0 to f1 along an exponential curve over `seconds`.
float Glide(float t, float f0, float f1, float seconds);

// Every `factor`-th sample of a sound rendered `factor` times faster than
// it is kept, after a steep low-pass just under the kept rate's half: what
// a high note's partials would fold back into the audible band is taken out
// before it can.
Samples Decimate(const Samples& s, int factor);
// Raised-cosine fades in and out so a sound never starts or stops on a click.
void FadeEnds(Samples& s, int rate, float inSeconds, float outSeconds);
// Takes out the level a sound sits at and the rumble below hearing, which
// push a speaker's cone off centre and thump when the sound starts.
void RemoveDc(Samples& s, int rate);
// The same for a loop, whose end runs on into its start.
void RemoveLoopDc(Samples& s, int rate);
// Adds `src` into `dst` at `offset`, wrapping round the end of `dst`.
void MixWrapped(Samples& dst, const Samples& src, int64_t offset, float gain);

}  // namespace synth
