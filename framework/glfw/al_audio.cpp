#include "al_audio.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <pthread.h>

#include <AL/al.h>
#include <AL/alc.h>

namespace glfwhost {

namespace {

// OpenAL refuses a pitch of 0 or below.
constexpr float kMinPitch = 0.01f;
// How often the feeder tops the music up while it plays.
constexpr auto kFeedPeriod = std::chrono::milliseconds(40);

// 0 for anything OpenAL cannot take as it is.
ALenum Format(const sys::Pcm& pcm) {
  if (pcm.bits != 8 && pcm.bits != 16) return 0;
  if (pcm.channels == 1) return pcm.bits == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
  if (pcm.channels == 2) return pcm.bits == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
  return 0;
}

// Whole frames only: OpenAL rejects a buffer that ends mid-frame.
ALuint MakeBuffer(const sys::Pcm& pcm) {
  const ALenum format = Format(pcm);
  if (format == 0 || pcm.rate <= 0) return 0;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const int bytes = pcm.Frames() * pcm.channels * pcm.bits / 8;
  alGetError();
  alBufferData(buffer, format, pcm.data.data(), bytes, pcm.rate);
  if (alGetError() == AL_NO_ERROR) return buffer;
  alDeleteBuffers(1, &buffer);
  return 0;
}

ALuint MakeSource() {
  ALuint source = 0;
  alGenSources(1, &source);
  // Pan is a position beside the listener, wherever the listener is.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0, 0, 0);
  return source;
}

}  // namespace

AlAudio::~AlAudio() { Close(); }

bool AlAudio::Open(std::initializer_list<const char*> devices) {
  for (const char* name : devices) {
    device_ = alcOpenDevice(name);
    if (device_ != nullptr) break;
  }
  if (device_ == nullptr) return false;
  context_ = alcCreateContext(device_, nullptr);
  if (context_ == nullptr || !alcMakeContextCurrent(context_)) {
    Close();
    return false;
  }
  // Effects are panned by hand; distance must not make them quieter.
  alDistanceModel(AL_NONE);
  for (ALuint& source : sources_) source = MakeSource();
  music_ = MakeSource();
  alGenBuffers(kMusicPieces, pieces_.data());
  free_.assign(pieces_.begin(), pieces_.end());
  unplayedOnly_ = true;
  quit_ = false;
  feeder_ = std::thread([this] { Feeder(); });
  pthread_setname_np(feeder_.native_handle(), "music feeder");
  return true;
}

void AlAudio::Close() {
  if (feeder_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(musicLock_);
      quit_ = true;
    }
    wake_.notify_all();
    feeder_.join();
  }
  if (context_ != nullptr) {
    StopMusicLocked();  // the feeder is gone
    stream_.reset();
    alDeleteSources(kChannels, sources_.data());
    alDeleteSources(1, &music_);
    alDeleteBuffers(kMusicPieces, pieces_.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
  }
  if (device_ != nullptr) alcCloseDevice(device_);
  device_ = nullptr;
  context_ = nullptr;
  sources_ = {};
  music_ = 0;
  pieces_ = {};
  free_.clear();
}

sys::SampleId AlAudio::CreateSample(const sys::Pcm& pcm) {
  return IsOpen() ? MakeBuffer(pcm) : 0;
}

void AlAudio::PlaySample(sys::SampleId sample, int channel, bool loop) {
  const ALuint source = Source(channel);
  if (source != 0 && sample != 0) Play(source, sample, loop);
}

void AlAudio::StopChannel(int channel) {
  if (const ALuint source = Source(channel)) alSourceStop(source);
}

void AlAudio::PauseChannel(int channel) {
  if (const ALuint source = Source(channel)) {
    if (SourceState(source) == State::kPlaying) alSourcePause(source);
  }
}

// Only a paused source resumes: playing a stopped one would start it over.
void AlAudio::ResumeChannel(int channel) {
  if (const ALuint source = Source(channel)) {
    if (SourceState(source) == State::kPaused) alSourcePlay(source);
  }
}

void AlAudio::SetChannelVolume(int channel, float volume) {
  if (const ALuint source = Source(channel)) alSourcef(source, AL_GAIN, std::max(volume, 0.0f));
}

// On a half circle in front of the listener, so a half pan sounds half way
// across; a point on the x axis alone would sound fully to one side.
void AlAudio::SetChannelPan(int channel, float pan) {
  const ALuint source = Source(channel);
  if (source == 0) return;
  const float x = std::clamp(pan, -1.0f, 1.0f);
  alSource3f(source, AL_POSITION, x, 0, -std::sqrt(1.0f - x * x));
}

void AlAudio::SetChannelRate(int channel, float rate) {
  if (const ALuint source = Source(channel)) alSourcef(source, AL_PITCH, std::max(rate, kMinPitch));
}

void AlAudio::PlayMusic(sys::MusicOpener open, bool loop) {
  if (!IsOpen()) {
    if (open) open();
    return;
  }
  std::lock_guard<std::mutex> lock(musicLock_);
  StopMusicLocked();
  if (!open) return;
  request_ = std::move(open);
  requestLoop_ = loop;
  musicOn_ = true;
  wake_.notify_all();
}

void AlAudio::StopMusic() {
  if (!IsOpen()) return;
  std::lock_guard<std::mutex> lock(musicLock_);
  StopMusicLocked();
  wake_.notify_all();  // the feeder lets the tune's bytes go
}

void AlAudio::StopMusicLocked() {
  // A tune is stopped before the next starts, often twice over: a source
  // with nothing on it is left alone, since every OpenAL call counts.
  if (musicOn_ || free_.size() != pieces_.size()) {
    alSourceStop(music_);
    DetachPiecesLocked();
  }
  request_ = nullptr;
  ++tune_;
  musicOn_ = false;
  paused_ = false;
  poke_ = true;
}

void AlAudio::DetachPiecesLocked() {
  alSourcei(music_, AL_BUFFER, 0);
  free_.assign(pieces_.begin(), pieces_.end());
  unplayedOnly_ = true;
}

void AlAudio::PauseMusic() {
  if (!IsOpen()) return;
  std::lock_guard<std::mutex> lock(musicLock_);
  if (!musicOn_ || paused_) return;
  paused_ = true;
  if (SourceState(music_) == State::kPlaying) alSourcePause(music_);
}

void AlAudio::ResumeMusic() {
  if (!IsOpen()) return;
  std::lock_guard<std::mutex> lock(musicLock_);
  if (!paused_) return;
  paused_ = false;
  if (SourceState(music_) == State::kPaused) {
    alSourcePlay(music_);
  } else {
    poke_ = true;  // still opening, or run dry: the feeder starts it
    wake_.notify_all();
  }
}

// Sleeps while no music plays; PlayMusic wakes it.
void AlAudio::Feeder() {
  std::unique_lock<std::mutex> lock(musicLock_);
  const auto woken = [this] { return quit_ || poke_ || request_ != nullptr; };
  while (!quit_) {
    poke_ = false;
    if (request_) OpenRequested(lock);
    if (stream_ && streamTune_ != tune_) LetGo(lock);
    if (stream_ && !Feed(lock)) LetGo(lock);
    if (stream_) {
      wake_.wait_for(lock, kFeedPeriod, woken);
    } else {
      wake_.wait(lock, woken);
    }
  }
}

void AlAudio::OpenRequested(std::unique_lock<std::mutex>& lock) {
  sys::MusicOpener open = std::move(request_);
  request_ = nullptr;
  const bool loop = requestLoop_;
  const uint64_t tune = tune_;
  lock.unlock();
  stream_.reset();  // the tune before, stopped already
  std::unique_ptr<sys::MusicStream> music = open();
  const bool playable =
      music && (music->Channels() == 1 || music->Channels() == 2) && music->Rate() > 0;
  if (!playable) music.reset();
  lock.lock();
  if (!music) {
    if (tune == tune_) musicOn_ = false;
    return;
  }
  // Kept even when a stop or another tune came meanwhile: the feeder lets it
  // go next, outside the lock.
  stream_ = std::move(music);
  streamTune_ = tune;
  loop_ = loop;
  ended_ = false;
  for (std::vector<uint8_t>& piece : decoded_) {
    piece.resize(static_cast<size_t>(kMusicPieceFrames) * static_cast<size_t>(stream_->Channels()) * 2);
  }
}

void AlAudio::LetGo(std::unique_lock<std::mutex>& lock) {
  std::unique_ptr<sys::MusicStream> old = std::move(stream_);
  lock.unlock();
  old.reset();
  lock.lock();
}

bool AlAudio::Feed(std::unique_lock<std::mutex>& lock) {
  if (SourceState(music_) != State::kStopped) {
    UnqueuePlayedLocked();
  } else if (!unplayedOnly_) {
    DetachPiecesLocked();  // it ran dry: everything on it has played
  }
  const int wanted = ended_ ? 0 : static_cast<int>(free_.size());
  int decoded = 0;
  if (wanted > 0) {
    const uint64_t tune = tune_;
    lock.unlock();
    decoded = Decode(wanted);
    lock.lock();
    if (tune != tune_) return true;  // stopped or replaced meanwhile
    // It may have run dry while the pieces were decoded.
    if (SourceState(music_) == State::kStopped && !unplayedOnly_) DetachPiecesLocked();
  }
  const ALenum format = stream_->Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  for (int i = 0; i < decoded; ++i) {
    const ALuint buffer = free_.back();
    free_.pop_back();
    alBufferData(buffer, format, decoded_[static_cast<size_t>(i)].data(),
                 static_cast<ALsizei>(decodedBytes_[static_cast<size_t>(i)]), stream_->Rate());
    alSourceQueueBuffers(music_, 1, &buffer);
  }
  if (SourceState(music_) != State::kStopped) return true;
  if (free_.size() == pieces_.size()) {
    // Played to its end (or gave nothing at all).
    musicOn_ = false;
    paused_ = false;
    return false;
  }
  if (!paused_) {
    alSourcePlay(music_);
    unplayedOnly_ = false;
  }
  return true;
}

void AlAudio::UnqueuePlayedLocked() {
  ALint played = 0;
  alGetSourcei(music_, AL_BUFFERS_PROCESSED, &played);
  for (; played > 0; --played) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(music_, 1, &buffer);
    free_.push_back(buffer);
  }
}

int AlAudio::Decode(int count) {
  int filled = 0;
  while (filled < count) {
    std::vector<uint8_t>& piece = decoded_[static_cast<size_t>(filled)];
    const size_t bytes = FillPiece(piece.data(), piece.size());
    if (bytes == 0) break;
    decodedBytes_[static_cast<size_t>(filled++)] = bytes;
  }
  return filled;
}

size_t AlAudio::FillPiece(uint8_t* out, size_t bytes) {
  size_t written = 0;
  bool rewound = false;
  while (!ended_ && written < bytes) {
    const size_t n = stream_->Read(out + written, bytes - written);
    if (n > 0) {
      written += n;
      rewound = false;
      continue;
    }
    // Music that gives nothing even from its start has ended for good.
    if (!loop_ || rewound || !stream_->Rewind()) {
      ended_ = true;
    }
    rewound = true;
  }
  return written;
}

void AlAudio::SetMusicVolume(float volume) {
  if (IsOpen()) alSourcef(music_, AL_GAIN, std::max(volume, 0.0f));
}

AlAudio::State AlAudio::ChannelState(int channel) const { return SourceState(Source(channel)); }

AlAudio::State AlAudio::MusicState() const { return SourceState(IsOpen() ? music_ : 0); }

unsigned AlAudio::Source(int channel) const {
  if (!IsOpen() || channel < 0 || channel >= kChannels) return 0;
  return sources_[static_cast<size_t>(channel)];
}

void AlAudio::Play(unsigned source, unsigned buffer, bool loop) {
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcePlay(source);
}

AlAudio::State AlAudio::SourceState(unsigned source) const {
  if (source == 0) return State::kSilent;
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING) return State::kPlaying;
  if (state == AL_PAUSED) return State::kPaused;
  return State::kStopped;
}

}  // namespace glfwhost
