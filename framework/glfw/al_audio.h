// OpenAL output: 32 effect sources and one music source. Without a device
// every call does nothing, so the game runs silent.
#pragma once

#include <array>
#include <initializer_list>

#include <AL/alc.h>

#include "sys.h"

namespace glfwhost {

class AlAudio {
 public:
  static constexpr int kChannels = 32;

  AlAudio() = default;
  AlAudio(const AlAudio&) = delete;
  AlAudio& operator=(const AlAudio&) = delete;
  ~AlAudio();

  // Tries the named devices in order (nullptr is the default device).
  bool Open(std::initializer_list<const char*> devices = {nullptr, "Generic Hardware",
                                                           "Generic Software"});
  void Close();
  bool IsOpen() const { return context_ != nullptr; }

  sys::SampleId CreateSample(const sys::Pcm& pcm);
  void PlaySample(sys::SampleId sample, int channel, bool loop);
  void StopChannel(int channel);
  void PauseChannel(int channel);
  void ResumeChannel(int channel);
  void SetChannelVolume(int channel, float volume);
  void SetChannelPan(int channel, float pan);
  void SetChannelRate(int channel, float rate);
  void PlayMusic(const sys::Pcm& pcm, bool loop);
  void StopMusic();
  void PauseMusic();
  void ResumeMusic();
  void SetMusicVolume(float volume);

  enum class State { kSilent, kStopped, kPlaying, kPaused };
  State ChannelState(int channel) const;
  State MusicState() const;

 private:
  // The effect channel's source, or 0 without a device or outside 0..31.
  unsigned Source(int channel) const;
  void Play(unsigned source, unsigned buffer, bool loop);
  State SourceState(unsigned source) const;

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::array<unsigned, kChannels> sources_{};
  unsigned music_ = 0;
  unsigned musicBuffer_ = 0;
};

}  // namespace glfwhost
