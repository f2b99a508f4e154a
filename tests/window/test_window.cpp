#include "test_window.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

namespace glfwhost {

namespace {

constexpr auto kPollLimit = std::chrono::seconds(2);
constexpr auto kPollPause = std::chrono::milliseconds(10);

}  // namespace

GlfwHost& TestHost() {
  static GlfwHost* host = [] {
    auto* opened = new GlfwHost;
    if (!opened->OpenWindow(kTestTitle, kTestWidth, kTestHeight, sys::kWindowDecorated)) {
      ADD_FAILURE() << "no window: the window tests need an X display (run under xvfb-run)";
      std::exit(1);
    }
    sys::SetHost(opened);
    return opened;
  }();
  return *host;
}

bool PollUntil(const std::function<bool()>& ready) {
  const auto limit = std::chrono::steady_clock::now() + kPollLimit;
  while (std::chrono::steady_clock::now() < limit) {
    TestHost().PollEvents();
    if (ready()) return true;
    std::this_thread::sleep_for(kPollPause);
  }
  return false;
}

}  // namespace glfwhost
