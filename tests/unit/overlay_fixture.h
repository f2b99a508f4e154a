// A bare host for the overlay screens: a font slot that queues glyphs without
// a sheet, the two menu sounds stood in by fake samples, and one update at a
// time with the controls rebuilt from the keys held.
#pragma once

#include <vector>

#include "glyph_reader.h"
#include "host_fixture.h"
#include "input.h"

namespace overlay_test {

constexpr int kKeyUp = 38;
constexpr int kKeyDown = 40;
constexpr int kKeyLeft = 37;
constexpr int kKeyRight = 39;
constexpr int kKeyZ = 90;  // button1
constexpr int kKeyX = 88;  // button2
constexpr int kKeyC = 67;  // button3
constexpr int kKeyV = 86;  // button4
constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;

constexpr int kSoundMove = 98;
constexpr int kSoundSelect = 99;
constexpr int kFontSlot = 99;
constexpr int kFakeSampleBase = 1000;

class OverlayFixture : public HostFixture {
 protected:
  // `screen` is the overlay's update, run by Run, Press and Tap.
  explicit OverlayFixture(int (*screen)()) : screen_(screen) {
    sys::input::Reset();
    bb_vorn_VORN_GameNum = 511;
    bb_vorn_VORN_Font = kFontSlot;
    bb_vorn_VORN_ImgD[kFontSlot] = 128;
    bb_vorn_VORN_ImgD[81] = 49;
    bb_vorn_VORN_ImgW[90] = 128;
    for (int id : {kSoundMove, kSoundSelect}) {
      auto sound = std::make_shared<c_Sound>();
      sound->sample = static_cast<sys::SampleId>(kFakeSampleBase + id);
      bb_vorn_VORN_SFX[static_cast<size_t>(id)] = sound;
    }
  }
  ~OverlayFixture() override { sys::input::Reset(); }

  static void Key(int code, bool down) { sys::input::OnKey(code, down); }

  // Touch slot 0 down at (x, y) in virtual pixels, moved by dy since the last update.
  static void Touch(float x, float y, int dy = 0) {
    float* slot = bb_vorn_VORN_Touch.data();
    slot[kTouchDown] = 1;
    slot[kTouchX] = x;
    slot[kTouchY] = y;
    bb_vorn_mdAll = 1;
    bb_vorn_msy = dy;
  }
  static void Untouch() {
    bb_vorn_VORN_Touch[kTouchDown] = 0;
    bb_vorn_mdAll = 0;
    bb_vorn_msy = 0;
  }

  // Updates of the screen, as the game runs them: an empty list, the controls, the screen.
  void Run(int count = 1) {
    for (int i = 0; i < count; ++i) {
      bb_vorn_Sprtup = 0;
      bb_vorn_ResetDraw();
      bb_vorn_DoControls();
      screen_();
      sys::input::EndUpdate();
    }
  }
  // Held for one update, then let go for one.
  void Press(int key) {
    Key(key, true);
    Run();
    Key(key, false);
    Run();
  }
  void Tap(float x, float y) {
    Touch(x, y);
    Run();
    Untouch();
    Run();
  }

  // The menu sounds played since the last call, by id.
  std::vector<int> Sounds() {
    std::vector<int> ids;
    for (const headless::AudioCall& call : host.AudioLog()) {
      if (call.op == "play") ids.push_back(static_cast<int>(call.sample) - kFakeSampleBase);
    }
    host.ClearAudioLog();
    return ids;
  }

  // Whether a line of queued text reads exactly `text`.
  static bool Shows(const std::string& text) {
    for (const std::string& line : QueuedLines()) {
      if (line == text) return true;
    }
    return false;
  }

 private:
  int (*screen_)();
};

}  // namespace overlay_test
