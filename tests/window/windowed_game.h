// The real game in a real window under X, run frame by frame as the main
// loop does, with keys sent by xdotool: shared by the window tests of a run
// and by the program that takes the review screenshots.
#pragma once

#include <cstdlib>
#include <string>

#include "app.h"
#include "brondel.h"
#include "glfw_host.h"
#include "vorn.h"

namespace windowed {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

inline float& Plr(int field) { return bb_vorn_plr[static_cast<size_t>(field)]; }

// The game booted in a real window, run frame by frame as the main loop does.
class WindowedGame {
  static constexpr int kResizePolls = 200;
  static constexpr double kResizePause = 0.01;

 public:
  bool Open(int width = kWidth, int height = kHeight) {
    sys::SetHost(&host_);
    bbInit();
    bbMain();
    if (!host_.OpenWindow("Brondel", width, height, sys::kWindowDecorated)) return false;
    bb_app_ValidateDeviceWindow(false);
    sys::app::Current()->p_OnCreate();
    return true;
  }
  ~WindowedGame() {
    sys::app::Reset();
    sys::SetHost(nullptr);
  }

  // Updates and renders, with the window's events gathered first.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      host_.PollEvents();
      sys::app::Update();
      sys::app::Render();
    }
  }

  // A key held for a few frames and let go, the way fingers press.
  bool Press(const char* key) {
    const bool down = Xdo(std::string("keydown ") + key);
    Frames(4);
    const bool up = Xdo(std::string("keyup ") + key);
    Frames(4);
    return down && up;
  }

  glfwhost::Screenshot Shoot() {
    host_.KeepNextFrame();
    Frames(1);
    return host_.KeptFrame();
  }

  // The window at another size, once its events say so; false if they never do.
  bool Resize(int width, int height) {
    host_.SetDeviceWindow(width, height, sys::kWindowDecorated);
    for (int i = 0; i < kResizePolls; ++i) {
      host_.PollEvents();
      if (host_.DeviceWidth() == width && host_.DeviceHeight() == height) return true;
      host_.Sleep(kResizePause);
    }
    return false;
  }

  // The committed list drawn again, with no update in between, as shown.
  glfwhost::Screenshot Redraw() {
    host_.KeepNextFrame();
    sys::app::Render();
    return host_.KeptFrame();
  }

  static bool Xdo(const std::string& arguments) {
    return std::system(("xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0;
  }

 private:
  glfwhost::GlfwHost host_;
};

// Puts the hero one cell left of the first open castle of the world.
inline void BesideACastle() {
  for (int cell = 0; cell < kWorldSize * kWorldSize; ++cell) {
    const size_t base = static_cast<size_t>(cell) * kGridLayers;
    if (bb_vorn_grid[base + kLayerSite] != kSiteCastle) continue;
    if (bb_vorn_grid[base + kLayerCastleCounter] != 0) continue;
    Plr(kPlrCellX) = static_cast<float>(cell % kWorldSize - 1);
    Plr(kPlrCellY) = static_cast<float>(cell / kWorldSize);
    break;
  }
  Plr(kPlrOffX) = Plr(kPlrOffY) = 0;
}

// From the title menu into a run on "Easy", the camera settled on the hero.
inline bool StartEasyRun(WindowedGame& game) {
  game.Frames(220);  // the loading screen
  if (!WindowedGame::Xdo("search --sync --name '^Brondel$' windowfocus --sync")) return false;
  const bool keys = game.Press("Return") && game.Press("Up") && game.Press("Return");  // "Start Game", "Easy"
  if (!keys || bb_vorn_VORN_GameMode != kModePlaying) return false;
  game.Frames(60);
  return true;
}

// Walks the hero into the first open castle; true once the fight is on and
// its banner and the hurt blink are over.
inline bool WalkIntoACastle(WindowedGame& game) {
  BesideACastle();
  if (!WindowedGame::Xdo("keydown Right")) return false;
  for (int i = 0; i < 200 && Plr(kPlrPlace) != 1; ++i) game.Frames(1);
  if (!WindowedGame::Xdo("keyup Right") || Plr(kPlrPlace) != 1) return false;
  game.Frames(130);
  return true;
}

}  // namespace windowed
