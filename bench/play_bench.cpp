// CPU of the real game in a real window (run it under xvfb-run, on a screen
// of at least 1920 x 1080): per frame while the title stands settled, while
// the hero stands on the world, and while the hero walks about at three
// window sizes. Frames run back to back, each an update and a render as the
// main loop's passes are; the process's CPU time counts the renderer's
// threads too. Printed per frame and as a share of one core at 60 frames a
// second, which is what the game runs at.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "app.h"
#include "brondel.h"
#include "glfw_host.h"
#include "input.h"
#include "vorn.h"

namespace {

constexpr int kLoadingFrames = 300;  // loading, then the title's artwork settles
constexpr int kSettleFrames = 120;
constexpr int kMeasuredFrames = 240;
constexpr int kStepFrames = 30;  // each leg of a walk round a square
constexpr int kFramesPerSecond = 60;
constexpr int kKeyRight = 39, kKeyDown = 40, kKeyLeft = 37, kKeyUp = 38;
constexpr int kClearOfCastles = 12;  // cells from the start in every direction

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

float& Plr(int field) { return bb_vorn_plr[static_cast<size_t>(field)]; }

class Game {
 public:
  bool Open() {
    sys::SetHost(&host_);
    bbInit();
    bbMain();
    if (!host_.OpenWindow("Brondel", 640, 480, sys::kWindowDecorated)) return false;
    host_.SetSwapInterval(0);
    bb_app_ValidateDeviceWindow(false);
    sys::app::Current()->p_OnCreate();
    return true;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      host_.PollEvents();
      sys::app::Update();
      sys::app::Render();
    }
  }

  bool Resize(int width, int height) {
    host_.SetDeviceWindow(width, height, sys::kWindowDecorated);
    for (int i = 0; i < 200; ++i) {
      host_.PollEvents();
      if (host_.DeviceWidth() == width && host_.DeviceHeight() == height) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

 private:
  glfwhost::GlfwHost host_;
};

// A cell near the middle of the world with no castle within reach of a walk.
void PlaceHeroInTheOpen() {
  const auto castleNear = [](int cx, int cy) {
    for (int y = cy - kClearOfCastles; y <= cy + kClearOfCastles; ++y) {
      for (int x = cx - kClearOfCastles; x <= cx + kClearOfCastles; ++x) {
        const size_t base = (static_cast<size_t>(y) * kWorldSize + x) * kGridLayers;
        if (bb_vorn_grid[base + kLayerSite] == kSiteCastle) return true;
      }
    }
    return false;
  };
  int cx = kWorldSize / 2, cy = kWorldSize / 2;
  while (castleNear(cx, cy) && cx < kWorldSize - 2 * kClearOfCastles) cx += kClearOfCastles;
  Plr(kPlrCellX) = static_cast<float>(cx);
  Plr(kPlrCellY) = static_cast<float>(cy);
  Plr(kPlrOffX) = Plr(kPlrOffY) = 0;
}

void Report(const char* what, int frames, double cpu, double wall) {
  const double cpuMs = cpu * 1000.0 / frames;
  std::printf("  %-28s CPU %6.2f ms/frame = %5.1f %% of a core at %d frames/s (wall %.2f ms/frame)\n",
              what, cpuMs, cpuMs * kFramesPerSecond / 10.0, kFramesPerSecond,
              wall * 1000.0 / frames);
}

template <typename Run>
void Measure(const char* what, int frames, Run run) {
  const double cpu = ProcessCpuSeconds();
  const double wall = WallSeconds();
  run();
  Report(what, frames, ProcessCpuSeconds() - cpu, WallSeconds() - wall);
}

void Walk(Game& game) {
  for (int key : {kKeyRight, kKeyDown, kKeyLeft, kKeyUp}) {
    sys::input::OnKey(key, true);
    game.Frames(kStepFrames);
    sys::input::OnKey(key, false);
  }
}

}  // namespace

int main() {
  std::printf("play_bench: the real game in a window, frames back to back\n");
  Game game;
  if (!game.Open()) {
    std::printf("  skipped, no window (run under xvfb-run)\n");
    return 0;
  }
  game.Frames(kLoadingFrames);
  Measure("settled title, 640x480", kMeasuredFrames, [&] { game.Frames(kMeasuredFrames); });

  bb_vorn_VORN_GameType = 1;
  bb_vorn_VORN_GameMode = kModeStart;
  game.Frames(1);
  PlaceHeroInTheOpen();
  game.Frames(kSettleFrames);
  Measure("standing on the world, 640x480", kMeasuredFrames, [&] { game.Frames(kMeasuredFrames); });

  const struct {
    int width, height;
    const char* name;
  } sizes[] = {{640, 480, "walking, 640x480"},
               {1366, 768, "walking, 1366x768"},
               {1920, 1080, "walking, 1920x1080"}};
  for (const auto& size : sizes) {
    if (!game.Resize(size.width, size.height)) {
      std::printf("  %s: the window did not take the size\n", size.name);
      continue;
    }
    Walk(game);  // settles the renderer at the size
    Measure(size.name, 2 * 4 * kStepFrames, [&] {
      Walk(game);
      Walk(game);
    });
  }
  return 0;
}
