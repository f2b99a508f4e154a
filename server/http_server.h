// The score server on HTTP: cpp-httplib with a fixed pool of workers, time
// limits on reading and writing, the per-address limit, and one log line a
// request.
#pragma once

#include <memory>
#include <mutex>
#include <ostream>

#include "rate_limit.h"
#include "service.h"
#include "settings.h"

namespace httplib {
class Server;
}

namespace scoreserver {

class HttpServer {
 public:
  HttpServer(ScoreService& service, const Settings& settings, std::ostream& log);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // The port now listened on (the chosen one when the settings say 0), or -1.
  int Bind();
  // Serves until Stop; false when it could not.
  bool Run();
  // From any thread.
  void Stop();

 private:
  void Log(const std::string& address, const Answer& answer, double milliseconds);

  ScoreService& service_;
  const Settings settings_;
  RateLimit limit_;
  std::unique_ptr<httplib::Server> server_;
  int listener_ = -1;
  std::mutex logMutex_;
  std::ostream& log_;
};

}  // namespace scoreserver
