#include "http_load.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <limits>
#include <string_view>

namespace scorebench {

namespace {

constexpr int kOk = 200;
constexpr auto kPatience = std::chrono::seconds(10);
constexpr auto kLate = std::chrono::milliseconds(1);
constexpr auto kSweepEvery = std::chrono::milliseconds(100);
constexpr int kEventsAtOnce = 256;
constexpr size_t kChunk = 16384;
constexpr double kEndless = std::numeric_limits<double>::infinity();
// An idle crowd opens this many at a time and waits for them, so the
// server's accept queue never overflows into a second's SYN retry.
constexpr int kIdleBatch = 500;
constexpr auto kIdleBatchWait = std::chrono::seconds(3);
constexpr uint32_t kReadyEvents = EPOLLIN | EPOLLOUT | EPOLLRDHUP | EPOLLET;
constexpr std::string_view kHeadEnd = "\r\n\r\n";
constexpr std::string_view kLength = "Content-Length: ";
// Where /proc/stat's first line gives the stolen time, counting from one.
constexpr int kStealField = 8;

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

timespec Within(Clock::duration wait) {
  const auto ns = std::max<long long>(
      0, std::chrono::duration_cast<std::chrono::nanoseconds>(wait).count());
  return {static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
}

// A non-blocking socket from `from` on its way to the loopback `port`, or -1.
// The port is picked at connect, so each source address has all of its own.
int Connect(in_addr from, int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  const int one = 1;
  setsockopt(fd, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &one, sizeof one);
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr = from;
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  address.sin_addr = Loopback(1);
  address.sin_port = htons(static_cast<uint16_t>(port));
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
      errno != EINPROGRESS) {
    close(fd);
    return -1;
  }
  return fd;
}

bool Register(int epoll, int fd, uint32_t slot) {
  epoll_event event{};
  event.events = kReadyEvents;
  event.data.u32 = slot;
  return epoll_ctl(epoll, EPOLL_CTL_ADD, fd, &event) == 0;
}

// The status of the response at the start of `in`, or -1 when it is not one.
int Status(std::string_view in) {
  if (in.substr(0, 5) != "HTTP/") return -1;
  const size_t space = in.find(' ');
  if (space == std::string_view::npos || in.size() < space + 4) return -1;
  int status = 0;
  for (const char c : in.substr(space + 1, 3)) {
    if (c < '0' || c > '9') return -1;
    status = status * 10 + (c - '0');
  }
  return status;
}

// The length of the whole response at the start of `in`, or 0 while it is
// still coming.
size_t WholeLength(std::string_view in) {
  const size_t end = in.find(kHeadEnd);
  if (end == std::string_view::npos) return 0;
  const size_t at = in.find(kLength);
  size_t body = 0;
  if (at < end) {
    for (size_t i = at + kLength.size(); i < end && in[i] >= '0' && in[i] <= '9'; ++i) {
      body = body * 10 + static_cast<size_t>(in[i] - '0');
    }
  }
  const size_t whole = end + kHeadEnd.size() + body;
  return in.size() >= whole ? whole : 0;
}

// The time this machine's CPUs have been kept waiting by the host it runs
// on, summed over them.
long long StealMs() {
  std::ifstream stat("/proc/stat");
  std::string cpu;
  long long field = 0;
  long long steal = 0;
  stat >> cpu;
  for (int i = 0; i < kStealField && stat >> field; ++i) steal = field;
  return steal * 1000 / sysconf(_SC_CLK_TCK);
}

struct Conn {
  int fd = -1;
  size_t request = 0;
  Clock::time_point due;  // the request's time: scheduled, or its send
  size_t sent = 0;
  std::string in;
};

// One client thread: its share of a paced load (requests thread, thread +
// threads, ...), or its share of the flat-out clients.
class Driver {
 public:
  // A dry driver keeps the whole schedule and sends nothing.
  Driver(const Load& load, int thread, Clock::time_point start, std::atomic<size_t>& next,
         bool dry = false)
      : load_(load),
        thread_(thread),
        stride_(dry ? 1 : static_cast<size_t>(load.threads)),
        dry_(dry),
        start_(start),
        next_(next) {
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
  }
  ~Driver() { close(epoll_); }
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  void Run() {
    if (load_.perSecond > 0) {
      RunPaced();
    } else {
      RunFlatOut();
    }
  }

  Figures figures;
  Clock::time_point lastAnswer;

 private:
  Clock::time_point Due(size_t i) const {
    return start_ + std::chrono::nanoseconds(static_cast<long long>(
                        static_cast<double>(i) * 1e9 / load_.perSecond));
  }

  void RunPaced() {
    size_t i = static_cast<size_t>(thread_);
    while (i < load_.requests.size() || live_ > 0) {
      for (; i < load_.requests.size() && Due(i) <= Clock::now(); i += stride_) {
        if (Clock::now() - Due(i) > kLate) ++figures.late;
        if (dry_) {
          Count(Due(i), false, kOk);
        } else {
          Open(Slot(), i, Due(i));
        }
      }
      const Clock::time_point now = Clock::now();
      const Clock::time_point wake = i < load_.requests.size() ? Due(i) : now + kSweepEvery;
      Wait(std::min(wake, now + kSweepEvery));
    }
  }

  // A client whose connection ends (answered, or not) is waiting until
  // this loop opens one for its next request.
  void RunFlatOut() {
    waiting_ = load_.connections / load_.threads +
               (thread_ < load_.connections % load_.threads ? 1 : 0);
    stopTaking_ = start_ + load_.flatOutFor;
    for (;;) {
      size_t request = 0;
      while (waiting_ > 0 && Take(request)) {
        --waiting_;
        Open(Slot(), request, Clock::now());
      }
      if (live_ == 0) return;
      Wait(Clock::now() + kSweepEvery);
    }
  }

  bool Take(size_t& request) {
    if (Clock::now() >= stopTaking_) return false;
    request = next_++;
    return request < load_.requests.size();
  }

  uint32_t Slot() {
    if (!free_.empty()) {
      const uint32_t slot = free_.back();
      free_.pop_back();
      return slot;
    }
    conns_.emplace_back();
    return static_cast<uint32_t>(conns_.size() - 1);
  }

  in_addr From(size_t i) const { return load_.from[i % load_.from.size()]; }

  void Open(uint32_t slot, size_t request, Clock::time_point due) {
    Conn& c = conns_[slot];
    c.request = request;
    c.due = due;
    c.sent = 0;
    c.in.clear();
    ++live_;
    // Kept-open connections keep to their client's address.
    c.fd = Connect(From(load_.keepOpen ? slot * static_cast<size_t>(load_.threads) + thread_
                                       : request),
                   load_.port);
    if (c.fd < 0 || !Register(epoll_, c.fd, slot)) End(slot, false, -1);
  }

  void Wait(Clock::time_point until) {
    epoll_event events[kEventsAtOnce];
    const timespec wait = Within(until - Clock::now());
    const int ready = epoll_pwait2(epoll_, events, kEventsAtOnce, &wait, nullptr);
    for (int e = 0; e < ready; ++e) Progress(events[e].data.u32);
    Sweep();
  }

  void Sweep() {
    const Clock::time_point now = Clock::now();
    if (now < nextSweep_) return;
    nextSweep_ = now + kSweepEvery;
    for (uint32_t slot = 0; slot < conns_.size(); ++slot) {
      if (conns_[slot].fd >= 0 && now - conns_[slot].due > kPatience) End(slot, true, -1);
    }
  }

  // Sends what is left of the request and reads what has come; a kept-open
  // connection answered goes on to its client's next request.
  void Progress(uint32_t slot) {
    Conn& c = conns_[slot];
    while (c.fd >= 0) {
      const std::string& request = load_.requests[c.request];
      while (c.sent < request.size()) {
        const ssize_t n =
            send(c.fd, request.data() + c.sent, request.size() - c.sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EAGAIN) return;
        if (n <= 0) return End(slot, false, -1);
        c.sent += static_cast<size_t>(n);
      }
      if (!Receive(slot)) return;
      size_t next = 0;
      if (!Take(next)) return Close(slot);
      c.request = next;
      c.due = Clock::now();
      c.sent = 0;
    }
  }

  // True once a kept-open connection has its whole answer, counted.
  bool Receive(uint32_t slot) {
    Conn& c = conns_[slot];
    char chunk[kChunk];
    for (;;) {
      const ssize_t n = recv(c.fd, chunk, sizeof chunk, 0);
      if (n < 0 && errno == EAGAIN) return false;
      if (n < 0) {
        End(slot, false, -1);
        return false;
      }
      if (n == 0) {
        End(slot, false, load_.keepOpen ? -1 : Status(c.in));
        return false;
      }
      c.in.append(chunk, static_cast<size_t>(n));
      const size_t whole = load_.keepOpen ? WholeLength(c.in) : 0;
      if (whole > 0) {
        Count(c.due, false, Status(c.in));
        c.in.erase(0, whole);
        return true;
      }
    }
  }

  // The connection is done with, answered (`status` > 0) or not.
  void End(uint32_t slot, bool timedOut, int status) {
    Count(conns_[slot].due, timedOut, status);
    Close(slot);
    ++waiting_;
  }

  void Count(Clock::time_point due, bool timedOut, int status) {
    const Clock::time_point now = Clock::now();
    if (timedOut) {
      ++figures.unanswered;
    } else if (status < 0) {
      ++figures.broken;
    } else if (status != kOk) {
      ++figures.refused;
    } else {
      ++figures.answered;
    }
    figures.ms.push_back(status < 0 ? kEndless : Milliseconds(now - due));
    if (status > 0) lastAnswer = std::max(lastAnswer, now);
  }

  void Close(uint32_t slot) {
    Conn& c = conns_[slot];
    if (c.fd >= 0) close(c.fd);
    c.fd = -1;
    --live_;
    free_.push_back(slot);
  }

  const Load& load_;
  const int thread_;
  const size_t stride_;
  const bool dry_;
  const Clock::time_point start_;
  std::atomic<size_t>& next_;
  Clock::time_point stopTaking_;
  Clock::time_point nextSweep_;
  int epoll_ = -1;
  std::vector<Conn> conns_;
  std::vector<uint32_t> free_;
  int live_ = 0;
  int waiting_ = 0;
};

}  // namespace

in_addr Loopback(uint32_t n) {
  in_addr address{};
  address.s_addr = htonl(INADDR_LOOPBACK - 1 + n);
  return address;
}

double Percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  return sorted[static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size()))) - 1];
}

Figures Run(const Load& load) {
  // Time for every thread to be up before the first request is due.
  const Clock::time_point start = Clock::now() + std::chrono::milliseconds(50);
  const long long stealBefore = StealMs();
  std::atomic<size_t> next{0};
  std::vector<std::unique_ptr<Driver>> drivers;
  for (int t = 0; t < load.threads; ++t) {
    drivers.push_back(std::make_unique<Driver>(load, t, start, next));
  }
  if (load.perSecond > 0) drivers.push_back(std::make_unique<Driver>(load, 0, start, next, true));
  std::vector<std::thread> threads;
  for (auto& driver : drivers) threads.emplace_back([&driver] { driver->Run(); });
  for (std::thread& t : threads) t.join();
  Figures all;
  if (load.perSecond > 0) {
    all.clockMs = std::move(drivers.back()->figures.ms);
    std::sort(all.clockMs.begin(), all.clockMs.end());
    drivers.pop_back();
  }
  Clock::time_point last = start;
  for (const auto& d : drivers) {
    const Figures& f = d->figures;
    all.answered += f.answered;
    all.refused += f.refused;
    all.broken += f.broken;
    all.unanswered += f.unanswered;
    all.late += f.late;
    all.ms.insert(all.ms.end(), f.ms.begin(), f.ms.end());
    last = std::max(last, d->lastAnswer);
  }
  std::sort(all.ms.begin(), all.ms.end());
  all.seconds = std::chrono::duration<double>(last - start).count();
  all.stealMs = StealMs() - stealBefore;
  return all;
}

IdleCrowd::IdleCrowd(int port, int count, std::vector<in_addr> from, bool reopen)
    : port_(port), from_(std::move(from)), reopen_(reopen),
      fds_(static_cast<size_t>(count), -1),
      isOpen_(static_cast<size_t>(count), false) {
  epoll_ = epoll_create1(EPOLL_CLOEXEC);
  watcher_ = std::thread([this] {
    for (size_t first = 0; first < fds_.size(); first += kIdleBatch) {
      const size_t end = std::min(fds_.size(), first + kIdleBatch);
      for (size_t slot = first; slot < end; ++slot) OpenOne(slot);
      const Clock::time_point limit = Clock::now() + kIdleBatchWait;
      while (open_ + failed_ < static_cast<int>(end) && Clock::now() < limit) Watch();
    }
    ready_ = true;
    ready_.notify_one();
    while (!stop_) Watch();
  });
  ready_.wait(false);
}

IdleCrowd::~IdleCrowd() {
  stop_ = true;
  watcher_.join();
  for (const int fd : fds_) {
    if (fd >= 0) close(fd);
  }
  close(epoll_);
}

void IdleCrowd::OpenOne(size_t slot) {
  fds_[slot] = Connect(from_[slot % from_.size()], port_);
  if (fds_[slot] >= 0 && Register(epoll_, fds_[slot], static_cast<uint32_t>(slot))) {
    return;
  }
  if (fds_[slot] >= 0) close(fds_[slot]);
  fds_[slot] = -1;
  ++failed_;
}

// A connection becomes writable once it is open; anything to read, or an
// end, means the server has closed it.
void IdleCrowd::Watch() {
  epoll_event events[kEventsAtOnce];
  const int ready = epoll_wait(epoll_, events, kEventsAtOnce, 50);
  for (int e = 0; e < ready; ++e) {
    const size_t slot = events[e].data.u32;
    if (fds_[slot] < 0) continue;
    if ((events[e].events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR)) == 0) {
      if (!isOpen_[slot]) ++open_;
      isOpen_[slot] = true;
      continue;
    }
    close(fds_[slot]);
    fds_[slot] = -1;
    if (isOpen_[slot]) {
      --open_;
      ++closed_;
    } else {
      ++failed_;
    }
    isOpen_[slot] = false;
    if (reopen_) OpenOne(slot);
  }
}

}  // namespace scorebench
