/*
 * Drives a TCP connection to the score server by hand, so a test decides exactly which bytes go
 * out and when. The constructor binds to a chosen loopback source address before connecting. Send
 * writes all its bytes or reports failure. Response parses whole responses out of a private buffer
 * filled by Receive, and Closed drains the socket to tell whether the server has ended it. Each
 * read waits at most kPatience, so a silent server makes a call return rather than hang.
 */
#include "raw_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace scoretest {

namespace {

constexpr std::string_view kLength = "Content-Length: ";
constexpr std::string_view kHeadEnd = "\r\n\r\n";

}  // namespace

// Binding with port 0 lets the system pick the local port while the server sees `from` as the
// peer; if bind fails, connected_ stays false.
RawClient::RawClient(int port, const char* from) {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  inet_pton(AF_INET, from, &address.sin_addr);
  if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return;
  address.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  const int one = 1;
  // TCP_NODELAY sends each small write at once instead of holding it back to join the next, so
  // pieces reach the server as the test sends them.
  setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

RawClient::~RawClient() { ::close(fd_); }

bool RawClient::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL makes a write to a closed peer return an error instead of raising SIGPIPE, so
    // Send returns false and the test process keeps running.
    const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

int RawClient::Response(std::string* body) {
  for (;;) {
    const size_t end = in_.find(kHeadEnd);
    if (end != std::string::npos) {
      const size_t length = in_.find(kLength);
      // Content-Length counts only if it appears before the end of the head; otherwise the body is
      // taken as empty. With the head ending at 40 and a length of 5, whole is 40 + 4 + 5 = 49.
      const size_t size = length < end ? std::stoul(in_.substr(length + kLength.size())) : 0;
      const size_t whole = end + kHeadEnd.size() + size;
      if (in_.size() >= whole) {
        // The status is the three characters after the first space of the status line.
        const int status = std::stoi(in_.substr(in_.find(' ') + 1, 3));
        if (body != nullptr) *body = in_.substr(end + kHeadEnd.size(), size);
        head_ = in_.substr(0, end);
        // Only this response's bytes are removed, so a pipelined next response stays buffered for
        // the next call.
        in_.erase(0, whole);
        return status;
      }
    }
    if (!Receive()) return 0;
  }
}

// Bytes already buffered count as readable without polling.
bool RawClient::Readable(std::chrono::milliseconds wait) { return !in_.empty() || Poll(wait); }

bool RawClient::Closed() {
  while (Receive()) {
  }
  return closed_ && in_.empty();
}

bool RawClient::Poll(std::chrono::milliseconds wait) const {
  pollfd ready{fd_, POLLIN, 0};
  // A closed peer also polls as readable, since recv then returns 0.
  return ::poll(&ready, 1, static_cast<int>(wait.count())) > 0;
}

bool RawClient::Receive() {
  if (closed_ || !Poll(kPatience)) return false;
  char chunk[16384];
  const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
  // An orderly close (0) and an error such as a reset both mark the connection closed for good.
  if (n <= 0) {
    closed_ = true;
    return false;
  }
  in_.append(chunk, static_cast<size_t>(n));
  return true;
}

std::string Get(const std::string& target, const char* connection) {
  return "GET " + target + " HTTP/1.1\r\nHost: x\r\nConnection: " + connection + "\r\n\r\n";
}

}  // namespace scoretest
