#include "http_server.h"

#include <sys/resource.h>

#include <algorithm>
#include <ctime>
#include <iomanip>
#include <list>
#include <unordered_map>
#include <unordered_set>

#include "connection.h"
#include "net.h"
#include "rate_limit.h"

namespace scoreserver {

namespace {

// Open files beside the connections: the store's, the listener, the log,
// Asio's own.
constexpr rlim_t kReservedFiles = 64;
// Connections taken from the listen queue at one wake of the acceptor at
// most, so a crowd arriving at once is let in before the queue overflows and
// still leaves the others a turn.
constexpr int kAcceptBatch = 128;
// When accepting fails, trying again at once would only spin.
constexpr auto kAcceptPause = std::chrono::milliseconds(100);
// A store's message in the log is kept to one short line.
constexpr size_t kMaxMessageBytes = 200;

std::string Now() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

std::string OneLine(std::string_view message) {
  std::string line(message.substr(0, kMaxMessageBytes));
  for (char& c : line) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  }
  return line;
}

// An IPv4 client on a dual-stack listener counts as the IPv4 address it is.
std::string AddressText(const net::ip::address& address) {
  if (address.is_v6() && address.to_v6().is_v4_mapped()) {
    return net::ip::make_address_v4(net::ip::v4_mapped, address.to_v6()).to_string();
  }
  return address.to_string();
}

// The client an address counts as in the rate limit.
std::uint64_t RateClientOf(const net::ip::address& address) {
  const net::ip::address_v6 v6 = address.is_v4()
                                     ? net::ip::make_address_v6(net::ip::v4_mapped, address.to_v4())
                                     : address.to_v6();
  return RateLimit::ClientOf(v6.to_bytes());
}

// The connections the open-file limit allows, after raising its soft value
// as far as needed and allowed.
int FitFileLimit(int connections) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return connections;
  const rlim_t wanted = static_cast<rlim_t>(connections) + kReservedFiles;
  if (limit.rlim_cur < wanted) {
    rlimit raised = limit;
    raised.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
    if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
  }
  if (limit.rlim_cur >= wanted) return connections;
  return static_cast<int>(std::max<rlim_t>(limit.rlim_cur, kReservedFiles + 1) - kReservedFiles);
}

}  // namespace

class HttpServer::Impl final : public ConnectionOwner {
 public:
  Impl(ScoreService& service, const Settings& settings, std::ostream& log)
      : service_(service),
        settings_(settings),
        limit_(settings.perMinute),
        log_(log),
        maxConnections_(settings.maxConnections),
        pool_(static_cast<size_t>(settings.threads)) {}

  ~Impl() {
    pool_.stop();
    pool_.join();
  }

  int Bind() {
    error_code ec;
    tcp::resolver resolver(io_);
    const auto found = resolver.resolve(settings_.host, std::to_string(settings_.port),
                                        tcp::resolver::passive | tcp::resolver::numeric_service, ec);
    if (ec) return -1;
    for (const auto& entry : found) {
      if (Listen(entry.endpoint())) break;
    }
    if (!acceptor_.is_open()) return -1;
    maxConnections_ = FitFileLimit(settings_.maxConnections);
    if (maxConnections_ < settings_.maxConnections) {
      log_ << "the open-file limit allows " << maxConnections_ << " connections, not "
           << settings_.maxConnections << std::endl;
    }
    return acceptor_.local_endpoint(ec).port();
  }

  void Run() {
    Accept();
    io_.run();
    // Answers still being worked out have nowhere to go; those begun finish.
    pool_.stop();
    pool_.join();
  }

  // With nothing left open, the I/O thread runs out of work at once: what is
  // already under way (an answer just sent, and its log line) finishes first.
  void Stop() {
    net::post(io_, [this] {
      error_code ignored;
      acceptor_.close(ignored);
      acceptPause_.cancel();
      const std::vector<Connection*> open(all_.begin(), all_.end());
      for (Connection* connection : open) connection->Close();
    });
  }

  void Idle(Connection& connection) override {
    connection.idleAt = idle_.insert(idle_.end(), &connection);
    connection.listedIdle = true;
  }

  void Busy(Connection& connection) override {
    if (!connection.listedIdle) return;
    idle_.erase(connection.idleAt);
    connection.listedIdle = false;
  }

  void Closed(Connection& connection) override {
    Busy(connection);
    all_.erase(&connection);
    const auto count = perAddress_.find(connection.address());
    if (count != perAddress_.end() && --count->second == 0) perAddress_.erase(count);
  }

  void Handle(std::shared_ptr<Connection> connection, std::string target) override {
    if (!limit_.Allow(connection->rateClient)) {
      connection->Answered({429, "Refused", "rate limited", 0});
      return;
    }
    // The connection goes along and comes back, so it is let go on the I/O
    // thread and nowhere else.
    net::post(pool_, [this, connection = std::move(connection), target = std::move(target)]() mutable {
      scoreserver::Answer answer = Respond(target);
      net::post(io_, [connection = std::move(connection), answer = std::move(answer)]() mutable {
        connection->Answered(std::move(answer));
      });
    });
  }

  void Log(const std::string& address, const scoreserver::Answer& answer,
           double milliseconds) override {
    log_ << Now() << ' ' << address << " game=" << answer.game << ' ' << answer.status << ' '
         << answer.outcome << ' ' << std::fixed << std::setprecision(2) << milliseconds << "ms\n";
    log_.flush();
  }

 private:
  bool Listen(const tcp::endpoint& endpoint) {
    error_code ec;
    acceptor_.open(endpoint.protocol(), ec);
    if (!ec) acceptor_.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor_.bind(endpoint, ec);
    // The system caps the queue at its own limit (net.core.somaxconn).
    const int systemQueue = tcp::acceptor::max_listen_connections;
    const int queue = std::max(systemQueue, settings_.maxConnections);
    if (!ec) acceptor_.listen(queue, ec);
    if (!ec) acceptor_.non_blocking(true, ec);
    if (!ec) return true;
    error_code ignored;
    acceptor_.close(ignored);
    return false;
  }

  void Accept() {
    acceptor_.async_accept([this](const error_code& ec, tcp::socket socket) {
      if (ec == net::error::operation_aborted || !acceptor_.is_open()) return;
      // Out of files or memory, say: wait a little. A client that gave up
      // before it was taken is passed over at once.
      if (ec && ec != net::error::connection_aborted) {
        acceptPause_.expires_after(kAcceptPause);
        acceptPause_.async_wait([this](const error_code& waited) {
          if (!waited) Accept();
        });
        return;
      }
      if (!ec) Admit(std::move(socket));
      for (int taken = 1; taken < kAcceptBatch; ++taken) {
        error_code none;  // nothing waiting, or a failure the next wait reports
        tcp::socket next = acceptor_.accept(none);
        if (none) break;
        Admit(std::move(next));
      }
      Accept();
    });
  }

  // A new connection, or none when its address has all it may have, or when
  // every place is taken and none of them is idle.
  void Admit(tcp::socket socket) {
    error_code ec;
    const tcp::endpoint remote = socket.remote_endpoint(ec);
    if (ec) return;
    std::string address = AddressText(remote.address());
    const auto count = perAddress_.find(address);
    if (count != perAddress_.end() && count->second >= settings_.maxPerAddress) return;
    if (static_cast<int>(all_.size()) >= maxConnections_) {
      if (idle_.empty()) return;
      idle_.front()->Close();
    }
    socket.set_option(tcp::no_delay(true), ec);
    ++perAddress_[address];
    auto connection =
        std::make_shared<Connection>(std::move(socket), std::move(address), *this, settings_);
    connection->rateClient = RateClientOf(remote.address());
    all_.insert(connection.get());
    connection->Start();
  }

  scoreserver::Answer Respond(const std::string& target) {
    try {
      return service_.Handle(target);
    } catch (const StoreError& e) {
      return {503, "Unavailable", "store failed: " + OneLine(e.what()), 0};
    } catch (const std::exception& e) {
      return {500, "Failed", "failed: " + OneLine(e.what()), 0};
    } catch (...) {
      return {500, "Failed", "failed", 0};
    }
  }

  ScoreService& service_;
  const Settings settings_;
  RateLimit limit_;
  std::ostream& log_;
  int maxConnections_;
  net::io_context io_{1};
  tcp::acceptor acceptor_{io_};
  net::steady_timer acceptPause_{io_};
  std::unordered_set<Connection*> all_;
  std::list<Connection*> idle_;  // the longest idle first
  std::unordered_map<std::string, int> perAddress_;
  net::thread_pool pool_;  // last: its threads stop before the rest goes
};

HttpServer::HttpServer(ScoreService& service, const Settings& settings, std::ostream& log)
    : impl_(std::make_unique<Impl>(service, settings, log)) {}

HttpServer::~HttpServer() = default;

int HttpServer::Bind() { return impl_->Bind(); }

void HttpServer::Run() { impl_->Run(); }

void HttpServer::Stop() { impl_->Stop(); }

}  // namespace scoreserver
