// Load on an HTTP server on this machine's loopback, from client threads that
// each drive their sockets with epoll, so the client keeps its schedule
// however slow the server gets. Requests come from many source addresses
// (all of 127.0.0.0/8 reaches this machine), so neither a per-address cap nor
// the client's own ports run out. Also a crowd of idle connections that only
// sit there.
#pragma once

#include <netinet/in.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace scorebench {

using Clock = std::chrono::steady_clock;

// 127.0.0.0 plus `n`.
in_addr Loopback(uint32_t n);

struct Load {
  int port = 0;
  std::vector<std::string> requests;  // each one's bytes, sent in this order
  // Request i (or kept-open connection i) comes from from[i % from.size()].
  std::vector<in_addr> from;
  // Request i is due at i / perSecond and its time counts from then, so a
  // server that stalls shows its backlog. 0 sends flat out from
  // `connections` clients, each sending its next request once its last is
  // answered, its time counted from its send.
  double perSecond = 0;
  int connections = 64;
  // Flat out only: the requests follow each other on HTTP/1.1 connections
  // kept open. Otherwise each request has a connection of its own, read
  // until the server closes it, as the game does.
  bool keepOpen = false;
  int threads = 4;
  // Flat out takes no new request after this.
  Clock::duration flatOutFor = std::chrono::seconds(5);
};

struct Figures {
  double seconds = 0;  // from the first request's time to the last answer
  size_t answered = 0;  // 200
  size_t refused = 0;  // any other status
  size_t broken = 0;  // refused connection, reset, closed with no answer
  size_t unanswered = 0;  // nothing whole within the patience
  size_t late = 0;  // sent by the client more than a millisecond after its time
  // Every request's time in milliseconds, sorted; one with no answer counts
  // as endless.
  std::vector<double> ms;
  // Paced only: how late a thread that keeps the same schedule and sends
  // nothing wakes, over the same time, sorted: what this machine alone adds.
  std::vector<double> clockMs;
  // The time the machine's CPUs were taken by the host it runs on, summed.
  long long stealMs = 0;

  size_t Errors() const { return refused + broken + unanswered; }
};

// The value at `p` (0 to 1) of sorted values; 0 when there are none.
double Percentile(const std::vector<double>& sorted, double p);

// Sends every request (flat out: until `flatOutFor`) and waits for each
// answer or the patience.
Figures Run(const Load& load);

// `count` connections opened from `from` in turn and left idle; with
// `reopen`, one the server closes is opened again at once, as a client bent
// on holding places would.
class IdleCrowd {
 public:
  IdleCrowd(int port, int count, std::vector<in_addr> from, bool reopen);
  ~IdleCrowd();
  IdleCrowd(const IdleCrowd&) = delete;
  IdleCrowd& operator=(const IdleCrowd&) = delete;

  int open() const { return open_; }
  int closedByServer() const { return closed_; }
  int failed() const { return failed_; }

 private:
  void OpenOne(size_t slot);
  void Watch();

  int port_;
  std::vector<in_addr> from_;
  bool reopen_;
  int epoll_ = -1;
  std::vector<int> fds_;
  std::vector<bool> isOpen_;  // its connection has been made
  std::atomic<int> open_{0};
  std::atomic<int> closed_{0};
  std::atomic<int> failed_{0};
  std::atomic<bool> ready_{false};  // all opened, or given up on
  std::atomic<bool> stop_{false};
  std::thread watcher_;
};

}  // namespace scorebench
