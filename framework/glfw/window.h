// The one GLFW window with its OpenGL context: placement, sizes, focus, and
// the events it turns into the game's input.
#pragma once

#include <functional>

#include "key_map.h"

namespace glfwhost {

struct Size {
  int width = 0;
  int height = 0;
};

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  // Creates the window hidden, places it, then shows it with its context
  // current. False when GLFW could not make one.
  bool Open(const char* title, int width, int height, int flags);
  void Close();
  bool IsOpen() const { return window_ != nullptr; }

  // Full screen on the primary monitor, or a window centred on the desktop.
  void Place(int width, int height, int flags);
  void SetSwapInterval(int interval);
  void SwapBuffers();
  // Shows a part of the back buffer (rows counted from the bottom) in place
  // of a whole swap; false, and nothing shown, where the driver cannot.
  bool ShowPart(int left, int bottom, int width, int height);

  Size Framebuffer() const { return framebuffer_; }
  Size Desktop() const;
  bool Focused() const { return focused_; }
  // Called when the window's picture was lost (uncovered, resized) and wants
  // drawing again; events arrive during PollEvents and WaitEvents.
  void OnExpose(std::function<void()> expose) { expose_ = std::move(expose); }

 private:
  static Window& Of(GLFWwindow* window);
  static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
  static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
  static void OnCursor(GLFWwindow* window, double x, double y);
  static void OnWindowSize(GLFWwindow* window, int width, int height);
  static void OnFramebufferSize(GLFWwindow* window, int width, int height);
  static void OnFocus(GLFWwindow* window, int focused);
  static void OnClose(GLFWwindow* window);
  static void OnRefresh(GLFWwindow* window);

  void InstallCallbacks();
  void ReadSizes();

  GLFWwindow* window_ = nullptr;
  KeyTracker keys_;
  // Kept from the callbacks: asking X for them is a round trip.
  Size framebuffer_;
  Size windowSize_;
  bool focused_ = false;
  std::function<void()> expose_;
  // glXCopySubBufferMESA, looked up on first use; null where there is none.
  void (*copyPart_)() = nullptr;
  bool copyPartLooked_ = false;
};

}  // namespace glfwhost
