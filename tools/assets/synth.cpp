#include "synth.h"

#include <algorithm>
#include <cmath>

namespace synth {

float Sine(double phase) { return std::sin(kTwoPi * static_cast<float>(phase)); }

float Triangle(double phase) {
  const float p = static_cast<float>(phase - std::floor(phase));
  return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
}

float Saw(double phase) { return 2.0f * static_cast<float>(phase - std::floor(phase)) - 1.0f; }

float Pulse(double phase, float duty) {
  return static_cast<float>(phase - std::floor(phase)) < duty ? 1.0f : -1.0f;
}

float MidiToHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

int SampleCount(float seconds, int rate) { return static_cast<int>(std::lround(seconds * rate)); }

float LowPass::Process(float x, float cutoffHz, int rate) {
  const float a = 1.0f - std::exp(-kTwoPi * cutoffHz / rate);
  z_ += a * (x - z_);
  return z_;
}

float HighPass::Process(float x, float cutoffHz, int rate) { return x - low_.Process(x, cutoffHz, rate); }

float Envelope(float t, float attack, float decay, float sustain, float hold, float release) {
  if (t < 0.0f) return 0.0f;
  auto held = [&](float u) {
    if (u < attack) return u / attack;
    return sustain + (1.0f - sustain) * std::exp(-(u - attack) / decay);
  };
  if (t < hold) return held(t);
  return held(hold) * std::exp(-(t - hold) / release);
}

float Fall(float t, float tau) { return std::exp(-t / tau); }

float Glide(float t, float f0, float f1, float seconds) {
  return f0 * std::pow(f1 / f0, std::min(t / seconds, 1.0f));
}

void Normalise(Samples& s, float peak) {
  float loudest = 0.0f;
  for (float v : s) loudest = std::max(loudest, std::abs(v));
  if (loudest <= 0.0f) return;
  for (float& v : s) v *= peak / loudest;
}

void FadeEnds(Samples& s, int rate, float inSeconds, float outSeconds) {
  const int half = static_cast<int>(s.size()) / 2;
  const int in = std::min(half, SampleCount(inSeconds, rate));
  const int out = std::min(half, SampleCount(outSeconds, rate));
  const auto ramp = [](int i, int n) { return 0.5f - 0.5f * std::cos(kTwoPi * 0.5f * static_cast<float>(i) / n); };
  std::vector<float> gain(s.size(), 1.0f);
  for (int i = 0; i < in; ++i) gain[i] = ramp(i, in);
  for (int i = 0; i < out; ++i) gain[s.size() - 1 - i] = ramp(i, out);
  // Fading a sound that was centred moves its average; taking back the
  // difference in the shape of the fades keeps it centred and silent at the ends.
  double sum = 0.0, weight = 0.0;
  for (size_t i = 0; i < s.size(); ++i) {
    s[i] *= gain[i];
    sum += s[i];
    weight += gain[i];
  }
  const float offset = weight > 0.0 ? static_cast<float>(sum / weight) : 0.0f;
  for (size_t i = 0; i < s.size(); ++i) s[i] -= offset * gain[i];
}

namespace {

// Below the lowest note any of our sounds plays.
constexpr float kRumbleHz = 20.0f;

void SubtractMean(Samples& s) {
  double sum = 0.0;
  for (float v : s) sum += v;
  const float mean = static_cast<float>(sum / static_cast<double>(std::max<size_t>(s.size(), 1)));
  for (float& v : s) v -= mean;
}

}  // namespace

void RemoveDc(Samples& s, int rate) {
  HighPass rumble;
  for (float& v : s) v = rumble.Process(v, kRumbleHz, rate);
  SubtractMean(s);
}

void RemoveLoopDc(Samples& s, int rate) {
  // A first lap round the loop settles the filter, so the second one, which
  // is kept, runs on from the loop's own end and the seam stays smooth.
  HighPass rumble;
  for (float v : s) rumble.Process(v, kRumbleHz, rate);
  for (float& v : s) v = rumble.Process(v, kRumbleHz, rate);
  SubtractMean(s);
}

void MixWrapped(Samples& dst, const Samples& src, int64_t offset, float gain) {
  const int64_t n = static_cast<int64_t>(dst.size());
  int64_t at = ((offset % n) + n) % n;
  for (float v : src) {
    dst[at] += v * gain;
    if (++at == n) at = 0;
  }
}

}  // namespace synth
