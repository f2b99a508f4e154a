/*
 * Turns the connected joysticks into the game's pad input once per poll. Poll gives pad slots to
 * present devices in GLFW's id order, up to kJoyPads, and drops every slot left over. Each device
 * is read through GLFW's gamepad mapping when it has one, else by raw index; Feed then sends key
 * events only for buttons that changed, and every stick pair on each poll.
 */
#include "joysticks.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace glfwhost {

namespace {

// GLFW's gamepad button for each of the game's pad buttons 0..14.
constexpr int kGamepadLayout[] = {
    GLFW_GAMEPAD_BUTTON_A,          GLFW_GAMEPAD_BUTTON_B,
    GLFW_GAMEPAD_BUTTON_X,          GLFW_GAMEPAD_BUTTON_Y,
    GLFW_GAMEPAD_BUTTON_LEFT_BUMPER, GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER,
    GLFW_GAMEPAD_BUTTON_BACK,       GLFW_GAMEPAD_BUTTON_START,
    GLFW_GAMEPAD_BUTTON_DPAD_LEFT,  GLFW_GAMEPAD_BUTTON_DPAD_UP,
    GLFW_GAMEPAD_BUTTON_DPAD_RIGHT, GLFW_GAMEPAD_BUTTON_DPAD_DOWN,
    GLFW_GAMEPAD_BUTTON_LEFT_THUMB, GLFW_GAMEPAD_BUTTON_RIGHT_THUMB,
    GLFW_GAMEPAD_BUTTON_GUIDE,
};

// The six axes go out as three x/y pairs: left stick, right stick, then the left and right
// triggers.
constexpr int kAxisPairs = 3;

float AxisAt(std::span<const float> axes, size_t index) {
  return index < axes.size() ? axes[index] : 0.0f;
}

bool ButtonAt(std::span<const unsigned char> buttons, size_t index) {
  return index < buttons.size() && buttons[index] == GLFW_PRESS;
}

// GLFW reports triggers from -1 at rest to 1 pulled.
float TriggerAt(std::span<const float> axes, size_t index) {
  // Maps -1..1 to 0..1: at rest -1 gives 0, half pulled 0 gives 0.5.
  return index < axes.size() ? (axes[index] + 1.0f) * 0.5f : 0.0f;
}

PadState ReadJoystick(int joystick) {
  GLFWgamepadstate gamepad;
  if (glfwGetGamepadState(joystick, &gamepad)) return GamepadPad(gamepad.buttons, gamepad.axes);
  int buttonCount = 0;
  int axisCount = 0;
  const unsigned char* buttons = glfwGetJoystickButtons(joystick, &buttonCount);
  const float* axes = glfwGetJoystickAxes(joystick, &axisCount);
  // A null array from GLFW becomes an empty span, so every button reads up and every axis 0.
  return RawPad({buttons, buttons ? static_cast<size_t>(buttonCount) : 0},
                {axes, axes ? static_cast<size_t>(axisCount) : 0});
}

}  // namespace

PadState GamepadPad(std::span<const unsigned char> buttons, std::span<const float> axes) {
  PadState pad;
  for (size_t b = 0; b < std::size(kGamepadLayout); ++b) {
    pad.buttons[b] = ButtonAt(buttons, static_cast<size_t>(kGamepadLayout[b]));
  }
  // Stick y is negated so pushing up gives a positive value.
  pad.axes = {AxisAt(axes, GLFW_GAMEPAD_AXIS_LEFT_X),   -AxisAt(axes, GLFW_GAMEPAD_AXIS_LEFT_Y),
              AxisAt(axes, GLFW_GAMEPAD_AXIS_RIGHT_X),  -AxisAt(axes, GLFW_GAMEPAD_AXIS_RIGHT_Y),
              TriggerAt(axes, GLFW_GAMEPAD_AXIS_LEFT_TRIGGER),
              TriggerAt(axes, GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER)};
  return pad;
}

PadState RawPad(std::span<const unsigned char> buttons, std::span<const float> axes) {
  PadState pad;
  for (size_t b = 0; b < pad.buttons.size(); ++b) pad.buttons[b] = ButtonAt(buttons, b);
  // The two sticks come first on most devices; their y grows downward.
  pad.axes = {AxisAt(axes, 0), -AxisAt(axes, 1), AxisAt(axes, 2),
              -AxisAt(axes, 3), AxisAt(axes, 4), AxisAt(axes, 5)};
  return pad;
}

void Joysticks::Poll() {
  int pad = 0;
  for (int joystick = GLFW_JOYSTICK_1; joystick <= GLFW_JOYSTICK_LAST; ++joystick) {
    if (pad == sys::input::kJoyPads) break;
    if (!glfwJoystickPresent(joystick)) continue;
    Feed(pad++, joystick, ReadJoystick(joystick));
  }
  // Devices at ids 0 and 2 fill pads 0 and 1; unplug id 0 and id 2 moves into pad 0, Feed drops
  // pad 0's old state, and this loop drops pad 1.
  for (; pad < sys::input::kJoyPads; ++pad) Drop(pad);
}

void Joysticks::Feed(int pad, int joystick, const PadState& state) {
  Pad& slot = pads_[static_cast<size_t>(pad)];
  // Another device moved into this slot: nothing it holds carries over.
  if (slot.joystick != joystick) {
    // Drop clears what the old device held and resets the slot before the new device's buttons are
    // compared against it.
    Drop(pad);
    slot.joystick = joystick;
  }
  for (size_t b = 0; b < state.buttons.size(); ++b) {
    if (state.buttons[b] == slot.state.buttons[b]) continue;
    sys::input::OnKey(sys::input::JoyButtonKey(pad, static_cast<int>(b)), state.buttons[b]);
  }
  for (int pair = 0; pair < kAxisPairs; ++pair) {
    const size_t x = static_cast<size_t>(pair) * 2;
    sys::input::OnJoyAxes(pad, pair, state.axes[x], state.axes[x + 1]);
  }
  slot.state = state;
}

void Joysticks::Drop(int pad) {
  Pad& slot = pads_[static_cast<size_t>(pad)];
  // An empty slot has nothing to clear.
  if (slot.joystick < 0) return;
  sys::input::ClearJoystick(pad);
  slot = Pad();
}

}  // namespace glfwhost
