// Plain-HTTP GET over POSIX sockets, one short-lived worker thread a request.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "sys.h"

namespace glfwhost {

struct Url {
  std::string host;
  std::string port = "80";
  std::string target;  // path and query, beginning with '/'
};

// "http://host[:port]/path?query"; nothing for other schemes or a bad port.
std::optional<Url> ParseUrl(const std::string& url);
// The request as the score server has always received it.
std::string RequestText(const Url& url);
// Status and body of a whole reply; status -1 when it is not HTTP.
sys::HttpResult ParseReply(const std::string& reply);

// Connects, sends, reads to the end. Blocks; any failure gives status -1.
sys::HttpResult Get(const std::string& url);
// Get on a worker thread; `done` runs on that thread.
void GetAsync(const std::string& url, std::function<void(sys::HttpResult)> done);

}  // namespace glfwhost
