// brondel-scores: the score server. Listens on the loopback unless told
// otherwise and stops cleanly on SIGINT or SIGTERM.
#include <pthread.h>

#include <algorithm>
#include <csignal>
#include <iomanip>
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

// What the store's writer did, for the operator to judge the disk by.
void PrintCounts(const scoreserver::StoreCounts& c) {
  const double commits = static_cast<double>(std::max(c.commits, 1LL));
  std::cout << std::fixed << std::setprecision(2) << "the store: " << c.submissions
            << " submissions in " << c.commits << " commits (mean "
            << c.commitSeconds * 1000 / commits << " ms, longest " << c.longestCommit * 1000
            << " ms); " << static_cast<double>(c.logBytes) / (1 << 20)
            << " MB written to the log, which started over " << c.logStarts << " times, " << c.folds
            << " of them folded by the writer (longest " << c.longestFold * 1000 << " ms)"
            << std::endl;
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
    PrintCounts(store.Counts());
    std::cout << "stopped" << std::endl;
    return 0;
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
}
