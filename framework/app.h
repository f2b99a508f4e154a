// The application frame: the one c_App the program runs, the fixed-rate main
// loop, the clock, the window and the saved-state text.
#pragma once

#include <array>
#include <functional>

#include "runtime.h"

class c_App {
 public:
  c_App();
  virtual ~c_App();
  // Registers this object as the application; a second one is a runtime error.
  c_App* m_new();

  virtual int p_OnCreate() { return 0; }
  virtual int p_OnResume() { return 0; }
  virtual int p_OnUpdate() { return 0; }
  virtual int p_OnRender() { return 0; }
};

extern int bb_app__updateRate;

void bb_app_SetUpdateRate(int hertz);
void bb_app_SetSwapInterval(int interval);
int bb_app_Millisecs();
// Year, month, day, hour, minute, second, and a seventh entry that is always 0.
std::array<int, 7> bb_app_GetDate();
int bb_app_DeviceWidth();
int bb_app_DeviceHeight();

struct c_DisplayMode {
  int width = 0;
  int height = 0;
};
c_DisplayMode bb_app_DesktopMode();
// flags: 1 full screen, 2 resizable, 4 decorated.
void bb_app_SetDeviceWindow(int width, int height, int flags);
// Reads the device size again and keeps it as the framework's device size.
void bb_app_ValidateDeviceWindow(bool notifyResize);
void bb_app_SaveState(const String& state);
String bb_app_LoadState();
// The loaded text failed a check: the framework keeps its bytes before the
// next save replaces them.
void bb_app_KeepStateAside();

namespace sys::app {

c_App* Current();
// Forgets the application (tests boot a fresh game many times in one process).
void Reset();

// Fixed-rate scheduling as a plain function of times: runs the updates that
// are due at `now()`, at most 4; after 4 without catching up the schedule
// starts again from the current time, so a slow machine slows the game down
// rather than running ever more updates.
struct UpdateClock {
  double period = 1.0 / 60.0;
  double next = 0.0;  // 0: start a fresh schedule on the next call
};
constexpr int kMaxCatchUp = 4;
int RunDueUpdates(UpdateClock& clock, const std::function<double()>& now,
                  const std::function<void()>& update);

// One update of the application, with the input bookkeeping around it.
void Update();
// One rendered frame (begin, the application's render, end).
void Render();
// One pass of the main loop: render, sleep until updates are due, poll
// events, then run the due updates. While the window has no focus the pass
// waits for events instead (no update, no render) and, once focus is back,
// resumes the application before its next update.
void RunPass(UpdateClock& clock);
// The real main loop: create, then passes until exit.
[[noreturn]] void Run();

}  // namespace sys::app
