#include "key_map.h"

namespace glfwhost {

namespace {

constexpr int kCodeBackspace = 8;
constexpr int kCodeTab = 9;
constexpr int kCodeEnter = 13;
constexpr int kCodeShift = 16;
constexpr int kCodeCtrl = 17;
constexpr int kCodeEscape = 27;
constexpr int kCodeSpace = 32;
constexpr int kCodeLeft = 37;
constexpr int kCodeUp = 38;
constexpr int kCodeRight = 39;
constexpr int kCodeDown = 40;
constexpr int kCodeDelete = 46;
constexpr int kCodePad0 = 96;
constexpr int kCodeF1 = 112;
constexpr int kCodeGrave = 192;

struct Named {
  int glfwKey;
  int code;
};

// Number-pad Enter is deliberately absent: the game never had a code for it.
constexpr Named kNamedKeys[] = {
    {GLFW_KEY_BACKSPACE, kCodeBackspace}, {GLFW_KEY_TAB, kCodeTab},
    {GLFW_KEY_ENTER, kCodeEnter},         {GLFW_KEY_LEFT_SHIFT, kCodeShift},
    {GLFW_KEY_RIGHT_SHIFT, kCodeShift},   {GLFW_KEY_LEFT_CONTROL, kCodeCtrl},
    {GLFW_KEY_RIGHT_CONTROL, kCodeCtrl},  {GLFW_KEY_ESCAPE, kCodeEscape},
    {GLFW_KEY_SPACE, kCodeSpace},         {GLFW_KEY_LEFT, kCodeLeft},
    {GLFW_KEY_UP, kCodeUp},               {GLFW_KEY_RIGHT, kCodeRight},
    {GLFW_KEY_DOWN, kCodeDown},           {GLFW_KEY_DELETE, kCodeDelete},
    {GLFW_KEY_GRAVE_ACCENT, kCodeGrave},
};

}  // namespace

int GameKeyCode(int glfwKey) {
  // Letters and digits carry their ASCII codes in both schemes.
  if (glfwKey >= GLFW_KEY_A && glfwKey <= GLFW_KEY_Z) return glfwKey;
  if (glfwKey >= GLFW_KEY_0 && glfwKey <= GLFW_KEY_9) return glfwKey;
  if (glfwKey >= GLFW_KEY_KP_0 && glfwKey <= GLFW_KEY_KP_9) return kCodePad0 + glfwKey - GLFW_KEY_KP_0;
  if (glfwKey >= GLFW_KEY_F1 && glfwKey <= GLFW_KEY_F12) return kCodeF1 + glfwKey - GLFW_KEY_F1;
  for (const Named& named : kNamedKeys) {
    if (named.glfwKey == glfwKey) return named.code;
  }
  return 0;
}

std::optional<KeyEvent> KeyTracker::OnKey(int glfwKey, int action) {
  if (action == GLFW_REPEAT || glfwKey < 0 || glfwKey > GLFW_KEY_LAST) return std::nullopt;
  const int code = GameKeyCode(glfwKey);
  if (code == 0) return std::nullopt;
  const bool down = action == GLFW_PRESS;
  bool& pressed = pressed_[static_cast<size_t>(glfwKey)];
  if (pressed == down) return std::nullopt;
  pressed = down;
  int& held = held_[static_cast<size_t>(code)];
  held += down ? 1 : -1;
  // Only the first key of a shared code to go down, and the last to come up, count.
  if (held == (down ? 1 : 0)) return KeyEvent{code, down};
  return std::nullopt;
}

}  // namespace glfwhost
