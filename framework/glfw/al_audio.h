// OpenAL output: 32 effect sources and one music source. Without a device
// every call does nothing, so the game runs silent. Music streams: a feeder
// thread decodes a few pieces ahead of what plays and queues them.
#pragma once

#include <array>
#include <condition_variable>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <AL/alc.h>

#include "sys.h"

namespace glfwhost {

class AlAudio {
 public:
  static constexpr int kChannels = 32;
  // Music queued ahead: 4 pieces of 8,192 frames, about 0.75 s at 44.1 kHz,
  // topped up every 40 ms.
  static constexpr int kMusicPieces = 4;
  static constexpr int kMusicPieceFrames = 8192;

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
  void PlayMusic(std::unique_ptr<sys::MusicStream> music, bool loop);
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
  // The music calls below run with musicLock_ held.
  void StopMusicLocked();
  // Fills `out` from the stream, going round again when it loops; 0 once it
  // has ended.
  size_t FillPiece(uint8_t* out, size_t bytes);
  // Queues a filled piece on `buffer`; false when the music has no more.
  bool QueuePiece(unsigned buffer);
  // Refills the pieces that have played, and starts the source again if it
  // ran dry while it should be playing.
  void FeedMusic();
  void Feeder();

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::array<unsigned, kChannels> sources_{};
  unsigned music_ = 0;

  std::mutex musicLock_;
  std::condition_variable wake_;
  std::thread feeder_;
  bool quit_ = false;
  std::array<unsigned, kMusicPieces> pieces_{};
  std::vector<uint8_t> piece_;
  std::unique_ptr<sys::MusicStream> stream_;
  bool loop_ = false;
  bool ended_ = false;
  bool paused_ = false;
};

}  // namespace glfwhost
