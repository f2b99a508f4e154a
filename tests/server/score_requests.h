// Score submissions made as the game makes them, and the score server run as
// its own process on a free loopback port, for the tests and the load bench.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "score_protocol.h"

namespace scoretest {

constexpr int kGame = 511;

// A mode-0 submission of three game types from a made-up player.
scores::Submission Player(int number, const std::u16string& name, std::vector<scores::Best> bests);
// The URL of a submission, scrambled with `keyPhrase` and escaped.
std::string SubmissionUrl(int port, const scores::Submission& s,
                          std::u16string_view keyPhrase = scores::kDefaultKeyPhrase);
// The reply split at "{".
std::vector<std::string> Fields(const std::string& reply);

// Where brondel-scores is.
std::string ServerProgram();

// brondel-scores on 127.0.0.1 and a port the system picks; killed (SIGKILL)
// when the object goes, if still running.
class ServerProcess {
 public:
  explicit ServerProcess(const std::string& db, std::vector<std::string> extra = {});
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  // From the fork to the "listening on" line, to within a millisecond.
  double startSeconds() const { return startSeconds_; }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Sends the signal and waits; the exit status as waitpid gives it.
  int Stop(int signal);
  // What the server wrote to its standard output so far.
  std::string Output() const;

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  double startSeconds_ = 0;
  std::string logPath_;
};

}  // namespace scoretest
