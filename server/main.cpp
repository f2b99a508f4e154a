// brondel-scores: the score server. Listens on the loopback unless told
// otherwise and stops cleanly on SIGINT or SIGTERM.
#include <pthread.h>

#include <csignal>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "http_server.h"
#include "settings.h"
#include "sqlite_store.h"

namespace {

// Waits for a stop signal on a thread of its own; the server closes its
// connections at once, whatever their clients are doing.
void StopOnSignal(scoreserver::HttpServer& server, const sigset_t& signals) {
  std::thread([&server, signals] {
    int received = 0;
    sigwait(&signals, &received);
    server.Stop();
  }).detach();
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const std::optional<scoreserver::Settings> settings =
      scoreserver::ReadSettings(argc, argv, error);
  if (!settings) {
    std::cerr << error << '\n' << scoreserver::Usage();
    return 2;
  }
  if (settings->help) {
    std::cout << scoreserver::Usage();
    return 0;
  }
  // Blocked before any thread starts, so every thread inherits the mask and
  // only the waiting one takes the signal.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
  try {
    scoreserver::SqliteStore store(settings->db);
    scoreserver::ScoreService service(store, settings->keyPhrase);
    scoreserver::HttpServer server(service, *settings, std::cout);
    const int port = server.Bind();
    if (port < 0) {
      std::cerr << "cannot listen on " << settings->host << ':' << settings->port << '\n';
      return 1;
    }
    std::cout << "listening on " << settings->host << ':' << port << std::endl;
    StopOnSignal(server, signals);
    server.Run();
    std::cout << "stopped" << std::endl;
    return 0;
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
}
