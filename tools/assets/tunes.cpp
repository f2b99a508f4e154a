#include "tunes.h"

#include <string>

#include "instruments.h"
#include "score.h"

namespace {

constexpr int kBeatsPerBar = 4;
constexpr double kEighth = 0.5;
constexpr double kSixteenth = 0.25;

// A drum pattern of one bar (sixteen steps) repeated for `bars` bars, with
// `lastBar` in place of every `every`-th bar when given.
std::vector<Note> DrumBars(std::string_view bar, int bars, std::string_view lastBar = "", int every = 0) {
  std::vector<Note> hits;
  for (int b = 0; b < bars; ++b) {
    const bool fill = every > 0 && (b + 1) % every == 0 && !lastBar.empty();
    const std::vector<Note> one = ParseSteps(fill ? lastBar : bar, kSixteenth, b * kBeatsPerBar);
    hits.insert(hits.end(), one.begin(), one.end());
  }
  return hits;
}

// A bass line from a rhythm of (beat, length, semitones above the root)
// repeated on every bar's chord root in the octave from `lowMidi`.
struct BassStep {
  double beat;
  double beats;
  int interval;
};

std::vector<Note> BassLine(std::string_view chords, std::initializer_list<BassStep> rhythm, int lowMidi) {
  std::vector<Note> notes;
  const std::vector<float> roots = ChordRoots(chords);
  for (size_t bar = 0; bar < roots.size(); ++bar) {
    const float root = lowMidi + static_cast<float>((static_cast<int>(roots[bar]) - lowMidi % 12 + 12) % 12);
    for (const BassStep& s : rhythm)
      notes.push_back({bar * kBeatsPerBar + s.beat, s.beats, root + s.interval, s.beat == 0.0 ? 1.0f : 0.8f});
  }
  return notes;
}

// Chord tones climbing and falling in sixteenths, an octave above the pad.
std::vector<Note> Arpeggio(const std::vector<Note>& chordTones) {
  constexpr int kPattern[] = {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 0, 1, 2, 1};
  std::vector<Note> notes;
  for (size_t c = 0; c + 2 < chordTones.size(); c += 3) {
    const float tones[4] = {chordTones[c].midi + 12, chordTones[c + 1].midi + 12, chordTones[c + 2].midi + 12,
                            chordTones[c].midi + 24};
    for (int step = 0; step < 16; ++step)
      notes.push_back({chordTones[c].beat + step * kSixteenth, kSixteenth, tones[kPattern[step]], step % 4 == 0 ? 1.0f : 0.7f});
  }
  return notes;
}

// A section plan: one level per bar. Notes of a bar at level 0 are left
// out, the rest are played that much softer, so a part can sit out an
// intro, come in quietly and build.
std::vector<Note> Shaped(const std::vector<Note>& notes, const std::vector<float>& barLevels) {
  std::vector<Note> kept;
  for (Note n : notes) {
    const size_t bar = static_cast<size_t>(n.beat / kBeatsPerBar);
    const float level = bar < barLevels.size() ? barLevels[bar] : 1.0f;
    if (level <= 0.0f) continue;
    n.velocity *= level;
    kept.push_back(n);
  }
  return kept;
}

std::string Join(std::initializer_list<std::string_view> parts) {
  std::string all;
  for (std::string_view p : parts) (all += p) += ' ';
  return all;
}

}  // namespace

// D major at a walking pace: a singable tune over a calm pad, a bass that
// steps root and fifth, and light drums.
Samples ComposeHomeward() {
  constexpr double kBpm = 96.0;
  constexpr int kBars = 16;
  const std::string chords = "D A Bm G D A G A Bm G D A G A G A";
  const std::string melody = Join({
      "a4:2 d5:2 f#5:3 e5:1", "e5:2 c#5:2 a4:4", "b4:2 d5:2 f#5:3 g5:1", "f#5:2 e5:2 d5:4",
      "a5:3 f#5:1 d5:2 f#5:2", "e5:3 c#5:1 a4:2 c#5:2", "d5:2 b4:2 g4:2 b4:2", "c#5:2 e5:2 a5:4",
      "b5:3 a5:1 f#5:2 d5:2", "g5:3 f#5:1 e5:2 d5:2", "f#5:2 a5:2 d6:3 c#6:1", "c#6:2 b5:2 a5:4",
      "b5:2 g5:2 e5:2 g5:2", "a5:2 e5:2 c#5:2 e5:2", "d5:2 e5:2 f#5:2 g5:2", "e5:6 r:2",
  });
  // A quiet opening of tune and pad, the band joining in, a softer bridge
  // without drums, and a build back into the loop.
  const std::vector<float> tune = {0.45f, 0.5f, 0.55f, 0.6f, 1, 1, 1, 1, 1, 1, 1, 1, 0.6f, 0.6f, 0.8f, 1};
  const std::vector<float> band = {0, 0, 0.4f, 0.5f, 1, 1, 1, 1, 1, 1, 1, 1, 0.35f, 0.35f, 0.7f, 0.9f};
  const std::vector<float> drums = {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0.6f, 0.9f};
  LoopMix mix(kBpm, kBars * kBeatsPerBar, kMusicRate);
  mix.Add(Shaped(ParseLine(melody, kEighth), tune), instrument::Flute(kMusicRate), 0.42f);
  const std::vector<Note> pad = ParseChords(chords, kBeatsPerBar, 57);
  mix.Add(pad, instrument::Pad(kMusicRate), 0.09f);
  mix.Add(Shaped(BassLine(chords, {{0, 1.5, 0}, {1.5, 0.5, 7}, {2, 1, 12}, {3, 1, 7}}, 38), band),
          instrument::Bass(kMusicRate), 0.45f);
  mix.Add(Shaped(DrumBars("x.......x..x....", kBars), drums), instrument::Kick(kMusicRate), 0.5f);
  mix.Add(Shaped(DrumBars("....o.......o...", kBars, "....o.......o.oo", 4), drums), instrument::Snare(kMusicRate), 0.22f);
  mix.Add(Shaped(DrumBars("..o...o...o...o.", kBars), drums), instrument::HiHat(kMusicRate), 0.16f);
  return mix.Finish();
}

// A minor at a run: a square lead over pumping octave bass, sixteenth
// arpeggios and driving drums, with a fill closing every fourth bar.
Samples ComposeIntense() {
  constexpr double kBpm = 150.0;
  const std::string sectionA = "Am F G E Am F Dm E";
  const std::string sectionB = "F G Am Am F G E E";
  const std::string chords = Join({sectionA, sectionB, sectionA});
  const std::string themeA = Join({
      "a5:1 a5:1 e5:1 a5:1 c6:2 b5:1 a5:1", "c6:1 c6:1 a5:1 f5:1 a5:2 g5:1 f5:1",
      "g5:1 g5:1 d5:1 g5:1 b5:2 a5:1 g5:1", "g#5:2 e5:2 b4:2 e5:1 g#5:1",
      "a5:1 a5:1 e5:1 a5:1 c6:2 d6:1 e6:1", "f6:2 e6:1 d6:1 c6:2 a5:2",
      "d6:2 c6:1 b5:1 a5:2 f5:2", "e5:2 g#5:2 b5:2 e6:2",
  });
  const std::string themeB = Join({
      "a5:3 g5:1 f5:2 e5:2", "d5:3 e5:1 g5:2 b5:2", "c6:3 b5:1 a5:2 e5:2", "a5:6 r:2",
      "a5:3 b5:1 c6:2 a5:2", "b5:3 c6:1 d6:2 b5:2", "g#5:2 b5:2 e6:2 d6:2", "b5:2 g#5:2 e5:2 d5:2",
  });
  const int bars = 24;
  // The theme over bass and arpeggios alone, then the drums; the middle
  // section drops to bass and pad and climbs back with a snare roll.
  const std::vector<float> lead = {0.6f, 0.6f, 0.7f, 0.8f, 1, 1, 1, 1, 0.55f, 0.55f, 0.6f, 0.65f,
                                   0.75f, 0.85f, 0.95f, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  const std::vector<float> kick = {0, 0, 0, 0.6f, 1, 1, 1, 1, 0, 0, 0, 0, 0.5f, 0.6f, 0.8f, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  const std::vector<float> kit = {0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0.4f, 0.7f, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  LoopMix mix(kBpm, bars * kBeatsPerBar, kMusicRate);
  mix.Add(Shaped(ParseLine(Join({themeA, themeB, themeA}), kEighth), lead), instrument::SquareLead(kMusicRate), 0.3f);
  const std::vector<Note> pad = ParseChords(chords, kBeatsPerBar, 57);
  mix.Add(pad, instrument::Pad(kMusicRate), 0.06f);
  mix.Add(Shaped(Arpeggio(pad), lead), instrument::Pluck(kMusicRate), 0.07f);
  mix.Add(Shaped(BassLine(chords, {{0, 0.5, 0}, {0.5, 0.5, 12}, {1, 0.5, 0}, {1.5, 0.5, 12},
                                   {2, 0.5, 0}, {2.5, 0.5, 12}, {3, 0.5, 0}, {3.5, 0.5, 12}}, 33), lead),
          instrument::Bass(kMusicRate), 0.42f);
  mix.Add(Shaped(DrumBars("x.....x.x.....x.", bars), kick), instrument::Kick(kMusicRate), 0.55f);
  mix.Add(Shaped(DrumBars("....x.......x...", bars, "....x...x.xxxxxx", 4), kit), instrument::Snare(kMusicRate), 0.3f);
  mix.Add(Shaped(DrumBars("xoxoxoxoxoxoxoxo", bars), kit), instrument::HiHat(kMusicRate), 0.14f);
  return mix.Finish();
}
