// A stand-in for the game behind the real program entry: it opens and draws
// like the game and ends on F4 as the game does; C crashes it on purpose.
#include <csignal>

#include "app.h"
#include "graphics.h"
#include "input.h"
#include "runtime.h"

namespace {

constexpr int kKeyC = 67;
constexpr int kKeyF4 = 115;
constexpr int kUpdateRate = 60;

class ProbeGame : public c_App {
 public:
  int p_OnCreate() override {
    bb_app_SetUpdateRate(kUpdateRate);
    bb_app_SetSwapInterval(1);
    return 0;
  }
  int p_OnUpdate() override {
    if (bb_input_KeyHit(kKeyF4)) bbError("");
    if (bb_input_KeyHit(kKeyC)) std::raise(SIGSEGV);
    return 0;
  }
  int p_OnRender() override {
    bb_graphics_SetColor(0, 64, 128);
    bb_graphics_DrawRect(0, 0, static_cast<float>(bb_app_DeviceWidth()),
                         static_cast<float>(bb_app_DeviceHeight()));
    return 0;
  }
};

}  // namespace

int bbInit() { return 0; }

int bbMain() {
  (new ProbeGame)->m_new();
  return 0;
}
