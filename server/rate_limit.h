// Submissions per address in a sliding minute, so one address cannot fill
// the store or hold the workers.
#pragma once

#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace scoreserver {

class RateLimit {
 public:
  using Clock = std::chrono::steady_clock;
  // 0 per minute lets everything through.
  explicit RateLimit(int perMinute) : perMinute_(perMinute) {}
  // Counts the submission; false when the address is over its limit.
  bool Allow(const std::string& address, Clock::time_point now = Clock::now());

 private:
  void Forget(Clock::time_point now);

  int perMinute_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::deque<Clock::time_point>> recent_;
  Clock::time_point lastSweep_{};
};

}  // namespace scoreserver
