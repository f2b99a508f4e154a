// The score server as a program: started on a free loopback port, spoken to
// over HTTP as the game speaks, stopped by a signal or killed outright.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "http_get.h"
#include "raw_client.h"
#include "score_requests.h"
#include "sqlite_store.h"
#include "../temp_folder.h"

namespace {

using scoretest::Player;
using scoretest::ServerProcess;
using scoretest::SubmissionUrl;

// True only for a 200 whose body begins with "OnlineScores"; rfind at position 0 is a prefix test,
// so a refusal or an error page fails it.
bool IsTables(const sys::HttpResult& result) {
  return result.status == 200 && result.body.rfind("OnlineScores", 0) == 0;
}

TEST(ScoreServerProcess, KeepsItsDataAcrossARestartAndLogsNoSecrets) {
  scratch::TempFolder folder;
  const std::string db = folder.File("scores.db");
  {
    // The first server lives in this block, so it is stopped and its log read before a second
    // process opens the same file.
    ServerProcess server(db);
    const sys::HttpResult result =
        glfwhost::Get(SubmissionUrl(server.port(), Player(1, u"Ada", {{250, 5}, {0, 0}, {0, 0}})));
    EXPECT_TRUE(IsTables(result)) << result.body;
    // SIGTERM must end the process with exit code 0; a crash, or the SIGKILL that Stop sends after
    // its time limit, fails this check.
    const int status = server.Stop(SIGTERM);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::string log = server.Output();
    EXPECT_NE(log.find("127.0.0.1 game=511 200 stored "), std::string::npos) << log;
    EXPECT_NE(log.find("stopped"), std::string::npos) << log;
    // The log must hold neither this string nor "Score=", so the submitted query text is not
    // written out.
    EXPECT_EQ(log.find("Nd xsu"), std::string::npos) << log;
    EXPECT_EQ(log.find("Score="), std::string::npos) << log;
  }
  // A second process on the same file answers another player with tables that still hold Ada's
  // 250, so the first submission reached the file and not just memory.
  ServerProcess again(db);
  const sys::HttpResult result =
      glfwhost::Get(SubmissionUrl(again.port(), Player(2, u"Bo", {{0, 0}, {0, 0}, {0, 0}})));
  const std::vector<std::string> f = scoretest::Fields(result.body);
  ASSERT_GT(f.size(), 3u) << result.body;
  // Player pads the name with spaces to the name length, which is why "Ada" comes back padded.
  EXPECT_EQ(f[scores::ReplyNameField(1, 0)], "Ada          ");
  EXPECT_EQ(f[scores::ReplyScoreField(1, 0)], "250");
}

TEST(ScoreServerProcess, AnAddressPastItsRateIsAnsweredWith429) {
  scratch::TempFolder folder;
  // With --rate 3 this address gets three answered submissions; the fourth, sent at once, must be
  // refused.
  ServerProcess server(folder.File("scores.db"), {"--rate", "3"});
  const std::string url = SubmissionUrl(server.port(), Player(1, u"Ada", {{0, 0}, {0, 0}, {0, 0}}));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(IsTables(glfwhost::Get(url))) << i;
  const sys::HttpResult refused = glfwhost::Get(url);
  EXPECT_EQ(refused.status, 429);
  // Any rfind result other than 0 means the body does not begin with the tables.
  EXPECT_NE(refused.body.rfind("OnlineScores", 0), 0u);
}

// Clients stuck in every way, with time limits far longer than the wait for
// the server to stop: a server that waited on any of them would be killed.
TEST(ScoreServerProcess, ASignalStopsItAtOnceWhateverItsClientsAreDoing) {
  // Both stop signals are tried, each against a fresh server and file.
  for (const int signal : {SIGTERM, SIGINT}) {
    scratch::TempFolder folder;
    ServerProcess server(folder.File("scores.db"),
                         {"--request-timeout", "3600", "--idle-timeout", "3600"});
    scoretest::RawClient trickling(server.port());
    scoretest::RawClient between(server.port());
    scoretest::RawClient idle(server.port());
    scoretest::RawClient silent(server.port());
    scoretest::RawClient flooding(server.port());
    // trickling sends half a request line; between sends a head with no closing blank line; idle
    // gets a whole request answered and keeps the connection open; silent sends nothing; flooding
    // sends 4000 bytes with no line end.
    trickling.Send("GET /Scores.php?Ga");
    between.Send("GET / HTTP/1.1\r\nHost: x\r\n");
    idle.Send(scoretest::Get("/"));
    ASSERT_EQ(idle.Response(), 404);
    flooding.Send("GET / HTTP/1.1\r\n" + std::string(4000, 'X'));
    const int status = server.Stop(signal);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << signal << ": " << status;
    EXPECT_NE(server.Output().find("stopped"), std::string::npos) << server.Output();
    // Closed reads until end of stream, so each client must see the connection end with no unread
    // bytes left.
    for (scoretest::RawClient* c : {&trickling, &between, &idle, &silent, &flooding}) {
      EXPECT_TRUE(c->Closed());
    }
  }
}

TEST(ScoreServerProcess, HelpListsEveryFlagAndExitsCleanly) {
  FILE* help = popen((scoretest::ServerProgram() + " --help").c_str(), "r");
  ASSERT_NE(help, nullptr);
  std::string text;
  char chunk[4096];
  // fread returns 0 at end of the pipe, which ends the loop.
  for (size_t n; (n = fread(chunk, 1, sizeof chunk, help)) > 0;) text.append(chunk, n);
  // pclose returns a wait status, read with the same macros as Stop's.
  const int status = pclose(help);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(text.rfind("usage: brondel-scores", 0), 0u) << text;
  EXPECT_NE(text.find("BRONDEL_SCORE_KEY"), std::string::npos) << text;
}

// Every submission the server answered is in the file after a kill -9 in the
// middle of a load, and the file opens as it should.
TEST(ScoreServerProcess, AKillMidLoadLosesNothingThatWasAnswered) {
  scratch::TempFolder folder;
  const std::string db = folder.File("scores.db");
  ServerProcess server(db, {"--rate", "0"});
  constexpr int kClients = 8;
  std::mutex mutex;
  std::vector<int> answered;
  std::atomic<bool> killed{false};
  std::vector<std::thread> clients;
  // Client c submits c, c+8, c+16 and so on, so no two threads share a player number; each stops
  // once killed is set.
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] {
      for (int n = c; n < 100000 && !killed; n += kClients) {
        const sys::HttpResult r = glfwhost::Get(
            SubmissionUrl(server.port(), Player(n, u"P", {{n % 5000 + 1, 100}, {0, 0}, {0, 0}})));
        // Only submissions answered with tables are recorded; refused ones and those cut off by
        // the kill are skipped.
        if (!IsTables(r)) continue;
        std::lock_guard<std::mutex> lock(mutex);
        answered.push_back(n);
      }
    });
  }
  // Polls every 20 ms until at least 1000 answers are in, so the kill lands during the load.
  while (true) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::lock_guard<std::mutex> lock(mutex);
    if (answered.size() >= 1000) break;
  }
  // The kill comes before killed is set, so requests in flight fail and are not recorded.
  server.Stop(SIGKILL);
  killed = true;
  for (std::thread& t : clients) t.join();

  // The file is opened with the server's own store after the process is gone.
  scoreserver::SqliteStore store(db);
  for (const int n : answered) {
    // Player with no bests rebuilds only the identity for n; each UTF-16 unit is copied to a char.
    const std::u16string id = Player(n, u"P", {}).identity;
    // Each answered player must have a positive place in the store.
    ASSERT_GT(store.PlaceOf(511, 1, std::string(id.begin(), id.end())).place, 0) << n;
  }
  // The player count reported must be at least the number of answered submissions.
  EXPECT_GE(store.PlaceOf(511, 1, "").players, static_cast<int>(answered.size()));
}

}  // namespace
