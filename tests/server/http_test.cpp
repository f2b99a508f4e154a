// The score server's HTTP side in-process, spoken to over raw sockets as
// clients good and bad would: slow, idle, flooding, pipelining, many at once.
// Each server here runs with long time limits unless a case is about them,
// so a server that waited on a bad client would leave the good one unanswered
// within the clients' own patience.
#include "http_server.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <sstream>
#include <thread>

#include "raw_client.h"
#include "score_requests.h"

namespace scoreserver {
namespace {

using Client = scoretest::RawClient;
using scoretest::Get;

// A store that keeps nothing, or fails as told.
class FakeStore final : public ScoreStore {
 public:
  void Record(const std::vector<Entry>&) override {
    if (!failure.empty()) throw StoreError(failure);
    if (!crash.empty()) throw std::runtime_error(crash);
  }
  std::vector<scores::Ranked> TopFive(int, int) override { return {}; }
  Standing PlaceOf(int, int, const std::string&) override { return {}; }

  std::string failure;  // thrown as the store's own error when set
  std::string crash;    // thrown as any other error when set
};

// The server on a free loopback port, served on a thread of its own.
class Server {
 public:
  explicit Server(Settings settings) : server_(service_, Fix(settings), log_) {
    port_ = server_.Bind();
    if (port_ > 0) thread_ = std::thread([this] { server_.Run(); });
  }
  ~Server() { Stop(); }

  int port() const { return port_; }
  FakeStore& store() { return store_; }
  // Stops it; everything it logged.
  std::string Stop() {
    if (thread_.joinable()) {
      server_.Stop();
      thread_.join();
    }
    return log_.str();
  }

 private:
  static const Settings& Fix(Settings& settings) {
    settings.host = "127.0.0.1";
    settings.port = 0;
    settings.perMinute = 0;
    return settings;
  }

  FakeStore store_;
  ScoreService service_{store_, scores::kDefaultKeyPhrase};
  std::ostringstream log_;
  HttpServer server_;
  int port_ = -1;
  std::thread thread_;
};

Settings Patient() {
  Settings s;
  s.requestSeconds = 600;
  s.idleSeconds = 600;
  return s;
}

std::string Submission() {
  const std::string url = scoretest::SubmissionUrl(0, scoretest::Player(1, u"Ada", {{100, 2}, {0, 0}, {0, 0}}));
  return url.substr(url.find("/Scores.php"));
}

TEST(HttpServer, SlowAndIdleClientsDoNotHoldUpAnHonestOne) {
  Settings settings = Patient();
  settings.threads = 8;
  Server server(settings);
  std::vector<std::unique_ptr<Client>> stuck;
  for (int i = 0; i < 3 * settings.threads; ++i) {
    // Some stop in the middle of their request line, some between headers,
    // some have had an answer and keep the connection open, some send nothing.
    auto& c = stuck.emplace_back(std::make_unique<Client>(server.port()));
    switch (i % 4) {
      case 0: c->Send("GET /Scores.php?Ga"); break;
      case 1: c->Send("GET / HTTP/1.1\r\nHost: x\r\n"); break;
      case 2: c->Send(Get("/")); ASSERT_EQ(c->Response(), 404); break;
      default: break;
    }
  }
  Client honest(server.port());
  ASSERT_TRUE(honest.Send(Get(Submission(), "close")));
  std::string body;
  EXPECT_EQ(honest.Response(&body), 200);
  EXPECT_EQ(body.rfind("OnlineScores", 0), 0u) << body;
}

TEST(HttpServer, ARequestHasOneDeadlineFromItsFirstByteAndIdleConnectionsAreClosed) {
  Settings settings;
  settings.requestSeconds = 1;
  settings.idleSeconds = 1;
  Server server(settings);
  Client trickle(server.port());
  Client idle(server.port());
  Client silent(server.port());
  ASSERT_TRUE(idle.Send(Get("/")));
  ASSERT_EQ(idle.Response(), 404);
  // A byte at a time, each well within the time: the request as a whole is not.
  const std::string request = Get("/");
  constexpr auto kTrickle = std::chrono::milliseconds(100);
  for (size_t i = 0; i + 1 < request.size() && !trickle.Readable(kTrickle); ++i) {
    trickle.Send(request.substr(i, 1));
  }
  EXPECT_EQ(trickle.Response(), 408);
  EXPECT_TRUE(trickle.Closed());
  EXPECT_TRUE(idle.Closed());
  EXPECT_TRUE(silent.Closed());
  const std::string log = server.Stop();
  EXPECT_NE(log.find(" 408 timed out "), std::string::npos) << log;
}

TEST(HttpServer, AHeaderFloodIsAnswered431AndCutOff) {
  Server server(Patient());
  Client flood(server.port());
  ASSERT_TRUE(flood.Send("GET / HTTP/1.1\r\n"));
  // The server stops reading long before this much: the sends fail once it
  // has closed, and its memory holds no more than it read.
  std::string headers;
  while (headers.size() < 65536) headers += "X-A: 12\r\n";
  size_t sent = 0;
  while (sent < (size_t{256} << 20) && flood.Send(headers)) sent += headers.size();
  EXPECT_LT(sent, size_t{256} << 20);
  EXPECT_EQ(flood.Response(), 431);
  EXPECT_TRUE(flood.Closed());
  const std::string log = server.Stop();
  EXPECT_NE(log.find("127.0.0.1 game=0 431 head too large "), std::string::npos) << log;
}

TEST(HttpServer, ABodyIsRefusedFromItsLengthWithoutBeingRead) {
  Server server(Patient());
  Client post(server.port());
  ASSERT_TRUE(post.Send("POST /Scores.php HTTP/1.1\r\nHost: x\r\nContent-Length: 400000000\r\n\r\n"));
  post.Send(std::string(65536, 'x'));
  std::string body;
  EXPECT_EQ(post.Response(&body), 413);
  EXPECT_EQ(body, "Refused");
  EXPECT_TRUE(post.Closed());
  const std::string log = server.Stop();
  EXPECT_NE(log.find(" 413 body refused "), std::string::npos) << log;
}

TEST(HttpServer, PipelinedRequestsAreAnsweredInOrder) {
  Server server(Patient());
  Client client(server.port());
  const std::string tooLong = "/Scores.php?Game=0511&Score=" + std::string(kMaxTargetBytes, 'a');
  ASSERT_TRUE(client.Send(Get("/nowhere") + Get(Submission()) + Get(tooLong) +
                          Get("/Scores.php?x") + Get("/", "close") + Get("/after-close")));
  std::string body;
  EXPECT_EQ(client.Response(), 404);
  EXPECT_EQ(client.Response(&body), 200);
  EXPECT_EQ(body.rfind("OnlineScores", 0), 0u) << body;
  EXPECT_EQ(client.Response(), 414);
  EXPECT_EQ(client.Response(), 400);
  EXPECT_EQ(client.Response(), 404);
  EXPECT_NE(client.head().find("Connection: close"), std::string::npos) << client.head();
  EXPECT_TRUE(client.Closed());
}

TEST(HttpServer, OneAddressCannotTakeMoreThanItsShare) {
  Settings settings = Patient();
  Server server(settings);
  std::vector<std::unique_ptr<Client>> held;
  for (int i = 0; i < settings.maxPerAddress; ++i) {
    held.push_back(std::make_unique<Client>(server.port()));
  }
  // Each of those is in: the first answers, the last too.
  ASSERT_TRUE(held.front()->Send(Get("/")));
  EXPECT_EQ(held.front()->Response(), 404);
  ASSERT_TRUE(held.back()->Send(Get("/")));
  EXPECT_EQ(held.back()->Response(), 404);
  Client oneTooMany(server.port());
  EXPECT_TRUE(oneTooMany.Closed());
  Client other(server.port(), "127.0.0.2");
  ASSERT_TRUE(other.connected());
  ASSERT_TRUE(other.Send(Get("/")));
  EXPECT_EQ(other.Response(), 404);
  // A place given back is free again.
  held.pop_back();
  bool admitted = false;
  for (int attempt = 0; attempt < 100 && !admitted; ++attempt) {
    Client again(server.port());
    admitted = again.Send(Get("/")) && again.Response() == 404;
  }
  EXPECT_TRUE(admitted);
}

TEST(HttpServer, WhenFullTheLongestIdleConnectionMakesRoom) {
  Settings settings = Patient();
  settings.maxConnections = 4;
  Server server(settings);
  // The oldest is in the middle of a request, so not idle; then three idle.
  Client busy(server.port());
  ASSERT_TRUE(busy.Send(Get("/")));
  ASSERT_EQ(busy.Response(), 404);
  ASSERT_TRUE(busy.Send("GET /later HTTP/1.1\r\n"));
  std::vector<std::unique_ptr<Client>> idle;
  for (int i = 0; i < 3; ++i) {
    idle.push_back(std::make_unique<Client>(server.port()));
    ASSERT_TRUE(idle.back()->Send(Get("/")));
    ASSERT_EQ(idle.back()->Response(), 404);
  }
  Client newcomer(server.port());
  ASSERT_TRUE(newcomer.Send(Get("/")));
  EXPECT_EQ(newcomer.Response(), 404);
  EXPECT_TRUE(idle.front()->Closed());
  ASSERT_TRUE(busy.Send("Host: x\r\n\r\n"));
  EXPECT_EQ(busy.Response(), 404);
  // Nobody idle now: busy and the newcomer hold requests half sent, and
  // each of the other two is handed one too. A fifth gets no place.
  ASSERT_TRUE(busy.Send("GET / HTTP/1.1\r\n"));
  ASSERT_TRUE(newcomer.Send("GET / HTTP/1.1\r\n"));
  for (size_t i = 1; i < idle.size(); ++i) ASSERT_TRUE(idle[i]->Send("GET / HTTP/1.1\r\n"));
  // Each half-sent request has been seen once a whole one behind it is answered.
  ASSERT_TRUE(idle.back()->Send("Host: x\r\n\r\n"));
  ASSERT_EQ(idle.back()->Response(), 404);
  ASSERT_TRUE(idle.back()->Send("GET / HTTP/1.1\r\n"));
  Client fifth(server.port());
  EXPECT_TRUE(fifth.Closed());
}

TEST(HttpServer, AFailedStoreIsAnsweredPlainlyAndLoggedInFull) {
  struct Case {
    const char* why;
    std::string FakeStore::*field;
    const char* message;
    int status;
    const char* logged;
  };
  const Case cases[] = {
      {"the store's own error", &FakeStore::failure, "database or disk is full", 503,
       " 503 store failed: database or disk is full "},
      {"anything else", &FakeStore::crash, "vector::_M_range_check\nsecond line", 500,
       " 500 failed: vector::_M_range_check second line "},
  };
  for (const Case& c : cases) {
    Server server(Patient());
    server.store().*c.field = c.message;
    Client client(server.port());
    ASSERT_TRUE(client.Send(Get(Submission())));
    std::string body;
    EXPECT_EQ(client.Response(&body), c.status) << c.why;
    EXPECT_LT(body.size(), 20u) << c.why;
    EXPECT_EQ((client.head() + body).find("range_check"), std::string::npos) << c.why;
    EXPECT_EQ((client.head() + body).find("disk"), std::string::npos) << c.why;
    // The connection stays usable.
    ASSERT_TRUE(client.Send(Get("/")));
    EXPECT_EQ(client.Response(), 404) << c.why;
    const std::string log = server.Stop();
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
  }
}

TEST(HttpServer, TheOpenFileLimitIsRaisedToFitTheConnections) {
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &before), 0);
  rlimit low = before;
  low.rlim_cur = 256;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  Settings settings;
  settings.maxConnections = 900;
  Server server(settings);
  rlimit after{};
  getrlimit(RLIMIT_NOFILE, &after);
  setrlimit(RLIMIT_NOFILE, &before);
  if (before.rlim_max != RLIM_INFINITY && before.rlim_max < 1000) GTEST_SKIP() << "hard limit too low";
  EXPECT_GE(after.rlim_cur, 900u);
  EXPECT_EQ(server.Stop().find("open-file limit"), std::string::npos);
}

}  // namespace
}  // namespace scoreserver
