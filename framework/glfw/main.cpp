// The program entry of the desktop game: the real host, then the game's own
// start-up, then the main loop, which never returns.
#include <clocale>
#include <csignal>
#include <cstring>

#include <unistd.h>

#include "app.h"
#include "asset_cache.h"
#include "glfw_host.h"
#include "runtime.h"

extern int bbInit();
extern int bbMain();

namespace {

constexpr const char* kTitle = "Brondel";
constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 480;
constexpr int kCrashExitCode = 1;

struct Crash {
  int signal;
  const char* message;
};

constexpr Crash kCrashes[] = {
    {SIGSEGV, "Dravel Runtime Error : Memory access violation\n"},
    {SIGILL, "Dravel Runtime Error : Illegal instruction\n"},
    {SIGFPE, "Dravel Runtime Error : Arithmetic error\n"},
};

// Inside a crash the heap may be broken: only write(2) and _exit(2) are safe.
void OnCrash(int signal) {
  for (const Crash& crash : kCrashes) {
    if (crash.signal != signal) continue;
    const ssize_t ignored = ::write(STDERR_FILENO, crash.message, std::strlen(crash.message));
    (void)ignored;
  }
  ::_exit(kCrashExitCode);
}

void RouteCrashes() {
  for (const Crash& crash : kCrashes) std::signal(crash.signal, OnCrash);
}

void SetCharacterLocale() {
  if (std::setlocale(LC_CTYPE, "en_US.UTF-8") == nullptr) std::setlocale(LC_CTYPE, "");
}

}  // namespace

int main() {
  // The host goes in first so that even a failed start reports through it.
  glfwhost::GlfwHost host;
  sys::SetHost(&host);
  // Before any decoding starts, so that a fault on a worker is reported too.
  RouteCrashes();
  // Sheets and tunes decode on other threads while the window opens.
  sys::cache::PrefetchDataFolder();
  if (!glfwInit()) bbError("Unable to initialise GLFW");
  SetCharacterLocale();
  bbInit();
  bbMain();
  if (!host.OpenWindow(kTitle, kWindowWidth, kWindowHeight,
                       sys::kWindowResizable | sys::kWindowDecorated)) {
    bbError("Unable to open the window");
  }
  host.OpenAudio();
  sys::app::Run();
}
