/*
 * Tests how GLFW pad input becomes the game's PadState. GamepadPad maps the standard gamepad
 * layout to the game's button order and axis signs, and RawPad copies a joystick's raw arrays. The
 * cases pin the 15 gamepad buttons to game buttons 0 to 14, the flipped vertical stick axes,
 * triggers rescaled from -1..1 to 0..1, and zero for buttons and axes a device lacks.
 */
#include "joysticks.h"

#include <gtest/gtest.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace glfwhost {
namespace {

// GLFW reports a released trigger as -1, not 0.
constexpr float kTriggerAtRest = -1.0f;

TEST(GamepadPad, LaysButtonsOutAsTheGameExpects) {
  struct Case {
    int gamepadButton;
    size_t gameButton;
  };
  const Case cases[] = {
      {GLFW_GAMEPAD_BUTTON_A, 0},           {GLFW_GAMEPAD_BUTTON_B, 1},
      {GLFW_GAMEPAD_BUTTON_X, 2},           {GLFW_GAMEPAD_BUTTON_Y, 3},
      {GLFW_GAMEPAD_BUTTON_LEFT_BUMPER, 4}, {GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER, 5},
      {GLFW_GAMEPAD_BUTTON_BACK, 6},        {GLFW_GAMEPAD_BUTTON_START, 7},
      {GLFW_GAMEPAD_BUTTON_DPAD_LEFT, 8},   {GLFW_GAMEPAD_BUTTON_DPAD_UP, 9},
      {GLFW_GAMEPAD_BUTTON_DPAD_RIGHT, 10}, {GLFW_GAMEPAD_BUTTON_DPAD_DOWN, 11},
      {GLFW_GAMEPAD_BUTTON_LEFT_THUMB, 12}, {GLFW_GAMEPAD_BUTTON_RIGHT_THUMB, 13},
      {GLFW_GAMEPAD_BUTTON_GUIDE, 14},
  };
  // Two sticks, then the two triggers, held at rest so that only the pressed button shows.
  const float axes[6] = {0, 0, 0, 0, kTriggerAtRest, kTriggerAtRest};
  for (const Case& c : cases) {
    unsigned char buttons[GLFW_GAMEPAD_BUTTON_LAST + 1] = {};
    buttons[c.gamepadButton] = GLFW_PRESS;
    const PadState pad = GamepadPad(buttons, axes);
    for (size_t b = 0; b < pad.buttons.size(); ++b) {
      EXPECT_EQ(pad.buttons[b], b == c.gameButton) << "gamepad button " << c.gamepadButton
                                                   << ", game button " << b;
    }
  }
}

TEST(GamepadPad, SticksReadUpAsPositiveAndTriggersFromZero) {
  const unsigned char buttons[GLFW_GAMEPAD_BUTTON_LAST + 1] = {};
  // Left stick up and right, right stick down and left, left trigger half pulled.
  const float axes[6] = {0.5f, -1.0f, -0.25f, 0.75f, 0.0f, kTriggerAtRest};
  const PadState pad = GamepadPad(buttons, axes);
  // The vertical axes 1 and 3 change sign, and a trigger maps by (v + 1) / 2: 0 gives 0.5 and -1
  // gives 0.
  const std::array<float, 6> expected = {0.5f, 1.0f, -0.25f, -0.75f, 0.5f, 0.0f};
  EXPECT_EQ(pad.axes, expected);
}

TEST(RawPad, ReadsMissingButtonsAndAxesAsZero) {
  const unsigned char buttons[3] = {GLFW_RELEASE, GLFW_PRESS, GLFW_PRESS};
  const float axes[3] = {0.25f, 0.5f, 1.0f};
  const PadState pad = RawPad(buttons, axes);
  std::array<bool, 32> expectedButtons{};
  expectedButtons[1] = expectedButtons[2] = true;
  EXPECT_EQ(pad.buttons, expectedButtons);
  // The second axis is flipped here too, 0.5 to -0.5, and axes 3 to 5, which the device lacks,
  // read 0.
  const std::array<float, 6> expectedAxes = {0.25f, -0.5f, 1.0f, 0, 0, 0};
  EXPECT_EQ(pad.axes, expectedAxes);
  EXPECT_EQ(RawPad({}, {}).axes, (std::array<float, 6>{}));
}

}  // namespace
}  // namespace glfwhost
