// The test host: no window, a virtual clock, scripted input, and a record of
// everything drawn, played, saved and requested.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "sys.h"

namespace headless {

// Thrown by Exit so a test can see how the program ended.
struct ExitRequest {
  int code;
};

struct DrawCall {
  sys::TextureId texture;
  sys::Blend blend;
  sys::Prim prim;
  std::vector<sys::Vertex> vertices;
};

struct AudioCall {
  std::string op;  // "play", "stop", "pause", "resume", "volume", "pan", "rate",
                   // "music", "stopmusic", "pausemusic", "resumemusic", "musicvolume"
  int channel = -1;
  sys::SampleId sample = 0;
  float value = 0;
  bool loop = false;
};

struct HttpCall {
  std::string url;
  std::function<void(sys::HttpResult)> done;
  bool answered = false;
};

class HeadlessHost final : public sys::Host {
 public:
  HeadlessHost(int width, int height);

  // --- what tests drive
  void AdvanceSeconds(double seconds) { now_ += seconds; }
  void SetSeconds(double seconds) { now_ = seconds; }
  void SetDeviceSize(int width, int height);
  void SetFocused(bool focused) { focused_ = focused; }
  // The window loses focus and gets it back `seconds` later on the clock.
  void LoseFocusFor(double seconds) { focusBack_ = now_ + seconds; }
  void SetDate(const std::array<int, 6>& date) { date_ = date; }
  void SetStoredState(const std::string& text) { state_ = text; }
  // Answers the oldest unanswered request; false when none is waiting.
  bool AnswerHttp(int status, const std::string& body);

  // --- what tests read
  const std::vector<DrawCall>& LastFrame() const { return lastFrame_; }
  const sys::FrameTarget& LastTarget() const { return target_; }
  const sys::FrameShortcuts& LastShortcuts() const { return shortcuts_; }
  const std::vector<AudioCall>& AudioLog() const { return audio_; }
  void ClearAudioLog() { audio_.clear(); }
  const std::string& StoredState() const { return state_; }
  int Saves() const { return saves_; }
  bool StateKeptAside() const { return keptAside_; }
  const std::vector<HttpCall>& HttpLog() const { return http_; }
  const std::vector<std::array<int, 3>>& WindowRequests() const { return windowRequests_; }
  int Frames() const { return frames_; }
  int Textures() const { return static_cast<int>(textures_.size()); }

  // --- sys::Host
  double Seconds() override { return now_; }
  void Sleep(double seconds) override { now_ += seconds; }
  void GetDate(int out[7]) override;
  [[noreturn]] void Exit(int code) override { throw ExitRequest{code}; }
  int DeviceWidth() override { return width_; }
  int DeviceHeight() override { return height_; }
  int DesktopWidth() override { return kDesktopWidth; }
  int DesktopHeight() override { return kDesktopHeight; }
  void SetDeviceWindow(int width, int height, int flags) override;
  void SetSwapInterval(int) override {}
  void PollEvents() override {}
  // Time passes until the wait ends or focus comes back, whichever is first.
  void WaitEvents(double seconds) override;
  bool Focused() override { return focused_ && now_ >= focusBack_; }
  sys::TextureId CreateTexture(int width, int height, const uint8_t* rgba) override;
  void FillTextureRows(sys::TextureId, int, int, int, const uint8_t*) override {}
  void BeginFrame(const sys::FrameTarget& target, const sys::FrameShortcuts& shortcuts) override {
    frame_.clear();
    target_ = target;
    shortcuts_ = shortcuts;
  }
  void DrawBatch(sys::TextureId texture, sys::Blend blend, sys::Prim prim,
                 const sys::Vertex* vertices, int count) override;
  void EndFrame() override;
  bool WantsNextFrame() override { return false; }
  sys::SampleId CreateSample(const sys::Pcm& pcm) override;
  void PlaySample(sys::SampleId sample, int channel, bool loop) override;
  void StopChannel(int channel) override { Log("stop", channel); }
  void PauseChannel(int channel) override { Log("pause", channel); }
  void ResumeChannel(int channel) override { Log("resume", channel); }
  void SetChannelVolume(int channel, float volume) override { Log("volume", channel, volume); }
  void SetChannelPan(int channel, float pan) override { Log("pan", channel, pan); }
  void SetChannelRate(int channel, float rate) override { Log("rate", channel, rate); }
  // Opens the music at once (this host has no threads to spare); only music
  // that opened is recorded.
  void PlayMusic(sys::MusicOpener open, bool loop) override;
  void StopMusic() override { Log("stopmusic"); }
  void PauseMusic() override { Log("pausemusic"); }
  void ResumeMusic() override { Log("resumemusic"); }
  void SetMusicVolume(float volume) override { Log("musicvolume", -1, volume); }
  std::string LoadState() override { return state_; }
  void SaveState(const std::string& text) override;
  void KeepStateAside() override { keptAside_ = true; }
  void HttpGet(const std::string& url, std::function<void(sys::HttpResult)> done) override;

  static constexpr int kDesktopWidth = 1920;
  static constexpr int kDesktopHeight = 1080;

 private:
  void Log(const char* op, int channel = -1, float value = 0);

  double now_ = 0;
  int width_;
  int height_;
  bool focused_ = true;
  double focusBack_ = 0;
  std::array<int, 6> date_{2026, 12, 12, 9, 5, 7};
  std::vector<std::array<int, 2>> textures_;
  std::vector<DrawCall> frame_, lastFrame_;
  sys::FrameTarget target_;
  sys::FrameShortcuts shortcuts_;
  int frames_ = 0;
  sys::SampleId samples_ = 0;
  std::vector<AudioCall> audio_;
  std::string state_;
  int saves_ = 0;
  bool keptAside_ = false;
  std::vector<HttpCall> http_;
  std::vector<std::array<int, 3>> windowRequests_;
};

}  // namespace headless
