// The one window that the window tests draw into and drive from outside.
#pragma once

#include <functional>
#include <string>

#include "glfw_host.h"

namespace glfwhost {

constexpr const char* kTestTitle = "Brondel window test";
constexpr int kTestWidth = 160;
constexpr int kTestHeight = 120;

// Opened at the first call, fixed size, and set as the framework's host.
GlfwHost& TestHost();

// The test window's X id in decimal, as xdotool finds it by its title.
std::string TestWindowId();

// Polls the window's events until `ready` holds; false after two seconds.
bool PollUntil(const std::function<bool()>& ready);

}  // namespace glfwhost
