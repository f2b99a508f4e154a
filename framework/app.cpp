#include "app.h"

#include "graphics.h"
#include "input.h"
#include "sys.h"

int bb_app__updateRate = 0;

namespace {

c_App* g_app = nullptr;
int g_deviceWidth = 0;
int g_deviceHeight = 0;

}  // namespace

c_App::c_App() = default;
c_App::~c_App() {
  if (g_app == this) g_app = nullptr;
}

c_App* c_App::m_new() {
  if (g_app != nullptr) bbError("App has already been created");
  g_app = this;
  return this;
}

void bb_app_SetUpdateRate(int hertz) { bb_app__updateRate = hertz; }

void bb_app_SetSwapInterval(int interval) { sys::CurrentHost().SetSwapInterval(interval); }

int bb_app_Millisecs() { return bb::Trunc(sys::CurrentHost().Seconds() * 1000.0); }

std::array<int, 7> bb_app_GetDate() {
  int date[7] = {0, 0, 0, 0, 0, 0, 0};
  sys::CurrentHost().GetDate(date);
  return {date[0], date[1], date[2], date[3], date[4], date[5], 0};
}

int bb_app_DeviceWidth() { return g_deviceWidth; }
int bb_app_DeviceHeight() { return g_deviceHeight; }

c_DisplayMode bb_app_DesktopMode() {
  sys::Host& host = sys::CurrentHost();
  return {host.DesktopWidth(), host.DesktopHeight()};
}

void bb_app_SetDeviceWindow(int width, int height, int flags) {
  sys::CurrentHost().SetDeviceWindow(width, height, flags);
  bb_app_ValidateDeviceWindow(false);
}

void bb_app_ValidateDeviceWindow(bool /*notifyResize*/) {
  sys::Host& host = sys::CurrentHost();
  g_deviceWidth = host.DeviceWidth();
  g_deviceHeight = host.DeviceHeight();
}

void bb_app_SaveState(const String& state) { sys::CurrentHost().SaveState(state.ToUtf8()); }

String bb_app_LoadState() { return String::FromUtf8(sys::CurrentHost().LoadState()); }

void bb_app_KeepStateAside() { sys::CurrentHost().KeepStateAside(); }

namespace sys::app {

c_App* Current() { return g_app; }

void Reset() {
  g_app = nullptr;
  g_deviceWidth = 0;
  g_deviceHeight = 0;
  bb_app__updateRate = 0;
}

int RunDueUpdates(UpdateClock& clock, const std::function<double()>& now,
                  const std::function<void()>& update) {
  if (clock.next == 0.0) clock.next = now();
  int ran = 0;
  while (ran < kMaxCatchUp) {
    update();
    ++ran;
    clock.next += clock.period;
    if (clock.next > now()) return ran;
  }
  // Still behind after the catch-up limit: start a fresh schedule.
  clock.next = 0.0;
  return ran;
}

void Update() {
  if (g_app != nullptr) g_app->p_OnUpdate();
  input::EndUpdate();
}

void Render() {
  bb_app_ValidateDeviceWindow(true);
  gfx::BeginRender();
  if (g_app != nullptr) g_app->p_OnRender();
  gfx::EndRender();
}

namespace {

// How long one wait for window events lasts while the window has no focus:
// long enough to cost nothing, short enough that a close is never missed.
constexpr double kSuspendedWait = 0.25;

// The window's close button arrives as a key; its handler ends the program.
void ExitOnClose() {
  if (bb_input_KeyDown(input::kKeyClose)) sys::Exit(0);
}

// Without focus the application is suspended: no updates and no renders,
// only waits for window events until focus returns. True when it waited.
bool WaitForFocus(Host& host) {
  bool waited = false;
  for (;;) {
    ExitOnClose();
    if (host.Focused()) return waited;
    waited = true;
    host.WaitEvents(kSuspendedWait);
  }
}

}  // namespace

void RunPass(UpdateClock& clock) {
  Host& host = CurrentHost();
  Render();
  if (clock.next > 0.0) {
    const double delay = clock.next - host.Seconds();
    if (delay > 0.0) host.Sleep(delay);
  }
  host.PollEvents();
  if (WaitForFocus(host)) {
    // The time away is not made up for: the schedule starts again.
    clock.next = 0.0;
    if (g_app != nullptr) g_app->p_OnResume();
  }
  if (bb_app__updateRate <= 0) {
    Update();
    return;
  }
  clock.period = 1.0 / bb_app__updateRate;
  RunDueUpdates(clock, [&host] { return host.Seconds(); }, Update);
}

void Run() {
  bb_app_ValidateDeviceWindow(false);
  if (g_app == nullptr) sys::Exit(0);
  g_app->p_OnCreate();
  UpdateClock clock;
  for (;;) RunPass(clock);
}

}  // namespace sys::app
