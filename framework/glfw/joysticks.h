// The first four joysticks present, read each poll and fed to the input
// state as the game's pads 0..3.
#pragma once

#include <array>
#include <span>

#include "input.h"

namespace glfwhost {

// One pad as the game reads it.
struct PadState {
  std::array<bool, sys::input::kJoyButtons> buttons{};
  // x, y of the left stick, the right stick and the triggers; y is positive
  // with the stick pushed up.
  std::array<float, 6> axes{};
};

// A pad GLFW has a gamepad mapping for (its 15 buttons and 6 axes), laid out
// as the game expects: A, B, X, Y, shoulders, back, start, d-pad left, up,
// right, down, stick presses, guide. Triggers read 0 at rest and 1 pulled.
PadState GamepadPad(std::span<const unsigned char> buttons, std::span<const float> axes);
// A pad without a mapping: buttons as the device numbers them, axes in pairs.
// Missing buttons and axes read 0.
PadState RawPad(std::span<const unsigned char> buttons, std::span<const float> axes);

class Joysticks {
 public:
  void Poll();

 private:
  struct Pad {
    int joystick = -1;  // GLFW's id, -1 when the slot is empty
    PadState state;
  };
  void Feed(int pad, int joystick, const PadState& state);
  void Drop(int pad);

  std::array<Pad, sys::input::kJoyPads> pads_;
};

}  // namespace glfwhost
