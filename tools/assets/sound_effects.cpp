#include "sound_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "loudness.h"

namespace {

using namespace synth;

// The voices run four times faster than the files keep, so the high notes'
// partials are filtered out, not folded back, when the sound is brought down.
constexpr int kOversample = 4;
constexpr int kRate = kEffectRate * kOversample;

// How loud an effect is heard against the tune under it, in dB of loudness
// at the volume the game plays it at. Menu sounds answer a key and stay
// under everything; a bullet's hit and the shot, heard dozens of times a
// fight, sit at the music and just over it; rewards rise above it, stings
// play where the music has stopped, and a hit taken is the loudest of all.
struct Role {
  float aboveMusic;
  float playedVolume = 1.0f;
};
constexpr Role kMenuMove{-6.0f};
constexpr Role kMenuChoice{-3.0f};
constexpr Role kBulletHit{0.0f};
// The game plays every shot at 0.3 of the effect volume.
constexpr Role kShotFired{2.0f, 0.3f};
constexpr Role kPickedUp{3.0f};
constexpr Role kJingle{4.0f};
constexpr Role kEnemyDown{5.0f};
constexpr Role kGateOpens{5.0f};
constexpr Role kSting{5.0f};
constexpr Role kExtraLife{6.0f};
constexpr Role kHeroHurt{7.0f};

SoundEffect Set(int id, Samples s, Role role) {
  const double target = loudness::kMusicLevel + role.aboveMusic - 20.0 * std::log10(role.playedVolume);
  loudness::ScaleTo(s, loudness::Peak(s, kEffectRate), target);
  return {id, std::move(s)};
}
// Long enough that no sound starts on a step, short enough to keep its snap.
constexpr float kFadeIn = 0.005f;
// A ringing tail is let down gently, over at most a quarter of the sound.
constexpr float kFadeOut = 0.03f;

// Runs `voice(t)` for `seconds` and finishes the sound's ends; its level is
// set later, by its role.
Samples Render(float seconds, const std::function<float(float)>& voice) {
  Samples fast(SampleCount(seconds, kRate));
  for (size_t i = 0; i < fast.size(); ++i) fast[i] = voice(static_cast<float>(i) / kRate);
  Samples s = Decimate(fast, kOversample);
  RemoveDc(s, kEffectRate);
  FadeEnds(s, kEffectRate, kFadeIn, std::min(kFadeOut, seconds / 4));
  return s;
}

// A run of short notes, each a square-ish chime that rings under the next.
Samples Arpeggio(std::initializer_list<float> midiNotes, float step, float ring, float duty, float tail) {
  const std::vector<float> notes(midiNotes);
  const float seconds = step * notes.size() + tail;
  std::vector<Phase> phases(notes.size());
  return Render(seconds, [&](float t) {
    float v = 0.0f;
    for (size_t n = 0; n < notes.size(); ++n) {
      const float u = t - step * n;
      if (u < 0.0f) continue;
      const float hz = MidiToHz(notes[n]);
      const Cycle p = phases[n].Step(hz, kRate);
      v += (0.6f * Pulse(p, duty) + 0.4f * Triangle(p)) * Envelope(u, 0.004f, ring, 0.0f, 10.0f, 0.1f);
    }
    return v;
  });
}

// A struck bell: inharmonic partials falling at their own rates.
float Bell(float t, float hz) {
  if (t < 0.0f) return 0.0f;
  constexpr float kRatios[] = {1.0f, 2.0f, 2.76f, 5.4f};
  constexpr float kLevels[] = {1.0f, 0.5f, 0.35f, 0.15f};
  float v = 0.0f;
  for (int k = 0; k < 4; ++k) v += kLevels[k] * std::sin(kTwoPi * hz * kRatios[k] * t) * Fall(t, 0.9f / (k + 1));
  return v * std::min(1.0f, t / 0.002f);
}

Samples CastleGate() {
  WhiteNoise noise(2);
  LowPass rumble;
  Phase boom;
  return Render(0.7f, [&](float t) {
    const float thud = Sine(boom.Step(Glide(t, 110.0f, 38.0f, 0.35f), kRate)) * Fall(t, 0.22f);
    const float whoosh = rumble.Process(noise.Next(), Glide(t, 2500.0f, 200.0f, 0.6f), kRate) * Fall(t, 0.25f);
    const float clang = (std::sin(kTwoPi * 190.0f * t) + 0.6f * std::sin(kTwoPi * 301.0f * t) +
                         0.4f * std::sin(kTwoPi * 467.0f * t)) * Fall(t, 0.15f) * 0.25f;
    return thud + 0.8f * whoosh + clang;
  });
}

// A falling zap: a band-limited pulse whose brightness follows its pitch
// (partials up to a few times the note, none of the hiss above), an octave
// below it for body, and a short dull puff of air as it leaves.
Samples Shot() {
  Phase zap, body;
  LowPass round, rounder, puff;
  WhiteNoise noise(3);
  // Long enough for the zap to die away rather than be cut.
  return Render(0.24f, [&](float t) {
    const float hz = Glide(t, 1500.0f, 380.0f, 0.12f);
    const float bright = hz * 4.0f;
    const float tone = rounder.Process(round.Process(Pulse(zap.Step(hz, kRate), 0.3f), bright, kRate), bright, kRate);
    const float under = Sine(body.Step(hz * 0.5f, kRate));
    const float air = puff.Process(noise.Next(), 2500.0f, kRate) * Fall(t, 0.012f);
    return (tone + 0.35f * under) * Fall(t, 0.09f) + 0.3f * air;
  });
}

Samples Hit() {
  WhiteNoise noise(4);
  LowPass body;
  Phase knock;
  return Render(0.12f, [&](float t) {
    const float crack = body.Process(noise.Next(), 3000.0f, kRate) * Fall(t, 0.02f);
    const float thump = Sine(knock.Step(Glide(t, 240.0f, 90.0f, 0.06f), kRate)) * Fall(t, 0.04f);
    return crack + thump;
  });
}

Samples EnemyDies() {
  WhiteNoise noise(5);
  LowPass crunch;
  Phase pop;
  return Render(0.38f, [&](float t) {
    const float burst = crunch.Process(noise.Next(), Glide(t, 5000.0f, 300.0f, 0.3f), kRate) * Fall(t, 0.1f);
    const float drop = Pulse(pop.Step(Glide(t, 700.0f, 70.0f, 0.25f), kRate), 0.5f) * Fall(t, 0.08f) * 0.5f;
    return burst + drop;
  });
}

Samples HeroHurt() {
  Phase voice;
  WhiteNoise noise(6);
  LowPass grit;
  return Render(0.32f, [&](float t) {
    const float wobble = 1.0f + 0.06f * std::sin(kTwoPi * 28.0f * t);
    const float hz = Glide(t, 330.0f, 120.0f, 0.28f) * wobble;
    const float growl = grit.Process(Saw(voice.Step(hz, kRate)), 1800.0f, kRate);
    return growl * Envelope(t, 0.005f, 0.12f, 0.3f, 0.2f, 0.05f) + noise.Next() * Fall(t, 0.03f) * 0.8f;
  });
}

Samples Pickup() { return Arpeggio({83.0f, 88.0f}, 0.055f, 0.08f, 0.25f, 0.12f); }

Samples ExtraLife() { return Arpeggio({72.0f, 76.0f, 79.0f, 84.0f, 88.0f}, 0.07f, 0.1f, 0.125f, 0.25f); }

// Brassy notes: sawtooth softened by a filter that opens with the attack.
Samples Fanfare(std::initializer_list<std::pair<float, float>> notes, float tail) {
  const std::vector<std::pair<float, float>> line(notes);
  float total = 0.0f;
  for (const auto& [midi, len] : line) total += len;
  std::vector<Phase> phases(line.size() * 2);
  std::vector<LowPass> tone(line.size());
  return Render(total + tail, [&](float t) {
    float v = 0.0f, start = 0.0f;
    for (size_t n = 0; n < line.size(); ++n) {
      const auto [midi, len] = line[n];
      const float u = t - start;
      start += len;
      if (u < 0.0f) continue;
      const bool last = n + 1 == line.size();
      const float hold = last ? len + tail * 0.5f : len * 0.85f;
      const float hz = MidiToHz(midi) * (1.0f + 0.004f * std::sin(kTwoPi * 5.5f * u) * std::min(1.0f, u * 4.0f));
      const float raw = Saw(phases[2 * n].Step(hz, kRate)) + Saw(phases[2 * n + 1].Step(hz * 1.004f, kRate));
      const float env = Envelope(u, 0.02f, 0.2f, 0.7f, hold, 0.08f);
      v += tone[n].Process(raw, 600.0f + 3000.0f * env, kRate) * env;
    }
    return v;
  });
}

Samples CastleCleared() {
  return Fanfare({{67, 0.12f}, {67, 0.12f}, {67, 0.12f}, {72, 0.36f}, {71, 0.12f}, {72, 0.12f}, {76, 0.24f}, {79, 0.5f}},
                 0.5f);
}

Samples RunLost() {
  return Fanfare({{67, 0.22f}, {66, 0.22f}, {65, 0.22f}, {64, 0.3f}, {60, 0.2f}, {55, 0.6f}}, 0.4f);
}

// The library's sting: three bell strokes climbing to a shimmering fifth.
Samples Jingle() {
  constexpr float kStep = 0.16f;
  constexpr float kNotes[] = {76.0f, 83.0f, 88.0f, 95.0f};
  return Render(1.7f, [&](float t) {
    float v = 0.0f;
    for (int n = 0; n < 4; ++n) v += Bell(t - kStep * n, MidiToHz(kNotes[n])) * (n == 3 ? 0.6f : 1.0f);
    return v;
  });
}

Samples MenuMove() {
  Phase tick;
  return Render(0.06f, [&](float t) { return Sine(tick.Step(Glide(t, 1500.0f, 1100.0f, 0.04f), kRate)) * Fall(t, 0.015f); });
}

Samples MenuSelect() { return Arpeggio({81.0f, 88.0f}, 0.05f, 0.05f, 0.5f, 0.08f); }

}  // namespace

std::vector<SoundEffect> MakeSoundEffects() {
  return {
      Set(2, CastleGate(), kGateOpens),     Set(3, Shot(), kShotFired),     Set(4, Hit(), kBulletHit),
      Set(5, EnemyDies(), kEnemyDown),      Set(6, HeroHurt(), kHeroHurt),  Set(7, Pickup(), kPickedUp),
      Set(8, ExtraLife(), kExtraLife),      Set(10, CastleCleared(), kSting), Set(11, RunLost(), kSting),
      Set(96, Jingle(), kJingle),           Set(98, MenuMove(), kMenuMove), Set(99, MenuSelect(), kMenuChoice),
  };
}

std::string EffectPath(int id) {
  constexpr int kFirstShared = 70;
  char name[16];
  std::snprintf(name, sizeof name, "%03d.wav", id);
  return (id >= kFirstShared ? std::string("common/") : std::string("511/sfx/")) + name;
}
