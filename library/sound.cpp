#include "vorn.h"

#include <algorithm>

namespace {

// The game's own effects live under its number; 70 and above are shared.
constexpr int kFirstTwoDigitSound = 10;
constexpr int kFirstCommonSound = 70;
// Interface sounds from here on keep their pitch even when a random one is asked for.
constexpr int kFirstSteadySound = 91;

constexpr float kRandomRate = -1.0f;
constexpr float kLowestRandomRate = 0.7f;
constexpr float kRandomRateSpan = 0.6f;
constexpr float kMinRate = 0.4f;
constexpr float kMaxRate = 3.0f;
constexpr float kMaxEffectVolume = 0.99f;
constexpr int kMaxVolumeSetting = 10;
constexpr float kEffectVolumeStep = 0.1f;
constexpr float kMusicVolumeStep = 0.0999f;
constexpr float kMaxMusicVolume = 0.999f;

constexpr int kMusicStopped = 0;
constexpr int kMusicOn = 1;
constexpr int kMusicPaused = 2;

const char* const kReplayLastTune = "-1";

bool ValidSound(int id) { return id >= 0 && id < kSoundSlots; }

String SoundPath(int n) {
  const String number = String::FromInt(n);
  if (n >= kFirstCommonSound) return String("common/0") + number + ".wav";
  const String folder = String::FromInt(bb_vorn_VORN_GameNum) + "/sfx/";
  if (n >= kFirstTwoDigitSound) return folder + "0" + number + ".wav";
  return folder + "00" + number + ".wav";
}

float EffectRate(int id, float rate) {
  if (rate != kRandomRate) return rate;
  // The draw happens for every id, so the shared sequence moves on the same way.
  const float u = vorn::NextRandom();
  if (id >= kFirstSteadySound) return 1.0f;
  return kLowestRandomRate + u * kRandomRateSpan;
}

}  // namespace

namespace vorn {

// Clamps the music setting in place and gives the volume it stands for.
float MusicVolume() {
  int& setting = bb_vorn_VORN_Set[kSetMusicVolume];
  if (setting < 0) {
    setting = 0;
    return 0.0f;
  }
  if (setting > kMaxVolumeSetting) {
    setting = kMaxVolumeSetting;
    return kMaxMusicVolume;
  }
  return static_cast<float>(setting) * kMusicVolumeStep;
}

}  // namespace vorn

int bb_vorn_LoadSFX(int n) {
  if (!ValidSound(n)) return 0;
  // A missing or unreadable file leaves the slot empty; playing it is then silent.
  bb_vorn_VORN_SFX[static_cast<size_t>(n)] = bb_audio_LoadSound(SoundPath(n));
  return 0;
}

int bb_vorn_PlaySFX(int id, float rate, float volume, float pan) {
  rate = std::clamp(EffectRate(id, rate), kMinRate, kMaxRate);
  volume = std::clamp(volume, 0.0f, kMaxEffectVolume);
  pan = std::clamp(pan, -1.0f, 1.0f);
  int& setting = bb_vorn_VORN_Set[kSetSfxVolume];
  setting = std::clamp(setting, 0, kMaxVolumeSetting);

  if (!ValidSound(id)) return 0;
  const c_Sound* sound = bb_vorn_VORN_SFX[static_cast<size_t>(id)].get();
  if (sound == nullptr) return 0;

  // Round robin: a new effect cuts off whatever played on its channel 32 effects ago.
  const int channel = bb::Mod(bb::WrapAdd(bb_vorn_VORN_LChan, 1), kAudioChannels);
  bb_vorn_VORN_LChan = channel;
  bb_audio_StopChannel(channel);
  bb_audio_PlaySound(sound, channel, 0);
  bb_audio_SetChannelRate(channel, rate);
  bb_audio_SetChannelVolume(channel,
                            static_cast<float>(setting) * kEffectVolumeStep * volume);
  bb_audio_SetChannelPan(channel, pan);
  return 0;
}

int bb_vorn_PlayTune(const String& name, int flags) {
  String tune = name;
  if (tune == kReplayLastTune && !bb_vorn_VORN_LastTune.Empty()) tune = bb_vorn_VORN_LastTune;
  if (tune.Empty()) return 0;
  bb_vorn_VORN_LastTune = tune;

  const String path = String::FromInt(bb_vorn_VORN_GameNum) + "/sfx/" + tune + ".ogg";
  if (bb_vorn_VORN_MusicPlaying != kMusicStopped) {
    bb_audio_StopMusic();
    bb_vorn_VORN_MusicPlaying = kMusicStopped;
  }
  // A tune that does not load stays silent, yet counts as playing: pause and
  // resume then pair up as usual.
  bb_audio_PlayMusic(path, flags);
  bb_vorn_VORN_MusicPlaying = kMusicOn;
  bb_audio_SetMusicVolume(vorn::MusicVolume());
  return 0;
}

int bb_vorn_StopTune() {
  bb_audio_StopMusic();
  bb_vorn_VORN_MusicPlaying = kMusicStopped;
  return 0;
}

int bb_vorn_PauseTune() {
  if (bb_vorn_VORN_MusicPlaying != kMusicOn) return 0;
  bb_vorn_VORN_MusicPlaying = kMusicPaused;
  bb_audio_PauseMusic();
  return 0;
}

int bb_vorn_ResumeTune() {
  if (bb_vorn_VORN_MusicPlaying != kMusicPaused) return 0;
  bb_vorn_VORN_MusicPlaying = kMusicOn;
  bb_audio_ResumeMusic();
  return 0;
}
