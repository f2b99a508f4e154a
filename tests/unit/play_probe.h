// Reading back what an update drew and played: the text in the display list,
// the images of one slot, and the numbers of the sound effects started.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "headless_host.h"
#include "vorn.h"

namespace probe {

// The entries of this update's list (before the commit) or of the committed one.
struct Entries {
  const float* first;
  int count;
  const float* At(int i) const { return first + static_cast<size_t>(i) * kDrawStride; }
};

inline Entries Pending() { return {bb_vorn_VORN_Draw.data(), bb_vorn_Sprtup}; }
inline Entries Committed() { return {bb_vorn_VORN_Buffer.data(), bb_vorn_Bufferup}; }

// The characters of every glyph drawn from the font slot, in drawing order
// (spaces draw nothing, so they do not show).
inline std::string Text(const Entries& list) {
  std::string text;
  for (int i = 0; i < list.count; ++i) {
    const float* e = list.At(i);
    if (e[kDrawKind] != kKindImage || bb_vorn_VORN_Font == 0) continue;
    if (e[kDrawParam] != static_cast<float>(bb_vorn_VORN_Font)) continue;
    const int frame = static_cast<int>(e[kDrawParam + 3]);
    if (frame > 0 && frame < 95) text += static_cast<char>(frame + 32);
  }
  return text;
}

// The image entries of one slot.
inline std::vector<const float*> Images(const Entries& list, int slot) {
  std::vector<const float*> found;
  for (int i = 0; i < list.count; ++i) {
    const float* e = list.At(i);
    if (e[kDrawKind] == kKindImage && e[kDrawParam] == static_cast<float>(slot)) {
      found.push_back(e);
    }
  }
  return found;
}

// The entries of one kind.
inline int Count(const Entries& list, int kind) {
  int n = 0;
  for (int i = 0; i < list.count; ++i) n += list.At(i)[kDrawKind] == static_cast<float>(kind);
  return n;
}

// The sound numbers of every effect started since the log was cleared.
inline std::vector<int> SoundsPlayed(const headless::HeadlessHost& host) {
  std::vector<int> ids;
  for (const headless::AudioCall& call : host.AudioLog()) {
    if (call.op != "play") continue;
    for (int id = 0; id < kSoundSlots; ++id) {
      const auto& sound = bb_vorn_VORN_SFX[static_cast<size_t>(id)];
      if (sound && sound->sample == call.sample) ids.push_back(id);
    }
  }
  return ids;
}

inline int Played(const headless::HeadlessHost& host, int id) {
  int n = 0;
  for (int played : SoundsPlayed(host)) n += played == id;
  return n;
}

// How often the host was told to do `op` ("music", "stopmusic", "pausemusic" ...).
inline int MusicCalls(const headless::HeadlessHost& host, const std::string& op) {
  int n = 0;
  for (const headless::AudioCall& call : host.AudioLog()) n += call.op == op;
  return n;
}

// Gives every sound slot a distinct stand-in so that playing it is logged.
inline void FakeSounds() {
  for (int id = 0; id < kSoundSlots; ++id) {
    auto sound = std::make_shared<c_Sound>();
    sound->sample = static_cast<sys::SampleId>(1000 + id);
    bb_vorn_VORN_SFX[static_cast<size_t>(id)] = sound;
  }
}

// Gives every image slot room for 128 frames, so frame numbers pass unchanged.
inline void FakeSheets() { std::fill(bb_vorn_VORN_ImgD.begin(), bb_vorn_VORN_ImgD.end(), 128); }

}  // namespace probe
