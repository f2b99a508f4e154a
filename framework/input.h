// Key, mouse, touch and joystick state as the game reads it. Hosts feed
// events in; the game reads held states and the hits since the last update.
#pragma once

namespace sys::input {

constexpr int kKeyCount = 512;
constexpr int kMouseLeft = 1;
constexpr int kMouseRight = 2;
constexpr int kMouseMiddle = 3;
constexpr int kJoyFirst = 256;  // button b of pad j is 256 + 32 j + b
constexpr int kJoyButtons = 32;
constexpr int kJoyPads = 4;
constexpr int kTouchFirst = 384;  // touch slot 0 is served by the mouse
constexpr int kTouchSlots = 10;
constexpr int kKeyClose = 432;   // the window's close button

constexpr int JoyButtonKey(int pad, int button) { return kJoyFirst + kJoyButtons * pad + button; }

// Host side. Codes outside 1..511 are ignored.
void OnKey(int code, bool down);
void OnMouseMove(float x, float y);  // device pixels
void OnMouseButton(int button, bool down);  // 1..3; the left button is also touch 0
void OnJoyAxes(int pad, int pair, float x, float y);  // pairs 0..2
void ClearJoystick(int pad);  // a pad that went away reads as released
void EndUpdate();  // hit counts start again
void Reset();

}  // namespace sys::input

int bb_input_KeyDown(int key);
int bb_input_KeyHit(int key);
float bb_input_MouseX();
float bb_input_MouseY();
float bb_input_TouchX(int index);
float bb_input_TouchY(int index);
// Axis pair `index` (0 left stick, 1 right stick, 2 triggers) of joystick `unit`.
float bb_input_JoyX(int index, int unit);
float bb_input_JoyY(int index, int unit);
