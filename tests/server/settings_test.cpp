// The server's command line and environment, and its per-address limit.
#include "settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "rate_limit.h"
#include "score_protocol.h"

namespace scoreserver {
namespace {

std::optional<Settings> Read(std::vector<const char*> args, std::string& error) {
  args.insert(args.begin(), "brondel-scores");
  return ReadSettings(static_cast<int>(args.size()), args.data(), error);
}

TEST(Settings, DefaultsToTheLoopbackAndTheGamesKeyPhrase) {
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
  EXPECT_TRUE(Read({"--rate", "3", "--help"}, error)->help);
}

TEST(Settings, TheUsageNamesEveryFlagWithItsDefault) {
  const std::string usage = Usage();
  for (const char* flag : {"--db PATH", "--listen HOST:PORT", "--rate N", "--threads N",
                           "--max-head BYTES", "--request-timeout SECONDS", "--idle-timeout SECONDS",
                           "--max-connections N", "--max-per-address N", "BRONDEL_SCORE_KEY"}) {
    const size_t at = usage.find(flag);
    ASSERT_NE(at, std::string::npos) << flag;
    const std::string line = usage.substr(at, usage.find('\n', at) - at);
    EXPECT_NE(line.find("(default "), std::string::npos) << line;
  }
}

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
  setenv("BRONDEL_SCORE_KEY", "Cl\xC3\xA9", 1);
  std::string error;
  EXPECT_FALSE(Read({}, error));
  unsetenv("BRONDEL_SCORE_KEY");
}

TEST(RateLimit, CountsEachAddressOverASlidingMinute) {
  RateLimit limit(3);
  const RateLimit::Clock::time_point t0{};
  const auto at = [t0](int seconds) { return t0 + std::chrono::seconds(seconds); };
  EXPECT_TRUE(limit.Allow("a", at(100)));
  EXPECT_TRUE(limit.Allow("a", at(110)));
  EXPECT_TRUE(limit.Allow("a", at(120)));
  EXPECT_FALSE(limit.Allow("a", at(130)));
  EXPECT_TRUE(limit.Allow("b", at(130)));  // another address has its own count
  EXPECT_FALSE(limit.Allow("a", at(159)));
  EXPECT_TRUE(limit.Allow("a", at(160)));  // the first went out of the minute
  EXPECT_FALSE(limit.Allow("a", at(161)));
  RateLimit off(0);
  for (int i = 0; i < 1000; ++i) EXPECT_TRUE(off.Allow("a", at(100)));
}

}  // namespace
}  // namespace scoreserver
