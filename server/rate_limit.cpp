#include "rate_limit.h"

#include <algorithm>
#include <limits>
#include <new>

namespace scoreserver {

namespace {

constexpr std::uint32_t kMinuteSeconds = 60;
// The places a client may take, side by side: one search reads two cache lines.
constexpr size_t kWays = 8;
// IPv4 clients sit apart from every IPv6 /64 a packet can come from: their
// top bits make a multicast prefix, which is never a source.
constexpr std::uint64_t kIpv4 = std::uint64_t{0xffff} << 48;

// Spreads clients that differ in a few bits over the whole table.
std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9;
  x ^= x >> 27;
  x *= 0x94d049bb133111eb;
  return x ^ (x >> 31);
}

std::uint32_t SecondOf(RateLimit::Clock::time_point now) {
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count());
}

}  // namespace

std::uint64_t RateLimit::ClientOf(const std::array<unsigned char, 16>& address) {
  static constexpr std::array<unsigned char, 12> kMapped = {0, 0, 0, 0, 0,    0,
                                                            0, 0, 0, 0, 0xff, 0xff};
  const bool ipv4 = std::equal(kMapped.begin(), kMapped.end(), address.begin());
  // The IPv4 address, or the first half of the IPv6 one, in network order.
  const size_t from = ipv4 ? kMapped.size() : 0;
  std::uint64_t client = 0;
  for (size_t i = from; i < from + (ipv4 ? 4 : 8); ++i) client = client << 8 | address[i];
  return ipv4 ? kIpv4 | client : client;
}

RateLimit::RateLimit(int perMinute, size_t clients) : perMinute_(perMinute) {
  if (perMinute_ <= 0) return;
  sets_ = 1;
  while (sets_ * kWays < clients) sets_ *= 2;
  // calloc's zeroed pages are not resident until they are used.
  counts_.reset(static_cast<Count*>(std::calloc(sets_ * kWays, sizeof(Count))));
  if (!counts_) throw std::bad_alloc();
}

bool RateLimit::Allow(std::uint64_t client, Clock::time_point now) {
  if (perMinute_ <= 0) return true;
  const std::uint32_t second = SecondOf(now);
  // A free place is the oldest of all.
  const auto age = [second](const Count& c) {
    return c.count == 0 ? std::numeric_limits<std::uint32_t>::max() : second - c.start;
  };
  std::lock_guard<std::mutex> lock(mutex_);
  Count* const set = &counts_[(Mix(client) & (sets_ - 1)) * kWays];
  Count* found = nullptr;
  Count* oldest = set;
  for (Count* c = set; c != set + kWays && found == nullptr; ++c) {
    if (c->count > 0 && c->client == client) {
      found = c;
    } else if (age(*c) > age(*oldest)) {
      oldest = c;
    }
  }
  if (found == nullptr || second - found->start >= kMinuteSeconds) {
    found = found != nullptr ? found : oldest;
    *found = {client, second, 0};
  }
  if (found->count >= static_cast<std::uint32_t>(perMinute_)) return false;
  ++found->count;
  return true;
}

}  // namespace scoreserver
