// The one seam between the framework and the machine it runs on. The
// framework's front (graphics state and batching, audio decoding, input
// state, the main loop, HTTP bookkeeping) is shared; everything that touches a
// window, a GPU, a sound card, a socket or the clock goes through a Host.
// Two hosts exist: framework/glfw (the real one) and framework/headless (tests).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pcm.h"

namespace sys {

// Vertices reach the host already transformed to device pixels, with a
// premultiplied colour packed as 0xAABBGGRR (R in the lowest byte).
struct Vertex {
  float x, y;
  float u, v;
  uint32_t colour;
};

enum class Blend : uint8_t { kAlpha = 0, kAdditive = 1 };
// Lines take two vertices each. Quads take four, a b c d, filled as the
// triangles a b c and a c d: the host draws them from one index pattern.
enum class Prim : uint8_t { kLines = 2, kQuads = 4 };

// Where a frame is drawn: a target of `width` x `height` pixels whose top left
// is the device's, `pixelsPerUnit` of them to a device pixel along each axis,
// and which covers the device's `deviceWidth` x `deviceHeight` (a sliver of
// its last column and row may lie past them). Vertices stay in device pixels;
// the host brings the device's part of the target to the window.
struct FrameTarget {
  int width = 0;
  int height = 0;
  float pixelsPerUnit = 1;
  int deviceWidth = 0;
  int deviceHeight = 0;

  bool operator==(const FrameTarget& o) const {
    return width == o.width && height == o.height && pixelsPerUnit == o.pixelsPerUnit &&
           deviceWidth == o.deviceWidth && deviceHeight == o.deviceHeight;
  }
};

// What a host may take for granted about a frame, so as to draw less of it.
struct FrameShortcuts {
  // Its first quad is flat, opaque and covers the whole target: a clear to
  // its colour gives the same pixels.
  bool opensWithCover = false;
  // Only this part of the device (in device pixels) differs from the last
  // frame drawn: outside it the target may keep that frame's pixels.
  bool onlyChanged = false;
  float changedLeft = 0, changedTop = 0, changedRight = 0, changedBottom = 0;
};

using TextureId = uint32_t;  // 0 = no texture (flat colour)
using SampleId = uint32_t;   // 0 = no sample

// Window flags of SetDeviceWindow.
constexpr int kWindowFullscreen = 1;
constexpr int kWindowResizable = 2;
constexpr int kWindowDecorated = 4;

// Opens the music a host is to play: nothing (the file named on stderr) when
// it cannot play. Reading and decoding its start take longer than an update
// may, so a host may call it on a thread of its own.
using MusicOpener = std::function<std::unique_ptr<MusicStream>()>;

// Answer of a finished HTTP request, delivered on the main thread.
struct HttpResult {
  int status = -1;  // -1 when no reply was read
  std::string body;
};

class Host {
 public:
  virtual ~Host() = default;

  // --- clock and process
  virtual double Seconds() = 0;  // monotonic, from host start
  virtual void Sleep(double seconds) = 0;
  virtual void GetDate(int out[7]) = 0;  // year, month, day, hour, minute, second, 0
  [[noreturn]] virtual void Exit(int code) = 0;

  // --- window
  virtual int DeviceWidth() = 0;
  virtual int DeviceHeight() = 0;
  virtual int DesktopWidth() = 0;
  virtual int DesktopHeight() = 0;
  virtual void SetDeviceWindow(int width, int height, int flags) = 0;
  virtual void SetSwapInterval(int interval) = 0;
  // Gathers window, key, mouse and joystick events into the input state.
  virtual void PollEvents() = 0;
  // As PollEvents, but first waits up to `seconds` for an event to arrive.
  virtual void WaitEvents(double seconds) = 0;
  virtual bool Focused() = 0;

  // --- graphics
  // Null pixels leave the texture's contents to FillTextureRows.
  virtual TextureId CreateTexture(int width, int height, const uint8_t* premultipliedRgba) = 0;
  // Replaces `count` whole rows of the texture from `first` on.
  virtual void FillTextureRows(TextureId texture, int first, int width, int count,
                               const uint8_t* premultipliedRgba) = 0;
  // A frame is drawn into a target of its own, then brought to the window.
  virtual void BeginFrame(const FrameTarget& target, const FrameShortcuts& shortcuts) = 0;
  virtual void DrawBatch(TextureId texture, Blend blend, Prim prim, const Vertex* vertices,
                         int count) = 0;
  virtual void EndFrame() = 0;  // presents the frame
  // True when the next frame must be drawn even if it repeats the one shown
  // (a copy of it is waiting to be taken).
  virtual bool WantsNextFrame() = 0;

  // --- audio: 32 effect channels and one music channel
  virtual SampleId CreateSample(const Pcm& pcm) = 0;
  virtual void PlaySample(SampleId sample, int channel, bool loop) = 0;
  virtual void StopChannel(int channel) = 0;
  virtual void PauseChannel(int channel) = 0;
  virtual void ResumeChannel(int channel) = 0;
  virtual void SetChannelVolume(int channel, float volume) = 0;
  virtual void SetChannelPan(int channel, float pan) = 0;
  virtual void SetChannelRate(int channel, float rate) = 0;
  // Stops the tune before at once and plays the music `open` gives; the host
  // reads it as it plays, and drops it when it stops. A stop, a pause or
  // another tune asked for while the music is still being opened is honoured
  // as if it had opened at once.
  virtual void PlayMusic(MusicOpener open, bool loop) = 0;
  virtual void StopMusic() = 0;
  virtual void PauseMusic() = 0;
  virtual void ResumeMusic() = 0;
  virtual void SetMusicVolume(float volume) = 0;

  // --- saved state: the whole text, or "" when none was stored
  virtual std::string LoadState() = 0;
  virtual void SaveState(const std::string& text) = 0;
  // The loaded text failed a check: its bytes must outlive the next save.
  virtual void KeepStateAside() = 0;

  // --- HTTP: starts a GET; `done` may run on any thread, the framework queues it
  virtual void HttpGet(const std::string& url, std::function<void(HttpResult)> done) = 0;
};

// The host the framework talks to. Set once, before bbInit.
Host& CurrentHost();
void SetHost(Host* host);

[[noreturn]] void Exit(int code);

}  // namespace sys
