// Plain-HTTP GET over POSIX sockets, one short-lived worker thread a request.
#pragma once

#include <atomic>
#include <chrono>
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

// How long and how much one request may take. A score reply is about 2 KiB,
// and a server that trickles bytes must not hold the request for ever.
struct Limits {
  std::chrono::milliseconds deadline{15000};  // connect, send and the whole reply
  size_t maxReplyBytes = 64 * 1024;
};

// Requests out at once; a new one past this closes the oldest.
constexpr int kMaxInFlight = 4;

// "http://host[:port]/path?query"; nothing for other schemes or a bad port.
std::optional<Url> ParseUrl(const std::string& url);
// The request as the score server has always received it.
std::string RequestText(const Url& url);
// Status and body of a whole reply; status -1 when it is not HTTP.
sys::HttpResult ParseReply(const std::string& reply);

// Connects, sends, reads to the end within the limits, or until `cancel` is
// set. Blocks; any failure gives status -1 and an empty body. Resolving a
// host name is the system's and not bounded by the deadline.
sys::HttpResult Get(const std::string& url, const Limits& limits = {},
                    const std::atomic<bool>* cancel = nullptr);
// Get on a worker thread; `done` runs on that thread, always once, with the
// empty result when the request failed or was closed for a newer one.
void GetAsync(const std::string& url, std::function<void(sys::HttpResult)> done,
              const Limits& limits = {});

}  // namespace glfwhost
