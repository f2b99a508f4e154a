// The score server on HTTP: one I/O thread drives every connection (Boost.Beast
// over Asio) with the limits of its settings, a pool of handler threads runs
// the service (whose store may wait on a write), and each request gets one
// log line.
#pragma once

#include <memory>
#include <ostream>

#include "service.h"
#include "settings.h"

namespace scoreserver {

class HttpServer {
 public:
  // `log` is written by Bind, then by the I/O thread alone.
  HttpServer(ScoreService& service, const Settings& settings, std::ostream& log);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // The port now listened on (the chosen one when the settings say 0), or -1.
  // Raises the open-file limit to fit the connections allowed, or allows
  // fewer (and says so in the log) where it cannot.
  int Bind();
  // Serves until Stop; once only.
  void Run();
  // From any thread: open connections are closed, and Run returns once the
  // requests being handled are done.
  void Stop();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace scoreserver
