#include "http_get.h"

#include <algorithm>
#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace glfwhost {

namespace {

constexpr const char* kScheme = "http://";
constexpr int kTimeoutSeconds = 10;
// Far more than any score reply; stops a runaway server from filling memory.
constexpr size_t kMaxReplyBytes = 4u << 20;
constexpr int kMaxPort = 65535;

constexpr size_t kStatusDigits = 3;

bool AllDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool ValidPort(const std::string& port) {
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

// connect() with a time limit: non-blocking, then wait for it to finish.
bool ConnectWithin(int fd, const addrinfo& address) {
  const int flags = ::fcntl(fd, F_GETFL, 0);
  ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  if (::connect(fd, address.ai_addr, address.ai_addrlen) != 0) {
    if (errno != EINPROGRESS) return false;
    pollfd waiting{fd, POLLOUT, 0};
    if (::poll(&waiting, 1, kTimeoutSeconds * 1000) != 1) return false;
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) return false;
  }
  ::fcntl(fd, F_SETFL, flags);
  const timeval limit{kTimeoutSeconds, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  return true;
}

// The first address of the host that accepts a connection, or -1.
int Connect(const Url& url) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(url.host.c_str(), url.port.c_str(), &hints, &found) != 0) return -1;
  int connected = -1;
  for (const addrinfo* a = found; a != nullptr && connected < 0; a = a->ai_next) {
    const int fd = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
    if (fd < 0) continue;
    if (ConnectWithin(fd, *a)) {
      connected = fd;
    } else {
      ::close(fd);
    }
  }
  ::freeaddrinfo(found);
  return connected;
}

bool SendAll(int fd, const std::string& text) {
  size_t sent = 0;
  while (sent < text.size()) {
    // MSG_NOSIGNAL: a server that hangs up must not kill the game with SIGPIPE.
    const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

std::optional<std::string> ReceiveAll(int fd) {
  std::string reply;
  char chunk[16384];
  for (;;) {
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n == 0) return reply;
    if (n < 0 || reply.size() + static_cast<size_t>(n) > kMaxReplyBytes) return std::nullopt;
    reply.append(chunk, static_cast<size_t>(n));
  }
}

}  // namespace

std::optional<Url> ParseUrl(const std::string& url) {
  if (url.compare(0, std::char_traits<char>::length(kScheme), kScheme) != 0) return std::nullopt;
  const size_t start = std::char_traits<char>::length(kScheme);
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
  size_t body = reply.find("\r\n\r\n");
  if (body != std::string::npos) {
    result.body = reply.substr(body + 4);
  } else if ((body = reply.find("\n\n")) != std::string::npos) {
    result.body = reply.substr(body + 2);
  }
  return result;
}

sys::HttpResult Get(const std::string& url) {
  const std::optional<Url> parsed = ParseUrl(url);
  if (!parsed) return {};
  const Socket socket(Connect(*parsed));
  if (socket.fd() < 0 || !SendAll(socket.fd(), RequestText(*parsed))) return {};
  const std::optional<std::string> reply = ReceiveAll(socket.fd());
  if (!reply) return {};
  return ParseReply(*reply);
}

void GetAsync(const std::string& url, std::function<void(sys::HttpResult)> done) {
  std::thread([url, done = std::move(done)] { done(Get(url)); }).detach();
}

}  // namespace glfwhost
