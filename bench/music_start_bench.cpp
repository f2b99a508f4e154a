// How long the update that enters a castle holds the main thread on the real
// host with a sound device (run it under xvfb-run with ALSOFT_DRIVERS=null):
// the count-down, the first fight step and starting the fight's tune, whose
// file is read and decoded from its start each time. Target: under 0.2 ms.
// Also the tune start alone, and the same entry while the previous tune is
// still being opened.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <thread>
#include <vector>

#include "app.h"
#include "asset_cache.h"
#include "castle_entry.h"
#include "glfw_host.h"
#include "vorn.h"

int bbInit();
int bbMain();

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
// Loading takes one update per stage; this is comfortably past the last one.
constexpr int kLoadingUpdates = 220;
constexpr int kRounds = 200;
// Castle entries are seconds apart in play; this is time enough for the
// previous tune to be opened and primed.
constexpr auto kBetweenRounds = std::chrono::milliseconds(25);

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double WallMs() {
  using Clock = std::chrono::steady_clock;
  return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

struct Cost {
  std::vector<double> wall, cpu;

  template <typename Work>
  void Measure(Work work) {
    const double cpu0 = ThreadCpuMs();
    const double wall0 = WallMs();
    work();
    wall.push_back(WallMs() - wall0);
    cpu.push_back(ThreadCpuMs() - cpu0);
  }

  static double Rank(std::vector<double> v, double at) {
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(at * static_cast<double>(v.size() - 1))];
  }

  void Print(const char* what) const {
    std::printf("  %-44s wall median %.3f ms, p90 %.3f ms, max %.3f ms; CPU median %.3f ms\n", what,
                Rank(wall, 0.5), Rank(wall, 0.9), Rank(wall, 1.0), Rank(cpu, 0.5));
  }
};

// The real game, loaded and in a run on the overworld.
void Boot(glfwhost::GlfwHost& host) {
  sys::SetHost(&host);
  sys::cache::PrefetchDataFolder();
  if (!glfwInit()) {
    std::fprintf(stderr, "music_start_bench: GLFW does not start (no display?)\n");
    std::exit(1);
  }
  bbInit();
  bbMain();
  if (!host.OpenWindow("music_start_bench", kWidth, kHeight, sys::kWindowDecorated)) {
    std::fprintf(stderr, "music_start_bench: no window (run it under xvfb-run)\n");
    std::exit(1);
  }
  if (!host.OpenAudio()) {
    std::fprintf(stderr, "music_start_bench: no sound device (set ALSOFT_DRIVERS=null)\n");
    std::exit(1);
  }
  bb_app_ValidateDeviceWindow(false);
  sys::app::Current()->p_OnCreate();
  for (int i = 0; i < kLoadingUpdates; ++i) sys::app::Update();
  bb_vorn_VORN_GameType = 3;
  bb_vorn_VORN_GameMode = kModeStart;
  sys::app::Update();
}

}  // namespace

int main() {
  glfwhost::GlfwHost host;
  Boot(host);
  const castle_entry::Door door;
  std::printf("music_start_bench: %d castle entries on the real host, %d ms apart\n", kRounds,
              static_cast<int>(kBetweenRounds.count()));

  Cost entry, tune, hurried;
  for (int i = 0; i < kRounds; ++i) {
    door.Ready();
    std::this_thread::sleep_for(kBetweenRounds);
    entry.Measure([] { sys::app::Update(); });
  }
  for (int i = 0; i < kRounds; ++i) {
    std::this_thread::sleep_for(kBetweenRounds);
    tune.Measure([] { bb_vorn_PlayTune("Intense", 1); });
  }
  // No pause: each entry asks for the tune while the last one is still opening.
  for (int i = 0; i < kRounds; ++i) {
    door.Ready();
    hurried.Measure([] { sys::app::Update(); });
  }
  entry.Print("update entering a castle:");
  tune.Print("tune start alone (PlayTune):");
  hurried.Print("entry while the last tune still opens:");
  std::fflush(stdout);
  // Straight out: the game's own exit path would wait for nothing we need.
  std::_Exit(0);
}
