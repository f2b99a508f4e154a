// Sound effects on 32 channels and one music stream, over the host's audio.
// With no audio device every call is a silent no-op.
#pragma once

#include <memory>

#include "runtime.h"
#include "sys.h"

class c_Sound {
 public:
  sys::SampleId sample = 0;
};

constexpr int kAudioChannels = 32;

// Loads a WAV (PCM 8/16-bit, mono/stereo); null when missing or unreadable.
std::shared_ptr<c_Sound> bb_audio_LoadSound(const String& path);
// flags: non-zero loops. Channels outside 0..31 and null sounds are ignored.
void bb_audio_PlaySound(const c_Sound* sound, int channel, int flags);
void bb_audio_StopChannel(int channel);
void bb_audio_PauseChannel(int channel);
void bb_audio_ResumeChannel(int channel);
void bb_audio_SetChannelVolume(int channel, float volume);
void bb_audio_SetChannelPan(int channel, float pan);
void bb_audio_SetChannelRate(int channel, float rate);
// Plays an Ogg Vorbis file, read and decoded as it plays; flags: 1 loops. A
// file that cannot be read or decoded stays silent and is named on stderr.
void bb_audio_PlayMusic(const String& path, int flags);
void bb_audio_StopMusic();
void bb_audio_PauseMusic();
void bb_audio_ResumeMusic();
void bb_audio_SetMusicVolume(float volume);
