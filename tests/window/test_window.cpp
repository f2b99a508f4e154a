/*
 * Opens the shared test window on first use and makes it the framework's host; the other helpers
 * find that window's X id with xdotool, or poll its events until a condition holds or two seconds
 * pass.
 */
#include "test_window.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include <gtest/gtest.h>

namespace glfwhost {

namespace {

constexpr auto kPollLimit = std::chrono::seconds(2);
constexpr auto kPollPause = std::chrono::milliseconds(10);

// Output of a shell command, without the trailing newline.
std::string Run(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, pipe) != nullptr) out += chunk;
    ::pclose(pipe);
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

}  // namespace

std::string TestWindowId() {
  // The title is anchored with ^ and $ so only an exact match counts; if xdotool finds nothing or
  // cannot run, the result is empty.
  return Run(std::string("xdotool search --name '^") + kTestTitle + "$'");
}

GlfwHost& TestHost() {
  // The lambda runs once. Failing to open ends the whole process, since no window test can run
  // without a display.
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
    // Events are polled before each check so that what the X server sent has reached the host
    // before `ready` reads it.
    TestHost().PollEvents();
    if (ready()) return true;
    std::this_thread::sleep_for(kPollPause);
  }
  return false;
}

}  // namespace glfwhost
