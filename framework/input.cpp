/*
 * Keeps one global table of input state that hosts write and the game reads. Keyboard keys, mouse
 * buttons 1..3, joystick buttons from 256 and touches from 384 share one code space, so they all
 * get the same held and hit tracking. EndUpdate closes each update's hit window and applies the
 * releases that were held back.
 */
#include "input.h"

#include <array>
#include <cstddef>

namespace {

struct InputState {
  std::array<bool, sys::input::kKeyCount> down{};
  std::array<int, sys::input::kKeyCount> hits{};
  // Released before any update saw the press: held until the update ends, so
  // that a tap quicker than an update still counts.
  std::array<bool, sys::input::kKeyCount> releaseAfterUpdate{};
  float mouseX = 0, mouseY = 0;
  std::array<float, sys::input::kTouchSlots> touchX{}, touchY{};
  // Joystick axis pairs (x, y) per pad: left stick, right stick, triggers.
  std::array<std::array<float, 6>, sys::input::kJoyPads> joy{};
};

InputState g_input;

bool ValidKey(int code) { return code > 0 && code < sys::input::kKeyCount; }

}  // namespace

namespace sys::input {

void OnKey(int code, bool down) {
  if (!ValidKey(code)) return;
  const size_t k = static_cast<size_t>(code);
  if (down) {
    // A hit counts only when the key goes from up to down. A release after a hit is deferred, so
    // the key stays down and further presses in the same update add nothing: hits never exceed 1
    // between EndUpdate calls.
    if (!g_input.down[k]) ++g_input.hits[k];
    g_input.down[k] = true;
    g_input.releaseAfterUpdate[k] = false;
    return;
  }
  // Example: a key pressed and released before any update leaves hits at 1 and the key down. That
  // update sees KeyHit 1 and KeyDown 1, and EndUpdate then releases it.
  if (g_input.hits[k] > 0) {
    g_input.releaseAfterUpdate[k] = true;
    return;
  }
  g_input.down[k] = false;
}

void OnMouseMove(float x, float y) {
  g_input.mouseX = x;
  g_input.mouseY = y;
  g_input.touchX[0] = x;
  g_input.touchY[0] = y;
}

void OnMouseButton(int button, bool down) {
  if (button < kMouseLeft || button > kMouseMiddle) return;
  OnKey(button, down);
  if (button == kMouseLeft) OnKey(kTouchFirst, down);
}

void OnJoyAxes(int pad, int pair, float x, float y) {
  if (pad < 0 || pad >= kJoyPads || pair < 0 || pair > 2) return;
  auto& axes = g_input.joy[static_cast<size_t>(pad)];
  // Pair p is stored at 2p and 2p + 1, so the right stick, pair 1, uses slots 2 and 3.
  axes[static_cast<size_t>(pair * 2)] = x;
  axes[static_cast<size_t>(pair * 2 + 1)] = y;
}

void ClearJoystick(int pad) {
  if (pad < 0 || pad >= kJoyPads) return;
  g_input.joy[static_cast<size_t>(pad)] = {};
  // The buttons go through OnKey, so the deferred-release rule still applies to them.
  for (int b = 0; b < kJoyButtons; ++b) OnKey(JoyButtonKey(pad, b), false);
}

void EndUpdate() {
  g_input.hits = {};
  for (size_t k = 0; k < g_input.down.size(); ++k) {
    if (g_input.releaseAfterUpdate[k]) g_input.down[k] = false;
  }
  g_input.releaseAfterUpdate = {};
}

void Reset() { g_input = InputState(); }

}  // namespace sys::input

int bb_input_KeyDown(int key) {
  return ValidKey(key) && g_input.down[static_cast<size_t>(key)] ? 1 : 0;
}

int bb_input_KeyHit(int key) {
  return ValidKey(key) ? g_input.hits[static_cast<size_t>(key)] : 0;
}

float bb_input_MouseX() { return g_input.mouseX; }
float bb_input_MouseY() { return g_input.mouseY; }

float bb_input_TouchX(int index) {
  if (index < 0 || index >= sys::input::kTouchSlots) return 0;
  return g_input.touchX[static_cast<size_t>(index)];
}

float bb_input_TouchY(int index) {
  if (index < 0 || index >= sys::input::kTouchSlots) return 0;
  return g_input.touchY[static_cast<size_t>(index)];
}

namespace {

float JoyAxis(int index, int unit, int component) {
  if (unit < 0 || unit >= sys::input::kJoyPads || index < 0 || index > 2) return 0;
  return g_input.joy[static_cast<size_t>(unit)][static_cast<size_t>(index * 2 + component)];
}

}  // namespace

float bb_input_JoyX(int index, int unit) { return JoyAxis(index, unit, 0); }
float bb_input_JoyY(int index, int unit) { return JoyAxis(index, unit, 1); }
