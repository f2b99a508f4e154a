// Load on the score server: 64 clients on the loopback, each sending as the
// game sends (HTTP/1.0, one connection a request): score submissions flat
// out and paced at the target of 5,000 a second, then flat out a read-heavy
// mix of start-up submissions (tables only) with one score in ten. Prints
// requests a second and latency percentiles. Bounded in count and in time;
// stops by itself.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "../tests/temp_folder.h"
#include "http_get.h"
#include "score_requests.h"

namespace {

constexpr int kClients = 64;
constexpr int kRequests = 40000;  // per phase
constexpr auto kTimeLimit = std::chrono::seconds(20);
constexpr int kPlayers = 5000;
constexpr int kTargetRate = 5000;

using Clock = std::chrono::steady_clock;

struct Figures {
  int requests = 0;
  int failed = 0;
  double seconds = 0;
  std::vector<double> milliseconds;
};

// Each request's URL, made ahead so the clients measure the server alone.
std::vector<std::string> Urls(int port, int scoreEvery) {
  std::vector<std::string> urls;
  for (int i = 0; i < kRequests; ++i) {
    const int player = (i * 7919) % kPlayers;
    const bool scored = i % scoreEvery == 0;
    const int score = scored ? (i * 31) % 5000 + 1 : 0;
    urls.push_back(scoretest::SubmissionUrl(
        port, scoretest::Player(player, u"Bench", {{score, 100}, {score / 2, 100}, {0, 0}})));
  }
  return urls;
}

// Flat out when `perSecond` is 0; else request i goes at i / perSecond. The
// time counts from the send: on a shared machine a client thread may wake late.
Figures Load(const std::vector<std::string>& urls, int perSecond = 0) {
  std::atomic<int> next{0};
  std::atomic<int> failed{0};
  std::vector<std::vector<double>> times(kClients);
  const auto start = Clock::now();
  const auto stop = start + kTimeLimit;
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] {
      for (int i = next++; i < static_cast<int>(urls.size()) && Clock::now() < stop; i = next++) {
        if (perSecond > 0) {
          std::this_thread::sleep_until(start +
                                        std::chrono::microseconds(1000000LL * i / perSecond));
        }
        const auto sent = Clock::now();
        const sys::HttpResult r = glfwhost::Get(urls[static_cast<size_t>(i)]);
        times[static_cast<size_t>(c)].push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        if (r.status != 200) ++failed;
      }
    });
  }
  for (std::thread& t : clients) t.join();
  Figures f;
  f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  for (const auto& t : times) f.milliseconds.insert(f.milliseconds.end(), t.begin(), t.end());
  f.requests = static_cast<int>(f.milliseconds.size());
  f.failed = failed;
  std::sort(f.milliseconds.begin(), f.milliseconds.end());
  return f;
}

double Percentile(const Figures& f, double p) {
  if (f.milliseconds.empty()) return 0;
  const size_t at = static_cast<size_t>(p * static_cast<double>(f.milliseconds.size() - 1));
  return f.milliseconds[at];
}

void Print(const char* what, const Figures& f) {
  std::printf(
      "%-30s %7d requests %5d failed %9.0f /s   p50 %6.2f ms   p99 %6.2f ms   max %6.2f ms\n", what,
      f.requests, f.failed, f.requests / f.seconds, Percentile(f, 0.50), Percentile(f, 0.99),
      f.milliseconds.empty() ? 0 : f.milliseconds.back());
}

}  // namespace

int main() {
  const scratch::TempFolder folder;
  {
    scoretest::ServerProcess server(folder.File("scores.db"), {"--rate", "0"});
    std::printf("score server on 127.0.0.1:%d, %d clients, up to %d requests a phase\n",
                server.port(), kClients, kRequests);
    const std::vector<std::string> submissions = Urls(server.port(), 1);
    Print("submissions, flat out", Load(submissions));
    Print("submissions, 5,000 a second", Load(submissions, kTargetRate));
    Print("read-heavy, flat out", Load(Urls(server.port(), 10)));
  }
  return 0;
}
