#include "connection.h"

#include <random>

namespace scoreserver {

namespace {

// After a refusal the client may still be sending (a body, a flood of
// headers): what comes is read and dropped for a while, so that closing on
// unread bytes does not reset the connection before the refusal is read.
constexpr auto kLingerTime = std::chrono::seconds(1);
constexpr size_t kMaxDiscardBytes = 1 << 20;
constexpr size_t kDiscardChunk = 4096;
constexpr unsigned kHttp11 = 11;
constexpr const char* kRefusedBody = "Refused";
// Up to this part of the idle time-out is added at random, so a crowd of
// connections opened together is not closed together, and what opens them
// again at once does not overflow the listen queue and hold up everyone else.
constexpr int kIdleSpreadPercent = 20;

std::chrono::milliseconds IdleTime(int seconds) {
  static thread_local std::minstd_rand random{std::random_device{}()};
  const std::chrono::milliseconds idle = std::chrono::seconds(seconds);
  std::uniform_int_distribution<std::chrono::milliseconds::rep> spread(
      0, idle.count() * kIdleSpreadPercent / 100);
  return idle + std::chrono::milliseconds(spread(random));
}

}  // namespace

Connection::Connection(tcp::socket socket, std::string address, ConnectionOwner& owner,
                       const Settings& settings)
    : socket_(std::move(socket)),
      timer_(socket_.get_executor()),
      address_(std::move(address)),
      owner_(owner),
      settings_(settings),
      reader_(static_cast<size_t>(settings.maxHeadBytes)) {}

void Connection::Start() { WaitForRequest(); }

void Connection::Close() {
  if (state_ == State::kClosed) return;
  state_ = State::kClosed;
  Disarm();
  error_code ignored;
  socket_.close(ignored);
  owner_.Closed(*this);
}

void Connection::WaitForRequest() {
  state_ = State::kIdle;
  // Pipelined: the next request is here already.
  if (buffer_.size() > 0) {
    BeginRequest();
    return;
  }
  // An idle connection holds no buffer, so many of them cost little.
  buffer_.shrink_to_fit();
  owner_.Idle(*this);
  Arm(IdleTime(settings_.idleSeconds));
  socket_.async_wait(tcp::socket::wait_read, [self = shared_from_this()](const error_code& ec) {
    if (self->state_ != State::kIdle) return;
    if (ec) {
      self->Close();
      return;
    }
    self->owner_.Busy(*self);
    self->BeginRequest();
  });
}

void Connection::BeginRequest() {
  state_ = State::kReading;
  requestStart_ = Clock::now();
  requestBytes_ = buffer_.size();
  version_ = kHttp11;
  reader_.Reset();
  // One deadline for the whole head, however slowly it comes.
  Arm(std::chrono::seconds(settings_.requestSeconds));
  if (buffer_.size() > 0) {
    Parse();
  } else {
    ReadMore();
  }
}

void Connection::ReadMore() {
  const size_t room = static_cast<size_t>(settings_.maxHeadBytes) - buffer_.size();
  socket_.async_read_some(buffer_.prepare(room),
                          [self = shared_from_this()](const error_code& ec, size_t bytes) {
                            self->OnRead(ec, bytes);
                          });
}

void Connection::OnRead(const error_code& ec, size_t bytes) {
  if (state_ != State::kReading) return;
  if (ec) {
    if (requestBytes_ > 0) owner_.Log(address_, {0, "", "gone mid-request", 0}, Elapsed());
    Close();
    return;
  }
  buffer_.commit(bytes);
  requestBytes_ += bytes;
  Parse();
}

void Connection::Parse() {
  const auto data = buffer_.data();
  size_t used = 0;
  const RequestReader::Step step =
      reader_.Read(std::string_view(static_cast<const char*>(data.data()), data.size()), used);
  buffer_.consume(used);
  switch (step) {
    case RequestReader::Step::kMore:
      ReadMore();
      return;
    case RequestReader::Step::kRefused:
      Refuse(reader_.Status(), reader_.Outcome());
      return;
    case RequestReader::Step::kHead:
      keepAlive_ = reader_.KeepAlive();
      version_ = reader_.Version();
      state_ = State::kHandling;
      // The store's time is not the client's: no deadline while it is handled.
      Disarm();
      owner_.Handle(shared_from_this(), reader_.Target());
      return;
  }
}

void Connection::Refuse(int status, std::string outcome) {
  Reply({status, kRefusedBody, std::move(outcome), 0}, false, true);
}

void Connection::Answered(Answer answer) {
  if (state_ != State::kHandling) return;
  Reply(std::move(answer), keepAlive_, false);
}

void Connection::Reply(Answer answer, bool keepAlive, bool drain) {
  // A refusal on the deadline comes while a read waits.
  error_code ignored;
  if (state_ == State::kReading) socket_.cancel(ignored);
  state_ = State::kWriting;
  response_ = {};
  response_.version(version_);
  response_.result(static_cast<unsigned>(answer.status));
  response_.set(http::field::content_type, "text/plain");
  if (answer.status == static_cast<int>(http::status::method_not_allowed)) {
    response_.set(http::field::allow, "GET");
  }
  response_.keep_alive(keepAlive);
  response_.body() = answer.body;
  response_.prepare_payload();
  Arm(std::chrono::seconds(settings_.requestSeconds));
  http::async_write(socket_, response_,
                    [self = shared_from_this(), answer = std::move(answer), keepAlive, drain](
                        const error_code& ec, size_t) mutable {
                      self->OnWritten(ec, answer, keepAlive, drain);
                    });
}

void Connection::OnWritten(const error_code& ec, Answer& answer, bool keepAlive, bool drain) {
  if (ec) answer.outcome += " (not sent)";
  owner_.Log(address_, answer, Elapsed());
  if (state_ != State::kWriting) return;
  if (ec) {
    Close();
  } else if (drain) {
    Linger();
  } else if (keepAlive) {
    WaitForRequest();
  } else {
    Close();
  }
}

double Connection::Elapsed() const {
  return std::chrono::duration<double, std::milli>(Clock::now() - requestStart_).count();
}

void Connection::Linger() {
  state_ = State::kLingering;
  discarded_ = 0;
  error_code ignored;
  socket_.shutdown(tcp::socket::shutdown_send, ignored);
  buffer_.clear();
  Arm(kLingerTime);
  Discard();
}

void Connection::Discard() {
  socket_.async_read_some(buffer_.prepare(kDiscardChunk),
                          [self = shared_from_this()](const error_code& ec, size_t bytes) {
                            if (self->state_ != State::kLingering) return;
                            self->discarded_ += bytes;
                            if (ec || self->discarded_ > kMaxDiscardBytes) {
                              self->Close();
                            } else {
                              self->Discard();
                            }
                          });
}

void Connection::Arm(Clock::duration after) {
  const std::uint64_t armed = ++timerArmed_;
  timer_.expires_after(after);
  timer_.async_wait([self = shared_from_this(), armed](const error_code& ec) {
    if (!ec && armed == self->timerArmed_) self->OnTimer();
  });
}

void Connection::Disarm() {
  ++timerArmed_;
  timer_.cancel();
}

void Connection::OnTimer() {
  switch (state_) {
    case State::kReading:
      Refuse(static_cast<int>(http::status::request_timeout), "timed out");
      return;
    case State::kIdle:
    case State::kWriting:
    case State::kLingering:
      Close();
      return;
    case State::kHandling:
    case State::kClosed:
      return;
  }
}

}  // namespace scoreserver
