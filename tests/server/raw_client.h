// A client of the score server on a plain socket, so a test can be the slow,
// idle, flooding or pipelining client that the game's own never is.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace scoretest {

class RawClient {
 public:
  // How long it waits for anything before giving up.
  static constexpr std::chrono::milliseconds kPatience{10000};

  // Connects to the loopback port from the given source address (any of
  // 127.0.0.0/8 serves, so one machine can be many clients).
  explicit RawClient(int port, const char* from = "127.0.0.1");
  ~RawClient();
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  bool connected() const { return connected_; }
  // False once the server has closed or reset the connection.
  bool Send(std::string_view bytes);
  // The status of the next whole response, its body in `body`; 0 when the
  // connection closed or nothing came within the patience.
  int Response(std::string* body = nullptr);
  // The head of the last response.
  const std::string& head() const { return head_; }
  // True when something, or the end, comes within `wait`.
  bool Readable(std::chrono::milliseconds wait);
  // True once the server closed the connection with nothing more to say.
  bool Closed();

 private:
  bool Poll(std::chrono::milliseconds wait) const;
  bool Receive();

  int fd_ = -1;
  bool connected_ = false;
  bool closed_ = false;
  std::string in_;
  std::string head_;
};

// A keep-alive (or, as told, closing) HTTP/1.1 GET of `target`.
std::string Get(const std::string& target, const char* connection = "keep-alive");

}  // namespace scoretest
