// The server's reading of a request head from raw bytes, however they are cut
// on arrival: what goes on to the service, and what is refused at once.
#include "request_reader.h"

#include <gtest/gtest.h>

namespace scoreserver {
namespace {

// The head size limit for every reader here; each case is built against it.
constexpr size_t kLimit = 8192;
// An HTTP/1.0 request with a doubled slash and a short score value; the reader must pass the
// target on unchanged.
const std::string kGameRequest =
    "GET //Scores.php?Game=0511&Score=abc HTTP/1.0\r\nHost: 127.0.0.1:8511\r\n\r\n";

// Feeds `bytes` `piece` at a time as a connection would, keeping what was
// not used; the step it ended on and what is left over.
std::pair<RequestReader::Step, std::string> Feed(RequestReader& reader, const std::string& bytes,
                                                 size_t piece) {
  // Holds the bytes fed so far that the reader has not consumed.
  std::string buffered;
  size_t next = 0;
  RequestReader::Step step = RequestReader::Step::kMore;
  while (step == RequestReader::Step::kMore && next < bytes.size()) {
    buffered += bytes.substr(next, piece);
    next += piece;
    size_t used = 0;
    // Read reports in `used` how many bytes it consumed; they are erased, so the next call sees
    // only unread bytes.
    step = reader.Read(buffered, used);
    EXPECT_LE(used, buffered.size());
    buffered.erase(0, used);
  }
  // What is left is the unconsumed buffer plus any part never fed, so a pipelined second request
  // comes back whole.
  return {step, buffered + (next < bytes.size() ? bytes.substr(next) : "")};
}

TEST(RequestReader, TheGamesRequestReadsAlikeHoweverItArrives) {
  // Every cut size from one byte to the whole request is tried, so a split falls at each position
  // in the head.
  for (size_t piece = 1; piece <= kGameRequest.size(); ++piece) {
    RequestReader reader(kLimit);
    const auto [step, left] = Feed(reader, kGameRequest, piece);
    ASSERT_EQ(step, RequestReader::Step::kHead) << piece;
    EXPECT_EQ(reader.Target(), "//Scores.php?Game=0511&Score=abc");
    // HTTP/1.0 with no Connection header must not keep the connection open, and Version reports
    // 10.
    EXPECT_FALSE(reader.KeepAlive());
    EXPECT_EQ(reader.Version(), 10u);
    EXPECT_EQ(left, "");
  }
}

TEST(RequestReader, PipelinedRequestsAreReadOneAtATime) {
  const std::string second = "GET /b HTTP/1.1\r\nConnection: close\r\n\r\n";
  RequestReader reader(kLimit);
  // Both requests come in one piece; the reader must stop after the first head and leave the
  // second untouched.
  auto [step, left] = Feed(reader, "GET /a HTTP/1.1\r\nHost: x\r\n\r\n" + second, 4096);
  ASSERT_EQ(step, RequestReader::Step::kHead);
  EXPECT_EQ(reader.Target(), "/a");
  EXPECT_TRUE(reader.KeepAlive());
  EXPECT_EQ(left, second);
  // Reset is needed before the same reader reads the next request.
  reader.Reset();
  std::tie(step, left) = Feed(reader, left, 4096);
  ASSERT_EQ(step, RequestReader::Step::kHead);
  EXPECT_EQ(reader.Target(), "/b");
  // Connection: close turns keep-alive off even on HTTP/1.1.
  EXPECT_FALSE(reader.KeepAlive());
}

TEST(RequestReader, WhatMayNotGoOnIsRefusedFromTheHeadAlone) {
  const std::string fields(kLimit, 'a');
  struct Case {
    const char* why;
    std::string bytes;
    int status;
  };
  const Case cases[] = {
      {"headers past the limit", "GET / HTTP/1.1\r\nX: " + fields + "\r\n\r\n", 431},
      {"many short headers", [] {
         std::string head = "GET / HTTP/1.1\r\n";
         while (head.size() <= kLimit) head += "X: y\r\n";
         return head;
       }(), 431},
      {"a request line past the limit", "GET /" + fields + " HTTP/1.1\r\n\r\n", 414},
      {"a body announced", "GET / HTTP/1.1\r\nContent-Length: 400000000\r\n\r\n", 413},
      {"a small body", "POST / HTTP/1.1\r\nContent-Length: 1\r\n\r\nx", 413},
      {"a chunked body", "GET / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 413},
      {"another method", "POST / HTTP/1.1\r\nContent-Length: 0\r\n\r\n", 405},
      {"not HTTP", "\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03 and more\r\n\r\n", 400},
      {"a control byte in the target", std::string("GET /a\x01 HTTP/1.1\r\n\r\n"), 400},
      {"two lengths", "GET / HTTP/1.1\r\nContent-Length: 0\r\nContent-Length: 2\r\n\r\n", 400},
  };
  for (const Case& c : cases) {
    // One-byte, hundred-byte and limit-sized pieces check that the refusal and its status do not
    // depend on how the bytes arrive.
    for (const size_t piece : {size_t{1}, size_t{100}, kLimit}) {
      RequestReader reader(kLimit);
      const auto step = Feed(reader, c.bytes, piece).first;
      ASSERT_EQ(step, RequestReader::Step::kRefused) << c.why << " in pieces of " << piece;
      EXPECT_EQ(reader.Status(), c.status) << c.why;
      // Every refusal carries a non-empty outcome.
      EXPECT_FALSE(reader.Outcome().empty());
    }
  }
  // Exactly at the limit is still a request.
  std::string head = "GET / HTTP/1.1\r\nX: ";
  // The prefix is 19 bytes, so 8192 - 19 - 4 = 8169 letters plus the four-byte ending make a head
  // of exactly 8192.
  head += std::string(kLimit - head.size() - 4, 'a') + "\r\n\r\n";
  RequestReader reader(kLimit);
  EXPECT_EQ(Feed(reader, head, 1000).first, RequestReader::Step::kHead);
}

}  // namespace
}  // namespace scoreserver
