/*
 * Carries the game's sound and music calls over to the current host. Sounds are read from WAV data
 * files into host samples that a c_Sound holds. Channel calls outside 0 to 31 do nothing. Music is
 * passed to the host as a function that opens the Ogg stream when it is called.
 */
#include "audio.h"

#include "pcm.h"
#include "files.h"

namespace {

// Valid channels run from 0 to kAudioChannels - 1.
bool ValidChannel(int channel) { return channel >= 0 && channel < kAudioChannels; }

}  // namespace

std::shared_ptr<c_Sound> bb_audio_LoadSound(const String& path) {
  // An absolute path is kept as it is; any other path is taken under the data root.
  const std::string file = sys::DataPath(path.ToUtf8());
  const std::optional<sys::Pcm> pcm = sys::ReadWav(file);
  if (!pcm) {
    // A file is named on stderr only the first time it fails.
    sys::WarnUnusableDataFile(file);
    return nullptr;
  }
  const sys::SampleId sample = sys::CurrentHost().CreateSample(*pcm);
  // A sample id of 0 means the host made no sample, so no sound is returned.
  if (sample == 0) return nullptr;
  auto sound = std::make_shared<c_Sound>();
  sound->sample = sample;
  return sound;
}

void bb_audio_PlaySound(const c_Sound* sound, int channel, int flags) {
  if (sound == nullptr || !ValidChannel(channel)) return;
  // Any non-zero flags value loops the sound.
  sys::CurrentHost().PlaySample(sound->sample, channel, flags != 0);
}

void bb_audio_StopChannel(int channel) {
  if (ValidChannel(channel)) sys::CurrentHost().StopChannel(channel);
}

void bb_audio_PauseChannel(int channel) {
  if (ValidChannel(channel)) sys::CurrentHost().PauseChannel(channel);
}

void bb_audio_ResumeChannel(int channel) {
  if (ValidChannel(channel)) sys::CurrentHost().ResumeChannel(channel);
}

void bb_audio_SetChannelVolume(int channel, float volume) {
  if (ValidChannel(channel)) sys::CurrentHost().SetChannelVolume(channel, volume);
}

void bb_audio_SetChannelPan(int channel, float pan) {
  if (ValidChannel(channel)) sys::CurrentHost().SetChannelPan(channel, pan);
}

void bb_audio_SetChannelRate(int channel, float rate) {
  if (ValidChannel(channel)) sys::CurrentHost().SetChannelRate(channel, rate);
}

void bb_audio_PlayMusic(const String& path, int flags) {
  // Read afresh each time it starts; the host opens it where it costs no update.
  sys::CurrentHost().PlayMusic(
      [file = sys::DataPath(path.ToUtf8())] { return sys::ReadOggStream(file); }, (flags & 1) != 0);
}

void bb_audio_StopMusic() { sys::CurrentHost().StopMusic(); }
void bb_audio_PauseMusic() { sys::CurrentHost().PauseMusic(); }
void bb_audio_ResumeMusic() { sys::CurrentHost().ResumeMusic(); }
void bb_audio_SetMusicVolume(float volume) { sys::CurrentHost().SetMusicVolume(volume); }
