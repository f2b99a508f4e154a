#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

float Sine(double phase) { return std::sin(kTwoPi * static_cast<float>(phase)); }

namespace {

double Wrapped(double phase) { return phase - std::floor(phase); }

// A jump rounded off over one sample either side of it (a polynomial
// band-limited step): what to add to a naive wave at `t` for each unit
// that the wave jumps up at phase 0.
double JumpCorrection(double t, double dt) {
  if (t < dt) {
    const double x = t / dt;
    return -(1.0 - x) * (1.0 - x) * 0.5;
  }
  if (t > 1.0 - dt) {
    const double x = (t - 1.0) / dt;
    return (1.0 + x) * (1.0 + x) * 0.5;
  }
  return 0.0;
}

// The same for a bend, per unit of slope change (in wave units per cycle).
double BendCorrection(double t, double dt) {
  const double x = (t < 0.5 ? t : t - 1.0) / dt;
  if (std::abs(x) >= 1.0) return 0.0;
  const double rest = 1.0 - std::abs(x);
  return dt * rest * rest * rest / 6.0;
}

// Past half a cycle per sample the rounding would overlap itself.
double SafeStep(double step) { return std::clamp(std::abs(step), 1e-9, 0.5); }

}  // namespace

float Triangle(Cycle c) {
  const double t = Wrapped(c.phase), dt = SafeStep(c.step);
  const double naive = t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t;
  // The slope turns from -4 to +4 at the foot and back at the peak.
  return static_cast<float>(naive + 8.0 * BendCorrection(t, dt) - 8.0 * BendCorrection(Wrapped(t - 0.5), dt));
}

float Saw(Cycle c) {
  const double t = Wrapped(c.phase), dt = SafeStep(c.step);
  // The ramp falls by 2 as each cycle starts.
  return static_cast<float>(2.0 * t - 1.0 - 2.0 * JumpCorrection(t, dt));
}

float Pulse(Cycle c, float duty) {
  const double t = Wrapped(c.phase), dt = SafeStep(c.step);
  const double naive = t < duty ? 1.0 : -1.0;
  // Up by 2 as each cycle starts, down by 2 at the duty point.
  return static_cast<float>(naive + 2.0 * JumpCorrection(t, dt) - 2.0 * JumpCorrection(Wrapped(t - duty), dt));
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

Samples Decimate(const Samples& s, int factor) {
  // A Blackman-windowed sinc, sixteen kept samples either side, passing up
  // to 90% of the kept half-rate.
  constexpr int kReach = 16;
  constexpr double kPass = 0.9;
  const int half = kReach * factor;
  std::vector<double> taps(static_cast<size_t>(2 * half + 1));
  double sum = 0.0;
  for (int i = -half; i <= half; ++i) {
    const double x = kPass * i / factor;
    const double sinc = i == 0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
    const double w = 0.42 + 0.5 * std::cos(std::numbers::pi * i / half) + 0.08 * std::cos(2 * std::numbers::pi * i / half);
    taps[static_cast<size_t>(i + half)] = sinc * w;
    sum += sinc * w;
  }
  Samples out(s.size() / static_cast<size_t>(factor));
  for (size_t o = 0; o < out.size(); ++o) {
    const int64_t centre = static_cast<int64_t>(o) * factor;
    double v = 0.0;
    for (int i = -half; i <= half; ++i) {
      const int64_t at = centre + i;
      if (at >= 0 && at < static_cast<int64_t>(s.size())) v += s[static_cast<size_t>(at)] * taps[static_cast<size_t>(i + half)];
    }
    out[o] = static_cast<float>(v / sum);
  }
  return out;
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
