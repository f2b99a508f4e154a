#include "rate_limit.h"

namespace scoreserver {

namespace {

constexpr auto kWindow = std::chrono::minutes(1);

}  // namespace

bool RateLimit::Allow(const std::string& address, Clock::time_point now) {
  if (perMinute_ <= 0) return true;
  std::lock_guard<std::mutex> lock(mutex_);
  // Addresses that went quiet are dropped once a minute, so the map stays small.
  if (now - lastSweep_ >= kWindow) Forget(now);
  std::deque<Clock::time_point>& times = recent_[address];
  while (!times.empty() && now - times.front() >= kWindow) times.pop_front();
  if (static_cast<int>(times.size()) >= perMinute_) return false;
  times.push_back(now);
  return true;
}

void RateLimit::Forget(Clock::time_point now) {
  lastSweep_ = now;
  std::erase_if(recent_, [now](const auto& item) {
    return item.second.empty() || now - item.second.back() >= kWindow;
  });
}

}  // namespace scoreserver
