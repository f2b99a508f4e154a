/*
 * Turns the text score notation into Note lists and renders them into one fixed-length loop. Note
 * names become MIDI numbers, where C4 is 60 and A4 is 69. Melody, step and chord text are placed
 * in beats. LoopMix renders each note through a Voice and mixes it in at its start sample with
 * synth::MixWrapped. Finish returns a leveled copy, leaving the mix open to further Add calls. A
 * bad octave or length throws from std::stoi or std::stod.
 */
#include "score.h"

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

#include "loudness.h"

namespace {

// "c#5" -> 73; '#' raises and 'b' lowers a semitone.
float NoteNumber(std::string_view name) {
  constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  if (name.empty() || name[0] < 'a' || name[0] > 'g') throw std::runtime_error("bad note " + std::string(name));
  // The table is indexed by letter minus 'a', while its values are semitones above C.
  int n = kSemitones[name[0] - 'a'];
  size_t i = 1;
  if (i < name.size() && name[i] == '#') { ++n; ++i; }
  else if (i < name.size() && name[i] == 'b') { --n; ++i; }
  // Whatever follows the letter and accidental is the octave. For example, "cb4" gives 12 * 5 - 1
  // = 59.
  const int octave = std::stoi(std::string(name.substr(i)));
  return static_cast<float>(12 * (octave + 1) + n);
}

// A chord symbol's root as a pitch class 0..11 and whether it is minor.
std::pair<int, bool> ChordRoot(std::string_view symbol) {
  // The letter is lowercased and given octave 0 so NoteNumber accepts it, and % 12 keeps the pitch
  // class: 'B' gives 23 % 12 = 11. Adding 12 below keeps "Cb" at 11 rather than -1.
  const int pc = static_cast<int>(NoteNumber(std::string(1, static_cast<char>(std::tolower(symbol[0]))) + "0")) % 12;
  int shift = 0;
  size_t i = 1;
  if (i < symbol.size() && symbol[i] == '#') { shift = 1; ++i; }
  else if (i < symbol.size() && symbol[i] == 'b') { shift = -1; ++i; }
  return {(pc + shift + 12) % 12, i < symbol.size() && symbol[i] == 'm'};
}

std::vector<std::string> Words(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

}  // namespace

// Each word is pitch:length, scaled by unit. The beat advances for rests too, so "a4:2 r:1" with
// unit 0.5 puts A4 at beat 0 for 1 beat and the next note at 1.5.
std::vector<Note> ParseLine(std::string_view text, double unit, double startBeat) {
  std::vector<Note> notes;
  double beat = startBeat;
  for (const std::string& word : Words(text)) {
    const size_t colon = word.find(':');
    const double length = std::stod(word.substr(colon + 1)) * unit;
    const std::string pitch = word.substr(0, colon);
    if (pitch != "r") notes.push_back({beat, length, NoteNumber(pitch), 1.0f});
    beat += length;
  }
  return notes;
}

std::vector<Note> ParseSteps(std::string_view steps, double stepBeats, double startBeat) {
  constexpr float kSoft = 0.55f;
  std::vector<Note> hits;
  for (size_t i = 0; i < steps.size(); ++i)
    if (steps[i] == 'x' || steps[i] == 'o')
      hits.push_back({startBeat + i * stepBeats, stepBeats, 0.0f, steps[i] == 'x' ? 1.0f : kSoft});
  return hits;
}

std::vector<float> ChordRoots(std::string_view text) {
  std::vector<float> roots;
  for (const std::string& symbol : Words(text)) roots.push_back(static_cast<float>(ChordRoot(symbol).first));
  return roots;
}

std::vector<Note> ParseChords(std::string_view text, int beatsPerBar, int lowMidi) {
  std::vector<Note> notes;
  double beat = 0.0;
  for (const std::string& symbol : Words(text)) {
    const auto [root, minor] = ChordRoot(symbol);
    for (int interval : {0, minor ? 3 : 4, 7}) {
      // Each chord tone is placed in the octave above lowMidi, so the voicing stays close.
      const int pc = (root + interval) % 12;
      // This gives the first MIDI number at or above lowMidi with that pitch class. With lowMidi
      // 48, Bm gives 59, 50 and 54.
      const int midi = lowMidi + ((pc - lowMidi % 12) + 12) % 12;
      notes.push_back({beat, static_cast<double>(beatsPerBar), static_cast<float>(midi), 1.0f});
    }
    beat += beatsPerBar;
  }
  return notes;
}

LoopMix::LoopMix(double bpm, int beats, int rate)
    : secondsPerBeat_(60.0 / bpm), rate_(rate), mix_(static_cast<size_t>(std::llround(beats * 60.0 / bpm * rate))) {}

void LoopMix::Add(const std::vector<Note>& notes, const Voice& voice, float gain) {
  for (const Note& n : notes) {
    const Samples sound = voice(synth::MidiToHz(n.midi), static_cast<float>(n.beats * secondsPerBeat_), n.velocity);
    // Each note is rendered in full, release included, then mixed in at sample beat ×
    // secondsPerBeat × rate, scaled by gain.
    synth::MixWrapped(mix_, sound, std::llround(n.beat * secondsPerBeat_ * rate_), gain);
  }
}

Samples LoopMix::Finish() const {
  Samples out = mix_;
  // DC is removed before the loudness scaling.
  synth::RemoveLoopDc(out, rate_);
  loudness::ScaleTo(out, loudness::Typical(out, rate_), loudness::kMusicLevel);
  return out;
}
