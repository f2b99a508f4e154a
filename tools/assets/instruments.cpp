/*
 * Builds the instrument voices. Each factory captures the sample rate and returns a Voice that
 * renders one note from pitch, hold time and velocity. Each note makes its own oscillator phases
 * and filters, so notes share no state. Play then calls the note's per-sample lambda in order of
 * time, which the stateful Phase and filter objects need. The drums ignore pitch and hold and
 * always render a fixed length.
 */
#include "instruments.h"

#include <algorithm>
#include <cmath>

namespace instrument {

namespace {

using namespace synth;

// Renders `voice(t)` over the hold plus release, fading the very end so a
// tail cut short never clicks.
template <typename F>
Samples Play(int rate, float seconds, F&& voice) {
  // 10 ms; at a rate of 48000 this is about 480 samples.
  constexpr float kTailFade = 0.01f;
  Samples s(SampleCount(seconds, rate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = voice(static_cast<float>(i) / rate);
  // The min keeps a note shorter than the fade from reading outside the buffer.
  const size_t fade = std::min(s.size(), static_cast<size_t>(SampleCount(kTailFade, rate)));
  // The gain runs from 0 on the very last sample up to nearly 1 at the start of the fade, so every
  // note ends on silence.
  for (size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / fade;
  return s;
}

float Vibrato(float t, float depth, float delay) {
  // Wobbles the pitch 5.2 times a second by ±depth. The clamp fades the wobble in over 0.25 s,
  // starting at `delay`: for the flute, ±0.5% begins at 0.18 s and is full by 0.43 s.
  return 1.0f + depth * std::sin(kTwoPi * 5.2f * t) * std::clamp((t - delay) * 4.0f, 0.0f, 1.0f);
}

}  // namespace

Voice Flute(int rate) {
  return [rate](float hz, float hold, float velocity) {
    Phase phase;
    constexpr float kRelease = 0.15f;
    // Rendering five release times past the hold gives the release room to die away; a 0.5 s note
    // renders 1.25 s.
    return Play(rate, hold + kRelease * 5, [&](float t) {
      const Cycle p = phase.Step(hz * Vibrato(t, 0.005f, 0.18f), rate);
      const float tone = 0.7f * Triangle(p) + 0.3f * Sine(2.0 * p.phase);
      return tone * velocity * Envelope(t, 0.03f, 0.3f, 0.75f, hold * 0.92f, kRelease);
    });
  };
}

Voice SquareLead(int rate) {
  return [rate](float hz, float hold, float velocity) {
    Phase a, b;
    LowPass tone;
    constexpr float kRelease = 0.06f;
    return Play(rate, hold + kRelease * 5, [&](float t) {
      const float f = hz * Vibrato(t, 0.006f, 0.12f);
      // The second oscillator runs 0.3% sharp and at a different pulse width, so the two beat
      // slowly against each other.
      const float raw = 0.6f * Pulse(a.Step(f, rate), 0.25f) + 0.4f * Pulse(b.Step(f * 1.003f, rate), 0.5f);
      return tone.Process(raw, 4200.0f, rate) * velocity * Envelope(t, 0.005f, 0.15f, 0.65f, hold * 0.9f, kRelease);
    });
  };
}

Voice Pad(int rate) {
  return [rate](float hz, float hold, float velocity) {
    Phase a, b;
    LowPass warm;
    constexpr float kRelease = 0.35f;
    return Play(rate, hold + kRelease * 5, [&](float t) {
      // Two saws are detuned 0.3% either side of the pitch for width, then darkened by a 900 Hz
      // low-pass.
      const float raw = Saw(a.Step(hz * 0.997f, rate)) + Saw(b.Step(hz * 1.003f, rate));
      return warm.Process(raw, 900.0f, rate) * velocity * Envelope(t, 0.25f, 1.0f, 0.8f, hold, kRelease);
    });
  };
}

Voice Pluck(int rate) {
  return [rate](float hz, float hold, float velocity) {
    Phase phase;
    LowPass tone;
    // The length ignores any release: the sound is shaped only by Fall, and the filter's cutoff
    // moves from 600 Hz up with Fall times 4000.
    return Play(rate, hold + 0.3f, [&](float t) {
      const float raw = Pulse(phase.Step(hz, rate), 0.3f);
      // The 2 ms ramp at the start stops the first sample from jumping out of silence; the drums
      // do the same with 1 ms and 0.5 ms.
      return tone.Process(raw, 600.0f + 4000.0f * Fall(t, 0.05f), rate) * velocity * Fall(t, 0.09f) *
             std::min(1.0f, t / 0.002f);
    });
  };
}

Voice Bass(int rate) {
  return [rate](float hz, float hold, float velocity) {
    Phase phase;
    LowPass tone;
    constexpr float kRelease = 0.05f;
    return Play(rate, hold + kRelease * 5, [&](float t) {
      const Cycle p = phase.Step(hz, rate);
      const float raw = 0.7f * Triangle(p) + 0.3f * Saw(p);
      return tone.Process(raw, 700.0f, rate) * velocity * Envelope(t, 0.008f, 0.2f, 0.7f, hold * 0.9f, kRelease);
    });
  };
}

Voice Kick(int rate) {
  // Pitch and hold are unnamed because a drum hit always has the same length and sweep.
  return [rate](float, float, float velocity) {
    Phase phase;
    return Play(rate, 0.3f, [&](float t) {
      // The pitch glides from 130 Hz down to 42 Hz, which gives the kick its thump.
      return Sine(phase.Step(Glide(t, 130.0f, 42.0f, 0.12f), rate)) * Fall(t, 0.12f) * velocity *
             std::min(1.0f, t / 0.001f);
    });
  };
}

Voice Snare(int rate) {
  return [rate](float, float, float velocity) {
    WhiteNoise noise(77);
    HighPass crisp;
    Phase body;
    return Play(rate, 0.22f, [&](float t) {
      const float rattle = crisp.Process(noise.Next(), 1500.0f, rate) * Fall(t, 0.06f);
      const float tone = Sine(body.Step(Glide(t, 220.0f, 160.0f, 0.05f), rate)) * Fall(t, 0.04f) * 0.6f;
      return (rattle + tone) * velocity * std::min(1.0f, t / 0.001f);
    });
  };
}

Voice HiHat(int rate) {
  return [rate](float, float, float velocity) {
    WhiteNoise noise(99);
    HighPass thin;
    // The top octave only hisses on small speakers.
    LowPass soft;
    return Play(rate, 0.06f, [&](float t) {
      // The noise is limited to the band between a 7 kHz high-pass and an 11 kHz low-pass, and
      // Fall cuts it short.
      return soft.Process(thin.Process(noise.Next(), 7000.0f, rate), 11000.0f, rate) * Fall(t, 0.015f) * velocity * std::min(1.0f, t / 0.0005f);
    });
  };
}

}  // namespace instrument
