#include "glfw_host.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "http_get.h"
#include "statefile.h"

namespace glfwhost {

// GLFW is brought up here as well (a no-op when it already is), so tests and
// benchmarks can open a host without knowing GLFW.
bool GlfwHost::OpenWindow(const char* title, int width, int height, int flags) {
  if (!glfwInit() || !window_.Open(title, width, height, flags)) return false;
  // Uncovered or resized, the window gets the last frame back at once, with
  // or without focus: shown again, not drawn again.
  window_.OnExpose([this] { ShowAgain(); });
  return renderer_.Init();
}

void GlfwHost::ShowAgain() {
  const Size size = window_.Framebuffer();
  if (renderer_.Present(size.width, size.height)) window_.SwapBuffers();
}

double GlfwHost::Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void GlfwHost::Sleep(double seconds) {
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void GlfwHost::GetDate(int out[7]) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  out[0] = local.tm_year + 1900;
  out[1] = local.tm_mon + 1;
  out[2] = local.tm_mday;
  out[3] = local.tm_hour;
  out[4] = local.tm_min;
  out[5] = local.tm_sec;
  out[6] = 0;
}

// Leaves without static destructors: a request worker may still be running,
// and nothing of the game needs tearing down.
void GlfwHost::Exit(int code) {
  std::fflush(nullptr);
  audio_.Close();
  window_.Close();
  glfwTerminate();
  std::_Exit(code);
}

void GlfwHost::SetDeviceWindow(int width, int height, int flags) {
  window_.Place(width, height, flags);
}

void GlfwHost::PollEvents() {
  glfwPollEvents();
  joysticks_.Poll();
}

void GlfwHost::WaitEvents(double seconds) {
  glfwWaitEventsTimeout(seconds);
  joysticks_.Poll();
}

sys::TextureId GlfwHost::CreateTexture(int width, int height, const uint8_t* premultipliedRgba) {
  return renderer_.CreateTexture(width, height, premultipliedRgba);
}

void GlfwHost::FillTextureRows(sys::TextureId texture, int first, int width, int count,
                               const uint8_t* premultipliedRgba) {
  renderer_.FillTextureRows(texture, first, width, count, premultipliedRgba);
}

void GlfwHost::BeginFrame(const sys::FrameTarget& target, const sys::FrameShortcuts& shortcuts) {
  renderer_.BeginFrame(target, shortcuts);
}

void GlfwHost::DrawBatch(sys::TextureId texture, sys::Blend blend, sys::Prim prim,
                         const sys::Vertex* vertices, int count) {
  renderer_.DrawBatch(texture, blend, prim, vertices, count);
}

void GlfwHost::EndFrame() {
  renderer_.EndFrame();
  const Size size = window_.Framebuffer();
  // A frame that changed little reaches the screen as that part alone, where
  // the driver can show a part; the rest of the screen already shows it.
  WindowPart part;
  if (!keepNextFrame_ && renderer_.PresentChange(size.width, size.height, part) &&
      window_.ShowPart(part.left, part.bottom, part.width, part.height)) {
    return;
  }
  renderer_.Present(size.width, size.height);
  if (keepNextFrame_) {
    keptFrame_ = renderer_.ReadPixels(size.width, size.height);
    keepNextFrame_ = false;
  }
  window_.SwapBuffers();
}

void GlfwHost::PlaySample(sys::SampleId sample, int channel, bool loop) {
  audio_.PlaySample(sample, channel, loop);
}

void GlfwHost::SetChannelVolume(int channel, float volume) {
  audio_.SetChannelVolume(channel, volume);
}

std::string GlfwHost::LoadState() { return state_.Load(); }

void GlfwHost::SaveState(const std::string& text) { state_.Save(text); }

void GlfwHost::HttpGet(const std::string& url, std::function<void(sys::HttpResult)> done) {
  GetAsync(url, std::move(done));
}

}  // namespace glfwhost
