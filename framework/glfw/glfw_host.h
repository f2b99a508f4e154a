// The real host: a GLFW window drawn with OpenGL, OpenAL sound, POSIX
// sockets, the system clock and the saved-state file.
#pragma once

#include <chrono>

#include "al_audio.h"
#include "gl_renderer.h"
#include "joysticks.h"
#include "statefile.h"
#include "sys.h"
#include "window.h"

namespace glfwhost {

class GlfwHost final : public sys::Host {
 public:
  // False when no window could be made (no display, no OpenGL 2.1).
  bool OpenWindow(const char* title, int width, int height, int flags);
  // False when no sound device opened; the game then runs silent.
  bool OpenAudio() { return audio_.Open(); }

  // --- for tests and benchmarks
  // Keeps the next finished frame as it was shown (read before the swap); the
  // next render draws even if it repeats the frame shown.
  void KeepNextFrame() { keepNextFrame_ = true; }
  const Screenshot& KeptFrame() const { return keptFrame_; }
  int DrawCallsLastFrame() const { return renderer_.DrawCallsLastFrame(); }
  AlAudio& Audio() { return audio_; }

  // --- sys::Host
  double Seconds() override;
  void Sleep(double seconds) override;
  void GetDate(int out[7]) override;
  [[noreturn]] void Exit(int code) override;

  int DeviceWidth() override { return window_.Framebuffer().width; }
  int DeviceHeight() override { return window_.Framebuffer().height; }
  int DesktopWidth() override { return window_.Desktop().width; }
  int DesktopHeight() override { return window_.Desktop().height; }
  void SetDeviceWindow(int width, int height, int flags) override;
  void SetSwapInterval(int interval) override { window_.SetSwapInterval(interval); }
  void PollEvents() override;
  void WaitEvents(double seconds) override;
  bool Focused() override { return window_.Focused(); }

  sys::TextureId CreateTexture(int width, int height, const uint8_t* premultipliedRgba) override;
  void FillTextureRows(sys::TextureId texture, int first, int width, int count,
                       const uint8_t* premultipliedRgba) override;
  void BeginFrame(const sys::FrameTarget& target, const sys::FrameShortcuts& shortcuts) override;
  void DrawBatch(sys::TextureId texture, sys::Blend blend, sys::Prim prim,
                 const sys::Vertex* vertices, int count) override;
  void EndFrame() override;
  bool WantsNextFrame() override { return keepNextFrame_; }

  sys::SampleId CreateSample(const sys::Pcm& pcm) override { return audio_.CreateSample(pcm); }
  void PlaySample(sys::SampleId sample, int channel, bool loop) override;
  void StopChannel(int channel) override { audio_.StopChannel(channel); }
  void PauseChannel(int channel) override { audio_.PauseChannel(channel); }
  void ResumeChannel(int channel) override { audio_.ResumeChannel(channel); }
  void SetChannelVolume(int channel, float volume) override;
  void SetChannelPan(int channel, float pan) override { audio_.SetChannelPan(channel, pan); }
  void SetChannelRate(int channel, float rate) override { audio_.SetChannelRate(channel, rate); }
  void PlayMusic(sys::MusicOpener open, bool loop) override {
    audio_.PlayMusic(std::move(open), loop);
  }
  void StopMusic() override { audio_.StopMusic(); }
  void PauseMusic() override { audio_.PauseMusic(); }
  void ResumeMusic() override { audio_.ResumeMusic(); }
  void SetMusicVolume(float volume) override { audio_.SetMusicVolume(volume); }

  std::string LoadState() override;
  void SaveState(const std::string& text) override;
  void KeepStateAside() override { state_.KeepAsideBeforeSave(); }

  void HttpGet(const std::string& url, std::function<void(sys::HttpResult)> done) override;

 private:
  // Presents the last frame drawn again, at the window's size now.
  void ShowAgain();

  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  Window window_;
  GlRenderer renderer_;
  Joysticks joysticks_;
  AlAudio audio_;
  bool keepNextFrame_ = false;
  Screenshot keptFrame_;
  sys::StateFile state_{sys::kStateFile};
};

}  // namespace glfwhost
