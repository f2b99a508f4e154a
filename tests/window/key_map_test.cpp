/*
 * Tests the translation of GLFW keys to the game's key codes, and the KeyTracker that turns GLFW
 * key actions into down and up events. Left and right Shift share code 16 and the two Controls
 * share 17, so KeyTracker reports down on the first side pressed and up only once both are
 * released. It drops repeats, keys without a game code and releases of keys it never saw pressed.
 */
#include "key_map.h"

#include <gtest/gtest.h>

namespace glfwhost {
namespace {

TEST(KeyMap, GivesTheGameCodes) {
  struct Case {
    int glfwKey;
    int code;
  };
  // Letters and digits give their ASCII values (A 65, 0 48), keypad digits run from 96 and F1 to
  // F12 from 112; a key with no game code gives 0.
  const Case cases[] = {
      {GLFW_KEY_LEFT, 37},          {GLFW_KEY_UP, 38},           {GLFW_KEY_RIGHT, 39},
      {GLFW_KEY_DOWN, 40},          {GLFW_KEY_A, 65},            {GLFW_KEY_Z, 90},
      {GLFW_KEY_0, 48},             {GLFW_KEY_9, 57},            {GLFW_KEY_KP_0, 96},
      {GLFW_KEY_KP_5, 101},         {GLFW_KEY_KP_9, 105},        {GLFW_KEY_F1, 112},
      {GLFW_KEY_F2, 113},           {GLFW_KEY_F4, 115},          {GLFW_KEY_F11, 122},
      {GLFW_KEY_F12, 123},          {GLFW_KEY_ENTER, 13},        {GLFW_KEY_ESCAPE, 27},
      {GLFW_KEY_SPACE, 32},         {GLFW_KEY_TAB, 9},           {GLFW_KEY_GRAVE_ACCENT, 192},
      {GLFW_KEY_DELETE, 46},        {GLFW_KEY_BACKSPACE, 8},     {GLFW_KEY_LEFT_SHIFT, 16},
      {GLFW_KEY_RIGHT_SHIFT, 16},   {GLFW_KEY_LEFT_CONTROL, 17}, {GLFW_KEY_RIGHT_CONTROL, 17},
      // Not the game's keys.
      {GLFW_KEY_KP_ENTER, 0},       {GLFW_KEY_F13, 0},           {GLFW_KEY_LEFT_ALT, 0},
      {GLFW_KEY_UNKNOWN, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GameKeyCode(c.glfwKey), c.code) << "GLFW key " << c.glfwKey;
}

// Wrapped in optional to compare directly with OnKey, which returns nullopt when nothing changes
// for the game.
std::optional<KeyEvent> Down(int code) { return KeyEvent{code, true}; }
std::optional<KeyEvent> Up(int code) { return KeyEvent{code, false}; }

TEST(KeyTracker, SharedCodeStaysDownUntilBothSidesAreUp) {
  KeyTracker keys;
  EXPECT_EQ(keys.OnKey(GLFW_KEY_LEFT_SHIFT, GLFW_PRESS), Down(16));
  EXPECT_EQ(keys.OnKey(GLFW_KEY_RIGHT_SHIFT, GLFW_PRESS), std::nullopt);
  EXPECT_EQ(keys.OnKey(GLFW_KEY_LEFT_SHIFT, GLFW_RELEASE), std::nullopt);
  EXPECT_EQ(keys.OnKey(GLFW_KEY_RIGHT_SHIFT, GLFW_RELEASE), Up(16));
}

TEST(KeyTracker, DropsRepeatsAndReleasesOfKeysItNeverSawPressed) {
  KeyTracker keys;
  // Held before the window had focus: its release must not unbalance Ctrl.
  EXPECT_EQ(keys.OnKey(GLFW_KEY_RIGHT_CONTROL, GLFW_RELEASE), std::nullopt);
  EXPECT_EQ(keys.OnKey(GLFW_KEY_LEFT_CONTROL, GLFW_PRESS), Down(17));
  EXPECT_EQ(keys.OnKey(GLFW_KEY_LEFT_CONTROL, GLFW_REPEAT), std::nullopt);
  EXPECT_EQ(keys.OnKey(GLFW_KEY_LEFT_CONTROL, GLFW_RELEASE), Up(17));
  EXPECT_EQ(keys.OnKey(GLFW_KEY_KP_ENTER, GLFW_PRESS), std::nullopt);
}

}  // namespace
}  // namespace glfwhost
