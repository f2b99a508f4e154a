// Sends one score submission as the game would and prints the reply.
// Usage: score_submit <port> <player number> <name> <score> <events>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "http_get.h"
#include "score_requests.h"

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fputs("usage: score_submit <port> <player number> <name> <score> <events>\n", stderr);
    return 2;
  }
  const std::string name = argv[3];
  const scores::Best best{std::atoi(argv[4]), std::atoi(argv[5])};
  const sys::HttpResult reply = glfwhost::Get(scoretest::SubmissionUrl(
      std::atoi(argv[1]),
      scoretest::Player(std::atoi(argv[2]), std::u16string(name.begin(), name.end()),
                        {best, best, best})));
  std::printf("%d %s\n", reply.status, reply.body.c_str());
  return reply.status == 200 ? 0 : 1;
}
