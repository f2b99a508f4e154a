/*
 * Tests the HTTP/1.0 GET client: how a URL splits into host, port and target, the request text it
 * builds, how a reply splits into status and body, and whole fetches against servers on the
 * loopback. LoopbackServer and TrickleServer each listen on a free port found by BindLoopback and
 * serve one connection on their own thread, which their destructors join, so a test must make its
 * request before the server goes out of scope. GetOnWorker turns the callback of GetAsync into a
 * blocking call through a promise. Each failure the tests provoke comes back as status -1 with an
 * empty body.
 */
#include "http_get.h"

#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace glfwhost {
namespace {

TEST(ParseUrl, SplitsHostPortAndTarget) {
  struct Case {
    const char* url;
    const char* host;
    const char* port;
    const char* target;
  };
  const Case cases[] = {
      {"http://scores.example/Scores.php?Game=0511&Score=A%7B", "scores.example", "80",
       "/Scores.php?Game=0511&Score=A%7B"},
      {"http://127.0.0.1:8080/x", "127.0.0.1", "8080", "/x"},
      {"http://host", "host", "80", "/"},
      {"http://host?q=1", "host", "80", "/?q=1"},
  };
  for (const Case& c : cases) {
    const std::optional<Url> url = ParseUrl(c.url);
    ASSERT_TRUE(url) << c.url;
    EXPECT_EQ(url->host, c.host);
    EXPECT_EQ(url->port, c.port);
    EXPECT_EQ(url->target, c.target);
  }
}

// Refused: any scheme but http, an empty host, port 0 or above 65535, a port with a non-digit, and
// an empty port after the colon.
TEST(ParseUrl, RefusesWhatItCannotFetch) {
  for (const char* url : {"https://host/", "ftp://host/", "http://", "http://:80/", "http://host:0/",
                          "http://host:65536/", "http://host:8x/", "http://host:/"}) {
    EXPECT_FALSE(ParseUrl(url)) << url;
  }
}

// The request line puts a "/" before the target, so "/Scores.php" goes out as "//Scores.php". The
// Host header carries ":8080" when the URL named that port and the bare host otherwise.
TEST(RequestText, PutsTheHostHeaderBehindAnHttp10RequestLine) {
  EXPECT_EQ(RequestText(*ParseUrl("http://h/Scores.php?Game=0511")),
            "GET //Scores.php?Game=0511 HTTP/1.0\r\nHost: h\r\n\r\n");
  EXPECT_EQ(RequestText(*ParseUrl("http://h:8080/")), "GET // HTTP/1.0\r\nHost: h:8080\r\n\r\n");
}

// The body starts after the first blank line, whether lines end in CRLF or bare LF, and later
// blank lines stay in it. A head with no end still gives its status with an empty body. A status
// that is not three digits, or is cut short, gives -1.
TEST(ParseReply, SplitsStatusAndBody) {
  struct Case {
    const char* reply;
    int status;
    const char* body;
  };
  const Case cases[] = {
      {"HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nOnlineScores{1{\r\n\r\nx", 200,
       "OnlineScores{1{\r\n\r\nx"},
      {"HTTP/1.1 404 Not Found\r\n\r\n", 404, ""},
      {"HTTP/1.0 200 OK\nServer: bare\n\nbody", 200, "body"},
      {"HTTP/1.0 200 OK", 200, ""},
      {"HTTP/1.0 2x0 OK\r\n\r\nbody", -1, ""},
      {"HTTP/1.0 20", -1, ""},
      {"OnlineScores{", -1, ""},
      {"", -1, ""},
  };
  for (const Case& c : cases) {
    const sys::HttpResult result = ParseReply(c.reply);
    EXPECT_EQ(result.status, c.status) << c.reply;
    EXPECT_EQ(result.body, c.body) << c.reply;
  }
}

// A TCP socket bound to a free port of the loopback.
int BindLoopback(int* port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // Zero-initialised, so sin_port is 0 and bind lets the kernel choose a free port, which
  // getsockname then reads back.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  *port = ntohs(address.sin_port);
  return fd;
}

// A one-shot server on the loopback: answers one request and keeps what it read.
class LoopbackServer {
 public:
  // listen runs before the thread starts, so the client's connect succeeds even before Serve
  // reaches accept.
  explicit LoopbackServer(std::string reply) : reply_(std::move(reply)) {
    listener_ = BindLoopback(&port_);
    ::listen(listener_, 1);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackServer() {
    // Blocks until Serve has accepted one connection and sent its reply; a test that never
    // connects would wait here.
    thread_.join();
    ::close(listener_);
  }
  int port() const { return port_; }
  // Valid once the client has its reply.
  const std::string& request() const { return request_; }

 private:
  void Serve() {
    const int client = ::accept(listener_, nullptr, nullptr);
    char chunk[4096];
    // Reads only up to the end of the head, since a GET has no body; stops early if the client
    // closes or recv fails.
    while (request_.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = ::recv(client, chunk, sizeof chunk, 0);
      if (n <= 0) break;
      request_.append(chunk, static_cast<size_t>(n));
    }
    ::send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
    ::close(client);
  }

  std::string reply_;
  int listener_ = -1;
  int port_ = 0;
  std::string request_;
  std::thread thread_;
};

// answer outlives the callback, because get() waits until set_value has run on the worker.
sys::HttpResult GetOnWorker(const std::string& url) {
  std::promise<sys::HttpResult> answer;
  GetAsync(url, [&answer](sys::HttpResult result) { answer.set_value(std::move(result)); });
  return answer.get_future().get();
}

TEST(Get, SendsTheRequestAndReadsTheWholeReply) {
  const std::string body(60000, 'x');  // more than one read's worth
  LoopbackServer server("HTTP/1.0 200 OK\r\n\r\nOnlineScores{" + body);
  const std::string port = std::to_string(server.port());
  const sys::HttpResult result = GetOnWorker("http://127.0.0.1:" + port + "/Scores.php?Game=0511");
  EXPECT_EQ(result.status, 200);
  EXPECT_EQ(result.body, "OnlineScores{" + body);
  EXPECT_EQ(server.request(),
            "GET //Scores.php?Game=0511 HTTP/1.0\r\nHost: 127.0.0.1:" + port + "\r\n\r\n");
}

// Closing the bound socket frees the port with nothing listening, so connect is refused; the https
// URL is one the parser refuses.
TEST(Get, FailsWithStatusMinusOne) {
  // A port that was just free: nothing listens there.
  int closedPort = 0;
  ::close(BindLoopback(&closedPort));
  const std::string refused = "http://127.0.0.1:" + std::to_string(closedPort) + "/";
  for (const std::string& url : {refused, std::string("https://127.0.0.1/")}) {
    const sys::HttpResult result = GetOnWorker(url);
    EXPECT_EQ(result.status, -1) << url;
    EXPECT_EQ(result.body, "") << url;
  }
}

TEST(Get, AReplyPastTheCapFails) {
  struct Case {
    size_t bodyBytes;
    int status;
  };
  const std::string head = "HTTP/1.0 200 OK\r\n\r\n";
  // The cap counts the whole reply, head included. The head is 19 bytes, so a body of cap - 19
  // makes exactly cap bytes and passes, and cap - 18 fails.
  const size_t cap = Limits{}.maxReplyBytes;
  for (const Case& c : {Case{cap - head.size(), 200}, Case{cap - head.size() + 1, -1}}) {
    LoopbackServer server(head + std::string(c.bodyBytes, 'x'));
    const sys::HttpResult result = Get("http://127.0.0.1:" + std::to_string(server.port()) + "/");
    EXPECT_EQ(result.status, c.status) << c.bodyBytes;
  }
}

// Accepts one connection and sends a byte of a reply every 20 ms until it goes.
class TrickleServer {
 public:
  // One byte every 20 ms: the reply never completes, yet the line is never idle for long.
  TrickleServer() {
    listener_ = BindLoopback(&port_);
    ::listen(listener_, 1);
    thread_ = std::thread([this] {
      const int client = ::accept(listener_, nullptr, nullptr);
      // Ends when stop_ is set or a send fails once the client has closed; MSG_NOSIGNAL turns a
      // write to a closed peer into an error instead of SIGPIPE.
      while (!stop_ && ::send(client, "H", 1, MSG_NOSIGNAL) == 1) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      ::close(client);
    });
  }
  ~TrickleServer() {
    // Set before the join so the loop ends even while the client stays connected.
    stop_ = true;
    thread_.join();
    ::close(listener_);
  }
  int port() const { return port_; }

 private:
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST(Get, AServerThatTricklesIsCutOffAtTheDeadline) {
  TrickleServer server;
  Limits limits;
  // The reply never ends, so only this deadline can end the Get.
  limits.deadline = std::chrono::milliseconds(300);
  const sys::HttpResult result =
      Get("http://127.0.0.1:" + std::to_string(server.port()) + "/", limits);
  EXPECT_EQ(result.status, -1);
  EXPECT_EQ(result.body, "");
}

// The listener never accepts, so the kMaxInFlight + 1 connections sit in its backlog of 16 waiting
// for a reply. The last request evicts the oldest, whose callback gets -1 and an empty body at
// once, while the rest stay pending.
TEST(GetAsync, ARequestPastTheBoundClosesTheOldestWhichAnswersEmpty) {
  // Connections wait in the backlog of a server that never answers.
  int port = 0;
  const int listener = BindLoopback(&port);
  ::listen(listener, 16);
  const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/";
  // Sized once and never resized, so the references the callbacks hold stay valid until every
  // promise is set.
  std::vector<std::promise<sys::HttpResult>> answers(kMaxInFlight + 1);
  std::vector<std::future<sys::HttpResult>> results;
  for (auto& answer : answers) results.push_back(answer.get_future());
  for (auto& answer : answers) {
    GetAsync(url, [&answer](sys::HttpResult r) { answer.set_value(std::move(r)); });
  }
  const sys::HttpResult oldest = results[0].get();
  EXPECT_EQ(oldest.status, -1);
  EXPECT_EQ(oldest.body, "");
  for (size_t i = 1; i < results.size(); ++i) {
    // A zero wait checks that the request is still pending without blocking.
    EXPECT_EQ(results[i].wait_for(std::chrono::seconds(0)), std::future_status::timeout) << i;
  }
  ::close(listener);  // the waiting ones fail now, and every completion arrives
  for (size_t i = 1; i < results.size(); ++i) EXPECT_EQ(results[i].get().status, -1) << i;
}

}  // namespace
}  // namespace glfwhost
