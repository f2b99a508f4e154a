// OpenAL output: 32 effect sources and one music source. Without a device
// every call does nothing, so the game runs silent. Music streams: a feeder
// thread opens each tune, decodes a few pieces ahead of what plays and queues
// them, so that the music calls of an update only pass word to it.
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
  // Stops the tune before at once; the feeder opens the new one and starts it
  // once its first pieces are queued. Without a device the music is opened
  // here and let go, so a file that cannot play is still named.
  void PlayMusic(sys::MusicOpener open, bool loop);
  void StopMusic();
  // A pause holds whatever state the music is in, opening or briefly run dry
  // included: it does not sound again until ResumeMusic.
  void PauseMusic();
  void ResumeMusic();
  void SetMusicVolume(float volume);

  enum class State { kSilent, kStopped, kPlaying, kPaused };
  State ChannelState(int channel) const;
  // What the music source does, which is what is heard.
  State MusicState() const;

 private:
  // The effect channel's source, or 0 without a device or outside 0..31.
  unsigned Source(int channel) const;
  void Play(unsigned source, unsigned buffer, bool loop);
  State SourceState(unsigned source) const;

  // Everything below named Locked, and the shared music state, is used with
  // musicLock_ held; the feeder lets go of the lock while it reads and
  // decodes, so no call of an update waits for that.
  void StopMusicLocked();
  // Takes every piece off the source: all of them are free again.
  void DetachPiecesLocked();
  void Feeder();
  // Takes the tune asked for and opens it.
  void OpenRequested(std::unique_lock<std::mutex>& lock);
  // Lets the feeder's tune go, outside the lock.
  void LetGo(std::unique_lock<std::mutex>& lock);
  // Refills the pieces that have played and starts the source when it is
  // stopped with music queued and no pause holds it; false once the tune has
  // played to its end.
  bool Feed(std::unique_lock<std::mutex>& lock);
  void UnqueuePlayedLocked();
  // Decodes up to `count` pieces into decoded_; says how many it filled.
  // Feeder only, without the lock.
  int Decode(int count);
  // Fills `out` from the stream, going round again when it loops; 0 once it
  // has ended.
  size_t FillPiece(uint8_t* out, size_t bytes);

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::array<unsigned, kChannels> sources_{};
  unsigned music_ = 0;

  std::mutex musicLock_;
  std::condition_variable wake_;
  std::thread feeder_;
  // Shared with the feeder, under musicLock_.
  bool quit_ = false;
  bool poke_ = false;  // something changed: look now, not at the next round
  sys::MusicOpener request_;  // the tune asked for, not yet taken by the feeder
  bool requestLoop_ = false;
  uint64_t tune_ = 0;     // counts the tunes asked for and the stops
  bool musicOn_ = false;  // a tune is asked for and has not ended
  bool paused_ = false;
  // True while the source is stopped holding only pieces it has not played:
  // a stopped source counts every queued piece as played.
  bool unplayedOnly_ = true;
  std::array<unsigned, kMusicPieces> pieces_{};
  std::vector<unsigned> free_;  // pieces not queued on the source
  // The feeder's own.
  std::unique_ptr<sys::MusicStream> stream_;
  uint64_t streamTune_ = 0;
  bool loop_ = false;
  bool ended_ = false;
  std::array<std::vector<uint8_t>, kMusicPieces> decoded_;
  std::array<size_t, kMusicPieces> decodedBytes_{};
};

}  // namespace glfwhost
