/*
 * Manages the game's single GLFW window. Open creates it hidden with a 2.1 context and stores
 * `this` as the window's user pointer, so the static callbacks can find the Window again through
 * Of. It then installs the callbacks, places the window and shows it. The callbacks cache the
 * window size, framebuffer size and focus, and forward keys, mouse buttons, cursor moves and close
 * requests to the game's input. ShowPart copies a rectangle of the back buffer through a GLX
 * extension that is looked up once.
 */
#include "window.h"

#include "sys.h"

// Last: the native header brings Xlib's macros along.
#define GLFW_EXPOSE_NATIVE_X11
#define GLFW_EXPOSE_NATIVE_GLX
#include <GLFW/glfw3native.h>

namespace glfwhost {

namespace {

// Fixed-function drawing with textures of any size.
constexpr int kGlMajor = 2;
constexpr int kGlMinor = 1;

// A 0 result means the game has no code for the button, and OnMouseButton then drops the event.
int MouseButtonCode(int glfwButton) {
  switch (glfwButton) {
    case GLFW_MOUSE_BUTTON_LEFT: return sys::input::kMouseLeft;
    case GLFW_MOUSE_BUTTON_RIGHT: return sys::input::kMouseRight;
    case GLFW_MOUSE_BUTTON_MIDDLE: return sys::input::kMouseMiddle;
    default: return 0;
  }
}

int GlfwBool(bool value) { return value ? GLFW_TRUE : GLFW_FALSE; }

}  // namespace

Window::~Window() { Close(); }

bool Window::Open(const char* title, int width, int height, int flags) {
  glfwDefaultWindowHints();
  // Hidden until Place has sized and positioned it, so it first appears where it belongs.
  glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, kGlMajor);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, kGlMinor);
  window_ = glfwCreateWindow(width, height, title, nullptr, nullptr);
  if (window_ == nullptr) return false;
  // Must come before InstallCallbacks: every callback reaches this object through Of, which
  // dereferences the user pointer.
  glfwSetWindowUserPointer(window_, this);
  glfwMakeContextCurrent(window_);
  InstallCallbacks();
  Place(width, height, flags);
  glfwShowWindow(window_);
  // Read once here; after this, changes arrive only through OnFocus.
  focused_ = glfwGetWindowAttrib(window_, GLFW_FOCUSED) == GLFW_TRUE;
  return true;
}

void Window::Close() {
  if (window_ == nullptr) return;
  glfwDestroyWindow(window_);
  window_ = nullptr;
}

void Window::Place(int width, int height, int flags) {
  if (window_ == nullptr) return;
  GLFWmonitor* monitor = glfwGetPrimaryMonitor();
  if ((flags & sys::kWindowFullscreen) && monitor != nullptr) {
    // In full screen, width and height ask for a video mode of that size on the primary monitor.
    glfwSetWindowMonitor(window_, monitor, 0, 0, width, height, GLFW_DONT_CARE);
  } else {
    // Centred in the desktop's work area (the screen less its panels).
    int left = 0, top = 0, areaWidth = width, areaHeight = height;
    // Without a monitor the area equals the window itself, so the window lands at 0,0.
    if (monitor != nullptr) glfwGetMonitorWorkarea(monitor, &left, &top, &areaWidth, &areaHeight);
    // Example: a 1920x1040 work area at (0,0) and a 640x480 window give the position (640, 280).
    glfwSetWindowMonitor(window_, nullptr, left + (areaWidth - width) / 2,
                         top + (areaHeight - height) / 2, width, height, GLFW_DONT_CARE);
    glfwSetWindowAttrib(window_, GLFW_RESIZABLE, GlfwBool(flags & sys::kWindowResizable));
    glfwSetWindowAttrib(window_, GLFW_DECORATED, GlfwBool(flags & sys::kWindowDecorated));
  }
  // Placement can change both sizes, so they are read now rather than left to the size callbacks.
  ReadSizes();
}

void Window::SetSwapInterval(int interval) { glfwSwapInterval(interval); }

void Window::SwapBuffers() {
  if (window_ != nullptr) glfwSwapBuffers(window_);
}

bool Window::ShowPart(int left, int bottom, int width, int height) {
  if (window_ == nullptr) return false;
  // The lookup runs once even when it finds nothing, so each later call costs only the null test
  // below.
  if (!copyPartLooked_) {
    copyPartLooked_ = true;
    if (glfwGetGLXWindow(window_) != 0 && glfwExtensionSupported("GLX_MESA_copy_sub_buffer")) {
      copyPart_ = glfwGetProcAddress("glXCopySubBufferMESA");
    }
  }
  if (copyPart_ == nullptr) return false;
  reinterpret_cast<PFNGLXCOPYSUBBUFFERMESAPROC>(copyPart_)(
      glfwGetX11Display(), glfwGetGLXWindow(window_), left, bottom, width, height);
  return true;
}

Size Window::Desktop() const {
  GLFWmonitor* monitor = glfwGetPrimaryMonitor();
  const GLFWvidmode* mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
  // With no monitor or video mode, the current window size stands in for the desktop.
  if (mode == nullptr) return windowSize_;
  return {mode->width, mode->height};
}

Window& Window::Of(GLFWwindow* window) {
  return *static_cast<Window*>(glfwGetWindowUserPointer(window));
}

void Window::InstallCallbacks() {
  glfwSetKeyCallback(window_, OnKey);
  glfwSetMouseButtonCallback(window_, OnMouseButton);
  glfwSetCursorPosCallback(window_, OnCursor);
  glfwSetWindowSizeCallback(window_, OnWindowSize);
  glfwSetFramebufferSizeCallback(window_, OnFramebufferSize);
  glfwSetWindowFocusCallback(window_, OnFocus);
  glfwSetWindowCloseCallback(window_, OnClose);
  glfwSetWindowRefreshCallback(window_, OnRefresh);
}

void Window::ReadSizes() {
  glfwGetFramebufferSize(window_, &framebuffer_.width, &framebuffer_.height);
  glfwGetWindowSize(window_, &windowSize_.width, &windowSize_.height);
}

void Window::OnKey(GLFWwindow* window, int key, int /*scancode*/, int action, int /*mods*/) {
  const std::optional<KeyEvent> event = Of(window).keys_.OnKey(key, action);
  if (event) sys::input::OnKey(event->code, event->down);
}

void Window::OnMouseButton(GLFWwindow* /*window*/, int button, int action, int /*mods*/) {
  const int code = MouseButtonCode(button);
  if (code != 0) sys::input::OnMouseButton(code, action == GLFW_PRESS);
}

// GLFW gives the cursor in window coordinates; the game draws, and so
// points, in framebuffer pixels (they differ on high-density screens).
void Window::OnCursor(GLFWwindow* window, double x, double y) {
  const Window& self = Of(window);
  const Size& w = self.windowSize_;
  const Size& f = self.framebuffer_;
  // Example: a 640x480 window over a 1280x960 framebuffer gives sx = 2, so (100, 50) becomes (200,
  // 100). A zero size keeps the scale at 1 rather than dividing by zero.
  const double sx = w.width > 0 ? static_cast<double>(f.width) / w.width : 1.0;
  const double sy = w.height > 0 ? static_cast<double>(f.height) / w.height : 1.0;
  sys::input::OnMouseMove(static_cast<float>(x * sx), static_cast<float>(y * sy));
}

void Window::OnWindowSize(GLFWwindow* window, int width, int height) {
  Of(window).windowSize_ = {width, height};
}

void Window::OnFramebufferSize(GLFWwindow* window, int width, int height) {
  Of(window).framebuffer_ = {width, height};
}

void Window::OnFocus(GLFWwindow* window, int focused) {
  Of(window).focused_ = focused == GLFW_TRUE;
}

// The game decides what closing means (it ends the program); the window
// stays until then.
void Window::OnClose(GLFWwindow* window) {
  // Only a key-down for kKeyClose is sent; no matching key-up follows.
  glfwSetWindowShouldClose(window, GLFW_FALSE);
  sys::input::OnKey(sys::input::kKeyClose, true);
}

void Window::OnRefresh(GLFWwindow* window) {
  Window& self = Of(window);
  // With no handler set, the lost picture stays undrawn until the next frame.
  if (self.expose_) self.expose_();
}

}  // namespace glfwhost
