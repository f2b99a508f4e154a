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

void AlAudio::PlayMusic(std::unique_ptr<sys::MusicStream> music, bool loop) {
  if (!IsOpen()) return;
  std::lock_guard<std::mutex> lock(musicLock_);
  StopMusicLocked();
  if (!music || (music->Channels() != 1 && music->Channels() != 2) || music->Rate() <= 0) return;
  stream_ = std::move(music);
  loop_ = loop;
  piece_.resize(static_cast<size_t>(kMusicPieceFrames) * stream_->Channels() * 2);
  for (const ALuint buffer : pieces_) {
    if (!QueuePiece(buffer)) break;
  }
  alSourcei(music_, AL_LOOPING, AL_FALSE);
  alSourcePlay(music_);
  wake_.notify_all();
}

void AlAudio::StopMusic() {
  if (!IsOpen()) return;
  std::lock_guard<std::mutex> lock(musicLock_);
  StopMusicLocked();
}

void AlAudio::StopMusicLocked() {
  alSourceStop(music_);
  // Takes every queued piece off the stopped source.
  alSourcei(music_, AL_BUFFER, 0);
  stream_.reset();
  ended_ = false;
  paused_ = false;
}

void AlAudio::PauseMusic() {
  if (!IsOpen()) return;
  std::lock_guard<std::mutex> lock(musicLock_);
  if (SourceState(music_) != State::kPlaying) return;
  alSourcePause(music_);
  paused_ = true;
}

void AlAudio::ResumeMusic() {
  if (!IsOpen()) return;
  std::lock_guard<std::mutex> lock(musicLock_);
  if (SourceState(music_) != State::kPaused) return;
  alSourcePlay(music_);
  paused_ = false;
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

bool AlAudio::QueuePiece(unsigned buffer) {
  if (!stream_) return false;
  const size_t bytes = FillPiece(piece_.data(), piece_.size());
  if (bytes == 0) return false;
  const ALenum format = stream_->Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  alBufferData(buffer, format, piece_.data(), static_cast<ALsizei>(bytes), stream_->Rate());
  alSourceQueueBuffers(music_, 1, &buffer);
  return true;
}

void AlAudio::FeedMusic() {
  if (!stream_) return;
  ALint played = 0;
  alGetSourcei(music_, AL_BUFFERS_PROCESSED, &played);
  for (; played > 0; --played) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(music_, 1, &buffer);
    QueuePiece(buffer);
  }
  ALint queued = 0;
  alGetSourcei(music_, AL_BUFFERS_QUEUED, &queued);
  if (SourceState(music_) != State::kStopped) return;
  if (queued > 0 && !paused_) {
    alSourcePlay(music_);  // it ran dry before the feeder came round
  } else if (ended_) {
    StopMusicLocked();  // played to its end: let the file's bytes go
  }
}

// Sleeps while no music plays; PlayMusic wakes it.
void AlAudio::Feeder() {
  std::unique_lock<std::mutex> lock(musicLock_);
  while (!quit_) {
    if (stream_) {
      wake_.wait_for(lock, std::chrono::milliseconds(40), [this] { return quit_; });
    } else {
      wake_.wait(lock, [this] { return quit_ || stream_ != nullptr; });
    }
    if (!quit_) FeedMusic();
  }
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
