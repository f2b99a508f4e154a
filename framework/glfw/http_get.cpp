/*
 * Fetches a plain-HTTP URL over a POSIX socket: ParseUrl splits it, Connect tries each resolved
 * address, SendAll writes the text from RequestText, ReceiveAll reads until the server closes, and
 * ParseReply takes status and body. Every socket wait goes through one Budget, so a single
 * deadline covers connecting, sending and reading, and a cancel flag cuts any wait short. GetAsync
 * runs Get on a detached thread and files its flag in a shared queue, where admitting a request
 * past the cap sets the oldest one's flag.
 */
#include "http_get.h"

#include <algorithm>
#include <cerrno>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace glfwhost {

namespace {

constexpr const char* kScheme = "http://";
constexpr int kMaxPort = 65535;
// The status is the three characters after the first space, so "HTTP/1.1 404 Not Found" gives 404.
constexpr size_t kStatusDigits = 3;
// How often a wait looks at the cancel flag.
constexpr int kSliceMilliseconds = 50;

using Clock = std::chrono::steady_clock;

// False on an empty string, so an empty port or status never reaches std::stoi.
bool AllDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool ValidPort(const std::string& port) {
  // The length check keeps std::stoi from overflowing on a long digit run; "65536" still passes it
  // and is refused by the range test, as is "0".
  if (port.size() > 5 || !AllDigits(port)) return false;
  const int value = std::stoi(port);
  return value > 0 && value <= kMaxPort;
}

// Closes the socket however the request ends.
class Socket {
 public:
  explicit Socket(int fd) : fd_(fd) {}
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  int fd() const { return fd_; }

 private:
  int fd_;
};

// One request's time and its cancel flag: every wait on the socket ends by
// the deadline, or soon after the flag is set.
class Budget {
 public:
  Budget(std::chrono::milliseconds limit, const std::atomic<bool>* cancel)
      : end_(Clock::now() + limit), cancel_(cancel) {}

  // True once the socket is ready for `events`; false at the deadline or on cancel.
  bool Wait(int fd, short events) const {
    // Polls in slices of at most kSliceMilliseconds, so a flag set mid-wait is seen within about
    // 50 ms; an interrupted poll (EINTR) just goes round again.
    for (;;) {
      if (cancel_ != nullptr && cancel_->load()) return false;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end_ - Clock::now());
      if (left.count() <= 0) return false;
      pollfd waiting{fd, events, 0};
      const long long slice = std::min<long long>(left.count(), kSliceMilliseconds);
      const int ready = ::poll(&waiting, 1, static_cast<int>(slice));
      if (ready > 0) return true;
      if (ready < 0 && errno != EINTR) return false;
    }
  }

 private:
  Clock::time_point end_;
  const std::atomic<bool>* cancel_;
};

// A non-blocking socket connected within the budget, or -1.
int ConnectWithin(const addrinfo& address, const Budget& budget) {
  const int fd =
      ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK, address.ai_protocol);
  if (fd < 0) return -1;
  // A non-blocking connect usually reports EINPROGRESS; the socket turns writable when the attempt
  // ends either way, and SO_ERROR then tells success (0) from failure.
  if (::connect(fd, address.ai_addr, address.ai_addrlen) == 0) return fd;
  int error = 0;
  socklen_t length = sizeof error;
  if (errno == EINPROGRESS && budget.Wait(fd, POLLOUT) &&
      ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0) {
    return fd;
  }
  ::close(fd);
  return -1;
}

// The first address of the host that accepts a connection, or -1.
int Connect(const Url& url, const Budget& budget) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(url.host.c_str(), url.port.c_str(), &hints, &found) != 0) return -1;
  int connected = -1;
  // Addresses are tried in the resolver's order and share one budget, so a slow first address
  // leaves less time for the rest.
  for (const addrinfo* a = found; a != nullptr && connected < 0; a = a->ai_next) {
    connected = ConnectWithin(*a, budget);
  }
  ::freeaddrinfo(found);
  return connected;
}

bool SendAll(int fd, const std::string& text, const Budget& budget) {
  size_t sent = 0;
  while (sent < text.size()) {
    if (!budget.Wait(fd, POLLOUT)) return false;
    // MSG_NOSIGNAL: a server that hangs up must not kill the game with SIGPIPE.
    const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

std::optional<std::string> ReceiveAll(int fd, size_t maxBytes, const Budget& budget) {
  std::string reply;
  char chunk[16384];
  for (;;) {
    if (!budget.Wait(fd, POLLIN)) return std::nullopt;
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    // A read of zero bytes means the server closed the connection, which is how an HTTP/1.0 reply
    // without keep-alive ends.
    if (n == 0) return reply;
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    // A reply that would pass maxBytes is dropped whole: with the 64 KiB default, 65537 bytes give
    // nothing rather than a cut body.
    if (n < 0 || reply.size() + static_cast<size_t>(n) > maxBytes) return std::nullopt;
    reply.append(chunk, static_cast<size_t>(n));
  }
}

// The cancel flags of the requests out, oldest first.
std::mutex g_inFlightMutex;
std::deque<std::shared_ptr<std::atomic<bool>>> g_inFlight;

std::shared_ptr<std::atomic<bool>> Admit() {
  auto cancel = std::make_shared<std::atomic<bool>>(false);
  std::lock_guard<std::mutex> lock(g_inFlightMutex);
  // With kMaxInFlight at 4, a fifth request sets the oldest one's flag and forgets it; that worker
  // keeps its own shared_ptr, so the flag stays alive.
  if (static_cast<int>(g_inFlight.size()) >= kMaxInFlight) {
    g_inFlight.front()->store(true);
    g_inFlight.pop_front();
  }
  g_inFlight.push_back(cancel);
  return cancel;
}

void Release(const std::shared_ptr<std::atomic<bool>>& cancel) {
  std::lock_guard<std::mutex> lock(g_inFlightMutex);
  // Erasing by pointer makes this a no-op for a request Admit already pushed out.
  std::erase(g_inFlight, cancel);
}

}  // namespace

std::optional<Url> ParseUrl(const std::string& url) {
  if (url.compare(0, std::char_traits<char>::length(kScheme), kScheme) != 0) return std::nullopt;
  const size_t start = std::char_traits<char>::length(kScheme);
  // The authority ends at the first '/' or '?'; with neither, npos makes it run to the end of the
  // URL.
  const size_t end = url.find_first_of("/?", start);
  const std::string authority = url.substr(start, end - start);
  Url parsed;
  const size_t colon = authority.find(':');
  parsed.host = authority.substr(0, colon);
  if (colon != std::string::npos) parsed.port = authority.substr(colon + 1);
  if (parsed.host.empty() || !ValidPort(parsed.port)) return std::nullopt;
  parsed.target = end == std::string::npos ? "" : url.substr(end);
  if (parsed.target.empty() || parsed.target[0] != '/') parsed.target = "/" + parsed.target;
  return parsed;
}

std::string RequestText(const Url& url) {
  const std::string host = url.port == "80" ? url.host : url.host + ":" + url.port;
  // The score server has always been sent the path behind a second slash.
  return "GET /" + url.target + " HTTP/1.0\r\nHost: " + host + "\r\n\r\n";
}

sys::HttpResult ParseReply(const std::string& reply) {
  sys::HttpResult result;
  if (reply.compare(0, 5, "HTTP/") != 0) return result;
  const size_t space = reply.find(' ');
  if (space == std::string::npos) return result;
  const std::string code = reply.substr(space + 1, kStatusDigits);
  if (code.size() != kStatusDigits || !AllDigits(code)) return result;
  result.status = std::stoi(code);
  // The body follows the first blank line, CRLF or bare LF; a reply with no blank line keeps its
  // status and an empty body.
  size_t body = reply.find("\r\n\r\n");
  if (body != std::string::npos) {
    result.body = reply.substr(body + 4);
  } else if ((body = reply.find("\n\n")) != std::string::npos) {
    result.body = reply.substr(body + 2);
  }
  return result;
}

sys::HttpResult Get(const std::string& url, const Limits& limits, const std::atomic<bool>* cancel) {
  const std::optional<Url> parsed = ParseUrl(url);
  if (!parsed) return {};
  const Budget budget(limits.deadline, cancel);
  const Socket socket(Connect(*parsed, budget));
  if (socket.fd() < 0 || !SendAll(socket.fd(), RequestText(*parsed), budget)) return {};
  const std::optional<std::string> reply = ReceiveAll(socket.fd(), limits.maxReplyBytes, budget);
  if (!reply) return {};
  return ParseReply(*reply);
}

void GetAsync(const std::string& url, std::function<void(sys::HttpResult)> done,
              const Limits& limits) {
  std::shared_ptr<std::atomic<bool>> cancel = Admit();
  // Everything is captured by value and the thread detached; Release runs before done, so a
  // callback that starts a new request no longer counts this one.
  std::thread([url, done = std::move(done), limits, cancel] {
    sys::HttpResult result = Get(url, limits, cancel.get());
    Release(cancel);
    // A request closed for a newer one answers empty, whatever it had read.
    done(cancel->load() ? sys::HttpResult{} : std::move(result));
  }).detach();
}

}  // namespace glfwhost
