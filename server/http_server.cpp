#include "http_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <ctime>
#include <iomanip>

namespace scoreserver {

namespace {

constexpr int kReadSeconds = 5;
constexpr int kWriteSeconds = 5;
constexpr size_t kKeepAliveRequests = 100;
constexpr const char* kTextType = "text/plain";

std::string Now() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace

HttpServer::HttpServer(ScoreService& service, const Settings& settings, std::ostream& log)
    : service_(service),
      settings_(settings),
      limit_(settings.perMinute),
      server_(std::make_unique<httplib::Server>()),
      log_(log) {
  const size_t threads = static_cast<size_t>(settings.threads);
  server_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  server_->set_read_timeout(kReadSeconds);
  server_->set_write_timeout(kWriteSeconds);
  server_->set_keep_alive_max_count(kKeepAliveRequests);
  server_->set_socket_options([this](socket_t sock) {
    httplib::default_socket_options(sock);
    listener_ = sock;
  });
  server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    const auto start = std::chrono::steady_clock::now();
    const Answer answer = limit_.Allow(request.remote_addr)
                              ? service_.Handle(request.target)
                              : Answer{429, "Refused", "rate limited", 0};
    response.status = answer.status;
    response.set_content(answer.body, kTextType);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    Log(request.remote_addr, answer, took.count());
  });
}

HttpServer::~HttpServer() = default;

int HttpServer::Bind() {
  const int port = settings_.port == 0 ? server_->bind_to_any_port(settings_.host)
                   : server_->bind_to_port(settings_.host, settings_.port) ? settings_.port
                                                                           : -1;
  // cpp-httplib listens with a backlog of 5: a burst of game clients would
  // lose connections and wait a second to try again. Listening again on the
  // same socket only deepens the queue.
  if (port > 0 && listener_ >= 0) ::listen(listener_, SOMAXCONN);
  return port;
}

bool HttpServer::Run() { return server_->listen_after_bind(); }

void HttpServer::Stop() { server_->stop(); }

void HttpServer::Log(const std::string& address, const Answer& answer, double milliseconds) {
  std::lock_guard<std::mutex> lock(logMutex_);
  log_ << Now() << ' ' << address << " game=" << answer.game << ' ' << answer.status << ' '
       << answer.outcome << ' ' << std::fixed << std::setprecision(2) << milliseconds << "ms\n";
  log_.flush();
}

}  // namespace scoreserver
