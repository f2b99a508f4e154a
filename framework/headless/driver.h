// Runs the real game on the headless host the way a player would: boot,
// advance the clock, press keys, move the mouse, resize the window.
#pragma once

#include <memory>
#include <string>

#include "headless_host.h"

namespace headless {

struct Options {
  int width = 640;
  int height = 480;
  std::string storedState;  // the saved-state text found at start
  // Decode the data folder's sheets and tunes ahead, as the real program does
  // (benchmarks want it; tests would only pay for threads they do not need).
  bool prefetch = false;
};

class Driver {
 public:
  explicit Driver(const Options& options = {});
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  HeadlessHost& host() { return *host_; }

  // One update each: the clock moves on by one update period first.
  void Update(int count = 1);
  void Render();
  // Update then render, as the main loop does when it keeps up.
  void Step(int count = 1);
  // Steps until the loading screen is done.
  void FinishLoading();

  void Hold(int key);
  void Release(int key);
  // Held for one update, then released for one.
  void Press(int key);

  // Pointer positions are in virtual pixels (converted with the current scale).
  void MouseMove(float x, float y);
  void MouseDown();
  void MouseUp();
  // Down at (x, y) for one update, then up for one.
  void Click(float x, float y);

  void JoyButton(int pad, int button, bool down);
  void JoyStick(int pad, int pair, float x, float y);

  void Resize(int width, int height);

  static constexpr double kUpdateSeconds = 1.0 / 60.0;

 private:
  float VirtualToDevice(float v) const;
  std::unique_ptr<HeadlessHost> host_;
};

}  // namespace headless
