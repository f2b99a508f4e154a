// Submissions per client in a minute, so one client cannot fill the store or
// hold the workers. A client is an IPv4 address, or an IPv6 /64: a host is
// commonly given a whole /64 and may send from any address in it, so counting
// addresses would give it billions of allowances.
//
// A client's minute begins with its first submission, and the limit is let
// through in it; the next one after the minute begins the next. The counts
// live in a table of fixed size, 16 bytes a client and 16 MB at most however
// many come (only the part in use is resident); a client that finds its part
// full takes the place of the one whose minute began longest ago, which is
// forgotten early.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace scoreserver {

class RateLimit {
 public:
  using Clock = std::chrono::steady_clock;
  // Clients the table holds by default.
  static constexpr size_t kClients = size_t{1} << 20;

  // The client an IPv6 address counts as; IPv4 ones come as ::ffff:a.b.c.d.
  static std::uint64_t ClientOf(const std::array<unsigned char, 16>& address);

  // 0 per minute lets everything through. `clients` is rounded up to a
  // multiple of the few the table searches for one.
  explicit RateLimit(int perMinute, size_t clients = kClients);
  // Counts the submission; false when the client is over its limit.
  bool Allow(std::uint64_t client, Clock::time_point now = Clock::now());

 private:
  struct Count {
    std::uint64_t client;
    std::uint32_t start;  // the second its minute began
    std::uint32_t count;  // 0: a free place
  };
  struct Free {
    void operator()(Count* counts) const { std::free(counts); }
  };

  int perMinute_;
  size_t sets_ = 0;  // a power of two
  std::unique_ptr<Count[], Free> counts_;
  std::mutex mutex_;
};

}  // namespace scoreserver
