#include "al_audio.h"

#include <algorithm>
#include <cmath>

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
  return true;
}

void AlAudio::Close() {
  if (context_ != nullptr) {
    alDeleteSources(kChannels, sources_.data());
    alDeleteSources(1, &music_);
    if (musicBuffer_ != 0) alDeleteBuffers(1, &musicBuffer_);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
  }
  if (device_ != nullptr) alcCloseDevice(device_);
  device_ = nullptr;
  context_ = nullptr;
  sources_ = {};
  music_ = 0;
  musicBuffer_ = 0;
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

void AlAudio::PlayMusic(const sys::Pcm& pcm, bool loop) {
  if (!IsOpen()) return;
  StopMusic();
  musicBuffer_ = MakeBuffer(pcm);
  if (musicBuffer_ != 0) Play(music_, musicBuffer_, loop);
}

void AlAudio::StopMusic() {
  if (!IsOpen()) return;
  alSourceStop(music_);
  // A buffer still attached to a source cannot be deleted.
  alSourcei(music_, AL_BUFFER, 0);
  if (musicBuffer_ != 0) alDeleteBuffers(1, &musicBuffer_);
  musicBuffer_ = 0;
}

void AlAudio::PauseMusic() {
  if (IsOpen() && SourceState(music_) == State::kPlaying) alSourcePause(music_);
}

void AlAudio::ResumeMusic() {
  if (IsOpen() && SourceState(music_) == State::kPaused) alSourcePlay(music_);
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
