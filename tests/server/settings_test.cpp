// The server's command line and environment, and its per-address limit.
#include "settings.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstring>

#include "rate_limit.h"
#include "score_protocol.h"

namespace scoreserver {
namespace {

// Puts a program name in front as argv[0], since ReadSettings reads arguments the way main gets
// them.
std::optional<Settings> Read(std::vector<const char*> args, std::string& error) {
  args.insert(args.begin(), "brondel-scores");
  return ReadSettings(static_cast<int>(args.size()), args.data(), error);
}

TEST(Settings, DefaultsToTheLoopbackAndTheGamesKeyPhrase) {
  // Cleared first so that a key left in the environment cannot hide the default phrase.
  unsetenv("BRONDEL_SCORE_KEY");
  std::string error;
  const std::optional<Settings> s = Read({}, error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->db, "./scores.db");
  EXPECT_EQ(s->host, "127.0.0.1");
  EXPECT_EQ(s->port, kDefaultPort);
  EXPECT_EQ(s->keyPhrase, scores::kDefaultKeyPhrase);
  EXPECT_EQ(s->perMinute, 10);
  EXPECT_EQ(s->maxHeadBytes, 8192);
  EXPECT_EQ(s->requestSeconds, 5);
  EXPECT_EQ(s->idleSeconds, 5);
  EXPECT_EQ(s->maxConnections, 4096);
  EXPECT_EQ(s->maxPerAddress, 64);

  // The environment key replaces the phrase and is cleared straight after, so later tests see the
  // default again.
  setenv("BRONDEL_SCORE_KEY", "Another key", 1);
  const std::optional<Settings> t =
      Read({"--db", "/x/s.db", "--listen", "0.0.0.0:9000", "--rate", "0", "--threads", "3",
            "--max-head", "4096", "--request-timeout", "2", "--idle-timeout", "30",
            "--max-connections", "100000", "--max-per-address", "8"},
           error);
  unsetenv("BRONDEL_SCORE_KEY");
  ASSERT_TRUE(t) << error;
  EXPECT_EQ(t->db, "/x/s.db");
  EXPECT_EQ(t->host, "0.0.0.0");
  EXPECT_EQ(t->port, 9000);
  EXPECT_EQ(t->keyPhrase, u"Another key");
  EXPECT_EQ(t->perMinute, 0);
  EXPECT_EQ(t->threads, 3);
  EXPECT_EQ(t->maxHeadBytes, 4096);
  EXPECT_EQ(t->requestSeconds, 2);
  EXPECT_EQ(t->idleSeconds, 30);
  EXPECT_EQ(t->maxConnections, 100000);
  EXPECT_EQ(t->maxPerAddress, 8);
  EXPECT_FALSE(t->help);
  // --help is reported even when other flags come with it.
  EXPECT_TRUE(Read({"--rate", "3", "--help"}, error)->help);
}

TEST(Settings, TheUsageNamesEveryFlagWithItsDefault) {
  const std::string usage = Usage();
  for (const char* flag : {"--db PATH", "--listen HOST:PORT", "--rate N", "--threads N",
                           "--max-head BYTES", "--request-timeout SECONDS", "--idle-timeout SECONDS",
                           "--max-connections N", "--max-per-address N", "BRONDEL_SCORE_KEY"}) {
    const size_t at = usage.find(flag);
    ASSERT_NE(at, std::string::npos) << flag;
    // Takes the text from the flag to the next newline; every such line must state its default.
    const std::string line = usage.substr(at, usage.find('\n', at) - at);
    EXPECT_NE(line.find("(default "), std::string::npos) << line;
  }
}

// A flag with no value, an empty path, a listen address with no host or a port over 65535, 0 or
// 257 threads, a head limit of 100, a count too big to read and the unknown --port must each be
// refused with a message.
TEST(Settings, RefusesWhatItCannotUse) {
  const std::vector<std::vector<const char*>> bad = {
      {"--db"},
      {"--db", ""},
      {"--listen", "8000"},
      {"--listen", ":80"},
      {"--listen", "h:70000"},
      {"--rate", "-1"},
      {"--threads", "0"},
      {"--threads", "x"},
      {"--threads", "257"},
      {"--max-head", "100"},
      {"--request-timeout", "0"},
      {"--idle-timeout", "-1"},
      {"--max-connections", "0"},
      {"--max-per-address", "9999999999"},
      {"--port", "80"},
  };
  for (const auto& args : bad) {
    std::string error;
    EXPECT_FALSE(Read(args, error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
  // A key phrase with bytes outside ASCII is refused as well.
  setenv("BRONDEL_SCORE_KEY", "Cl\xC3\xA9", 1);
  std::string error;
  EXPECT_FALSE(Read({}, error));
  unsetenv("BRONDEL_SCORE_KEY");
}

// A client's minute runs from its first submission in it.
TEST(RateLimit, CountsEachClientOverAMinuteFromItsFirst) {
  // Three a minute: the window opens at 100, so 130 and 159 are refused and 160 opens a new one.
  // After that, 160, 170 and 219 fill it and a second try at 219 is refused.
  RateLimit limit(3);
  const RateLimit::Clock::time_point t0{};
  const auto at = [t0](int seconds) { return t0 + std::chrono::seconds(seconds); };
  EXPECT_TRUE(limit.Allow(1, at(100)));
  EXPECT_TRUE(limit.Allow(1, at(110)));
  EXPECT_TRUE(limit.Allow(1, at(120)));
  EXPECT_FALSE(limit.Allow(1, at(130)));
  EXPECT_TRUE(limit.Allow(2, at(130)));  // another client has its own count
  EXPECT_FALSE(limit.Allow(1, at(159)));
  EXPECT_TRUE(limit.Allow(1, at(160)));  // its next minute
  EXPECT_TRUE(limit.Allow(1, at(170)));
  EXPECT_TRUE(limit.Allow(1, at(219)));
  EXPECT_FALSE(limit.Allow(1, at(219)));
  // A limit of 0 refuses nothing.
  RateLimit off(0);
  for (int i = 0; i < 1000; ++i) EXPECT_TRUE(off.Allow(1, at(100)));
}

// However many clients come, the table holds its size, and the one whose
// minute began longest ago gives way.
TEST(RateLimit, AFullTableForgetsTheOldestClient) {
  // One a minute and room for eight clients. The ninth pushes out client 1, whose minute began
  // first, at 1 s. Clients 9 and 3 are still counted and refused, while 1 is let through again.
  RateLimit limit(1, 8);
  const RateLimit::Clock::time_point t0{};
  for (std::uint64_t client = 1; client <= 9; ++client) {
    EXPECT_TRUE(limit.Allow(client, t0 + std::chrono::seconds(client))) << client;
  }
  EXPECT_FALSE(limit.Allow(9, t0 + std::chrono::seconds(10)));
  EXPECT_FALSE(limit.Allow(3, t0 + std::chrono::seconds(10)));
  EXPECT_TRUE(limit.Allow(1, t0 + std::chrono::seconds(10)));  // forgotten
}

TEST(RateLimit, AnIpv4AddressIsAClientAndAnIpv6OneCountsAsItsSlash64) {
  const auto client = [](const char* text) {
    in6_addr v6{};
    in_addr v4{};
    std::array<unsigned char, 16> bytes{};
    if (inet_pton(AF_INET, text, &v4) == 1) {
      bytes[10] = bytes[11] = 0xff;
      std::memcpy(&bytes[12], &v4, 4);
    } else {
      EXPECT_EQ(inet_pton(AF_INET6, text, &v6), 1) << text;
      std::memcpy(bytes.data(), &v6, 16);
    }
    return RateLimit::ClientOf(bytes);
  };
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"203.0.113.7", "203.0.113.7", true},
      {"203.0.113.7", "203.0.113.8", false},
      {"203.0.113.7", "::ffff:203.0.113.7", true},
      {"2001:db8:1:2::1", "2001:db8:1:2:ffff:ffff:ffff:ffff", true},
      {"2001:db8:1:2::1", "2001:db8:1:3::1", false},
      {"0.0.0.1", "::1", false},
      {"255.255.255.255", "ffff::", false},
  };
  for (const Case& c : cases) EXPECT_EQ(client(c.a) == client(c.b), c.same) << c.a << " " << c.b;
}

}  // namespace
}  // namespace scoreserver
