/*
 * Measures loudness by passing samples through two chained filter sections, a high shelf and then
 * a high-pass, and averaging the squared result over sliding windows. Each window's mean is
 * reported in dB with a -0.691 offset. Peak and Typical both reduce the list that Windows returns:
 * Peak takes the loudest window, and Typical takes the median of the windows at or above -70 dB.
 * ScaleTo applies the gain implied by the measured-to-target difference and throws if any scaled
 * sample exceeds 0.98 in magnitude. Each EarWeighted call builds fresh filters, so no state
 * carries between measurements.
 */
#include "loudness.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace loudness {

namespace {

// A two-pole filter section.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

  // The filter uses the last two inputs and outputs, so the state must start at zero and samples
  // must pass through in order.
  double Process(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// Dividing every coefficient by a0 lets Process treat the leading output coefficient as 1.
Biquad Normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
  return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

// The meters' ear weighting, worked out for any sample rate: a high shelf of
// about +4 dB from 1.7 kHz up, then a high-pass at 38 Hz.
std::vector<double> EarWeighted(const Samples& s, int rate) {
  constexpr double kPi = 3.14159265358979323846;
  const double shelfW = 2 * kPi * 1681.974450955533 / rate;
  // In the shelf formula's form, 10^(dB/40) is the square root of the amplitude gain: about 1.26
  // for the roughly +4 dB shelf.
  const double a = std::pow(10.0, 3.99984385397 / 40.0);
  const double shelfAlpha = std::sin(shelfW) / (2 * 0.7071752369554193);
  const double c = std::cos(shelfW), root = 2 * std::sqrt(a) * shelfAlpha;
  Biquad shelf = Normalised(a * ((a + 1) + (a - 1) * c + root), -2 * a * ((a - 1) + (a + 1) * c),
                            a * ((a + 1) + (a - 1) * c - root), (a + 1) - (a - 1) * c + root,
                            2 * ((a - 1) - (a + 1) * c), (a + 1) - (a - 1) * c - root);
  const double lowW = 2 * kPi * 38.13547087613982 / rate;
  const double lowAlpha = std::sin(lowW) / (2 * 0.5003270373253953);
  const double lc = std::cos(lowW);
  Biquad low = Normalised((1 + lc) / 2, -(1 + lc), (1 + lc) / 2, 1 + lowAlpha, -2 * lc, 1 - lowAlpha);
  std::vector<double> out(s.size());
  for (size_t i = 0; i < s.size(); ++i) out[i] = low.Process(shelf.Process(s[i]));
  return out;
}

constexpr double kSilent = -70.0;

}  // namespace

std::vector<double> Windows(const Samples& s, int rate, float windowSeconds, float stepSeconds) {
  const std::vector<double> w = EarWeighted(s, rate);
  const size_t window = static_cast<size_t>(std::lround(windowSeconds * rate));
  // The step is forced to at least one sample, or the loop below would never advance. For example,
  // at 48000 Hz a step of 0.01 s is 480 samples and a window of 0.1 s is 4800.
  const size_t step = std::max<size_t>(1, static_cast<size_t>(std::lround(stepSeconds * rate)));
  // A sound shorter than a window is heard over the window all the same.
  std::vector<double> squares(std::max(w.size(), window), 0.0);
  for (size_t i = 0; i < w.size(); ++i) squares[i] = w[i] * w[i];
  std::vector<double> out;
  double sum = 0.0;
  // The first window is summed once; after that, each step adds the squares entering the window
  // and subtracts the squares leaving it.
  for (size_t i = 0; i < window; ++i) sum += squares[i];
  for (size_t start = 0;; start += step) {
    // The 1e-12 floor keeps log10 away from zero, so a silent window reads -0.691 - 120 = -120.691
    // dB.
    out.push_back(-0.691 + 10.0 * std::log10(std::max(sum / window, 1e-12)));
    // The loop stops before the next window would run past the padded buffer. A sound exactly one
    // window long therefore yields a single value.
    if (start + step + window > squares.size()) break;
    for (size_t i = start; i < start + step; ++i) sum += squares[i + window] - squares[i];
  }
  return out;
}

double Peak(const Samples& s, int rate) {
  const std::vector<double> w = Windows(s, rate);
  return *std::max_element(w.begin(), w.end());
}

double Typical(const Samples& s, int rate) {
  std::vector<double> w = Windows(s, rate);
  // Windows below -70 dB are dropped so that silence between notes does not pull the median down;
  // if every window is dropped, the result is -70.
  std::erase_if(w, [](double v) { return v < kSilent; });
  if (w.empty()) return kSilent;
  // nth_element only orders the list enough to place its middle element. With an even count, this
  // takes the upper of the two middle values.
  std::nth_element(w.begin(), w.begin() + w.size() / 2, w.end());
  return w[w.size() / 2];
}

void ScaleTo(Samples& s, double measured, double target) {
  constexpr float kMostPeak = 0.98f;
  // This converts the dB difference to an amplitude ratio. For example, going from -16 to -22
  // gives 10^(-6/20), about 0.501.
  const float gain = static_cast<float>(std::pow(10.0, (target - measured) / 20.0));
  float peak = 0.0f;
  for (float& v : s) {
    v *= gain;
    peak = std::max(peak, std::abs(v));
  }
  // When this throws, `s` has already been scaled.
  if (peak > kMostPeak)
    throw std::runtime_error("a sound set to " + std::to_string(target) + " dB peaks at " + std::to_string(peak));
}

}  // namespace loudness
