/*
 * Boots the game on a HeadlessHost and plays it as the main loop and a player would. The
 * constructor installs the host, clears each process-wide subsystem, runs the program's init and
 * main, then calls OnCreate on the current app. Update moves the virtual clock one period before
 * each app update, and Step pairs an update with a render. The input helpers write straight into
 * sys::input, and Press and Click keep their input for one step and release it for the next.
 */
#include "driver.h"

#include "app.h"
#include "asset_cache.h"
#include "graphics.h"
#include "http.h"
#include "input.h"

int bbInit();
int bbMain();

namespace headless {

namespace {
// Loading takes one update per stage; this is comfortably past the last one.
constexpr int kLoadingUpdates = 220;
}  // namespace

Driver::Driver(const Options& options)
    : host_(std::make_unique<HeadlessHost>(options.width, options.height)) {
  // Set before the program starts, so any LoadState from then on returns this text.
  host_->SetStoredState(options.storedState);
  sys::SetHost(host_.get());
  // These subsystems keep global state, so each is cleared before another game boots in the same
  // process.
  sys::app::Reset();
  sys::gfx::Reset();
  sys::input::Reset();
  sys::http::Reset();
  sys::cache::Reset();
  if (options.prefetch) sys::cache::PrefetchDataFolder();
  bbInit();
  bbMain();
  bb_app_ValidateDeviceWindow(false);
  sys::app::Current()->p_OnCreate();
}

Driver::~Driver() {
  sys::cache::Reset();
  sys::app::Reset();
  sys::SetHost(nullptr);
}

void Driver::Update(int count) {
  for (int i = 0; i < count; ++i) {
    host_->AdvanceSeconds(kUpdateSeconds);
    sys::app::Update();
  }
}

void Driver::Render() { sys::app::Render(); }

void Driver::Step(int count) {
  for (int i = 0; i < count; ++i) {
    Update();
    Render();
  }
}

void Driver::FinishLoading() { Step(kLoadingUpdates); }

void Driver::Hold(int key) { sys::input::OnKey(key, true); }
void Driver::Release(int key) { sys::input::OnKey(key, false); }

void Driver::Press(int key) {
  Hold(key);
  Step();
  Release(key);
  Step();
}

float Driver::VirtualToDevice(float v) const {
  const float w = static_cast<float>(host_->DeviceWidth());
  const float h = static_cast<float>(host_->DeviceHeight());
  // The scale is the longer device side over 800. At 640 x 480 it is 0.8, so virtual x 400 becomes
  // device 320.
  const float scale = (w > h ? w : h) / 800.0f;
  return v * scale;
}

void Driver::MouseMove(float x, float y) {
  sys::input::OnMouseMove(VirtualToDevice(x), VirtualToDevice(y));
}

void Driver::MouseDown() { sys::input::OnMouseButton(sys::input::kMouseLeft, true); }
void Driver::MouseUp() { sys::input::OnMouseButton(sys::input::kMouseLeft, false); }

void Driver::Click(float x, float y) {
  MouseMove(x, y);
  MouseDown();
  Step();
  MouseUp();
  Step();
}

void Driver::JoyButton(int pad, int button, bool down) {
  sys::input::OnKey(sys::input::JoyButtonKey(pad, button), down);
}

void Driver::JoyStick(int pad, int pair, float x, float y) {
  sys::input::OnJoyAxes(pad, pair, x, y);
}

void Driver::Resize(int width, int height) { host_->SetDeviceSize(width, height); }

}  // namespace headless
