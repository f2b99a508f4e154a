// One client's connection, driven by the server's I/O thread: waits for a
// request, reads its head within the request time, hands the target on, and
// writes the answers back in the order the requests came. Never blocks.
#pragma once

#include <chrono>
#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "net.h"
#include "request_reader.h"
#include "service.h"
#include "settings.h"

namespace scoreserver {

class Connection;

// What a connection needs from its server. Called on the I/O thread only.
class ConnectionOwner {
 public:
  // Waiting for a request, so it may be closed to make room; or no longer.
  virtual void Idle(Connection& connection) = 0;
  virtual void Busy(Connection& connection) = 0;
  // Closed; the owner forgets it.
  virtual void Closed(Connection& connection) = 0;
  // A request to answer: the owner calls Answered, now or later.
  virtual void Handle(std::shared_ptr<Connection> connection, std::string target) = 0;
  virtual void Log(const std::string& address, const Answer& answer, double milliseconds) = 0;

 protected:
  ~ConnectionOwner() = default;
};

class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(tcp::socket socket, std::string address, ConnectionOwner& owner,
             const Settings& settings);
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void Start();
  // Closes at once, whatever it was doing; no answer, no log line.
  void Close();
  // The answer to the request handed to the owner.
  void Answered(Answer answer);

  const std::string& address() const { return address_; }
  // The client the owner's rate limit counts it as.
  std::uint64_t rateClient = 0;
  // The owner's place for it in its list of idle connections, if there.
  std::list<Connection*>::iterator idleAt;
  bool listedIdle = false;

 private:
  enum class State { kIdle, kReading, kHandling, kWriting, kLingering, kClosed };
  using Clock = std::chrono::steady_clock;

  void WaitForRequest();
  void BeginRequest();
  void ReadMore();
  void OnRead(const error_code& ec, size_t bytes);
  void Parse();
  void Refuse(int status, std::string outcome);
  void Reply(Answer answer, bool keepAlive, bool drain);
  void OnWritten(const error_code& ec, Answer& answer, bool keepAlive, bool drain);
  double Elapsed() const;  // milliseconds since the request began
  void Linger();
  void Discard();
  void Arm(Clock::duration after);
  void Disarm();
  void OnTimer();

  tcp::socket socket_;
  net::steady_timer timer_;
  std::uint64_t timerArmed_ = 0;  // which arming a firing belongs to
  std::string address_;
  ConnectionOwner& owner_;
  const Settings& settings_;
  State state_ = State::kIdle;
  boost::beast::flat_buffer buffer_;
  RequestReader reader_;
  Clock::time_point requestStart_;
  size_t requestBytes_ = 0;  // arrived for this request, used or not
  bool keepAlive_ = false;
  unsigned version_ = 11;
  http::response<http::string_body> response_;
  size_t discarded_ = 0;
};

}  // namespace scoreserver
