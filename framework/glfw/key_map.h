// The game's key codes for GLFW keys, and the bookkeeping that turns GLFW's
// key actions into the game's key events.
#pragma once

#include <array>
#include <optional>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "input.h"

namespace glfwhost {

// The game's code for a GLFW key, or 0 when the game has none for it.
int GameKeyCode(int glfwKey);

struct KeyEvent {
  int code;
  bool down;
  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// Drops repeats, and keeps a code that two keys share (left and right Shift,
// left and right Ctrl) down until the last of them is released.
class KeyTracker {
 public:
  std::optional<KeyEvent> OnKey(int glfwKey, int action);

 private:
  std::array<bool, GLFW_KEY_LAST + 1> pressed_{};
  std::array<int, sys::input::kKeyCount> held_{};
};

}  // namespace glfwhost
