// Tunes written as text and rendered into a seamless loop: every note's
// tail that runs past the end continues at the start, so the loop point
// cannot click.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "synth.h"

struct Note {
  double beat;
  double beats;
  float midi;
  float velocity;
};

// Renders one note: pitch in Hz, held seconds, velocity 0..1. The result
// may run longer than the hold (the release).
using Voice = std::function<Samples(float hz, float seconds, float velocity)>;

// A melody line: "a4:2 c#5:1 r:1" is A4 for two units, C#5 for one, then a
// one-unit rest; `unit` is the length of one unit in beats.
std::vector<Note> ParseLine(std::string_view text, double unit, double startBeat = 0.0);
// Drum steps, one character per step: 'x' a full hit, 'o' a soft one, '.' none.
std::vector<Note> ParseSteps(std::string_view steps, double stepBeats, double startBeat);
// One chord symbol per bar ("D A Bm G"); returns the chord's three notes
// in the octave starting at `lowMidi`, a bar long each.
std::vector<Note> ParseChords(std::string_view text, int beatsPerBar, int lowMidi);
// The root of each chord symbol, one per bar.
std::vector<float> ChordRoots(std::string_view text);

class LoopMix {
 public:
  LoopMix(double bpm, int beats, int rate);
  void Add(const std::vector<Note>& notes, const Voice& voice, float gain);
  // The finished loop, its typical loudness at the level every tune and
  // every effect is set against.
  Samples Finish() const;
  int rate() const { return rate_; }

 private:
  double secondsPerBeat_;
  int rate_;
  Samples mix_;
};
