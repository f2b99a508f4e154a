/*
 * Builds score submissions as the game does and runs the score server as a child process for
 * tests. Player fills a submission with a zero-padded identity and a space-padded name.
 * SubmissionUrl formats, scrambles and escapes the payload into a loopback URL, and Fields splits
 * a reply at each "{". ServerProcess forks the server with its standard output sent to a log file
 * beside the database, reads the chosen port from that log, and Stop signals and reaps it within a
 * time limit.
 */
#include "score_requests.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace scoretest {

namespace {

// Bounds both the wait for the server to start and Stop's wait before it sends SIGKILL.
constexpr auto kStartLimit = std::chrono::seconds(10);
// The port number follows this text on the server's ready line.
constexpr const char* kListening = "listening on 127.0.0.1:";

// Copies each UTF-16 unit into one char, which is exact only for units below 128.
std::string Narrow(std::u16string_view units) { return std::string(units.begin(), units.end()); }

std::u16string IdentityOf(int number) {
  // The number is zero-padded to nine digits after a fixed prefix; 42 gives "000000042".
  const std::string digits =
      "20261212" + std::string(9 - std::to_string(number).size(), '0') + std::to_string(number);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

scores::Submission Player(int number, const std::u16string& name, std::vector<scores::Best> bests) {
  scores::Submission s;
  s.identity = IdentityOf(number);
  // Padding with spaces and then cutting to kNameLength gives "Ada" trailing spaces and cuts a
  // longer name short.
  s.name = (name + std::u16string(scores::kNameLength, u' ')).substr(0, scores::kNameLength);
  s.game = kGame;
  s.version = 1;
  s.bests = std::move(bests);
  return s;
}

std::string SubmissionUrl(int port, const scores::Submission& s, std::u16string_view keyPhrase) {
  scores::ScrambleTable table{};
  // The table is built from the key phrase and the game number; the formatted payload is scrambled
  // with it, then escaped for the URL.
  scores::BuildTable(keyPhrase, kGame, table);
  const std::u16string tail =
      scores::EscapeForUrl(scores::Scramble(table, scores::FormatPayload(s)));
  return "http://127.0.0.1:" + std::to_string(port) +
         "/Scores.php?Game=" + Narrow(scores::FourDigits(kGame)) + "&Score=" + Narrow(tail);
}

std::vector<std::string> Fields(const std::string& reply) {
  std::vector<std::string> fields;
  std::stringstream in(reply);
  std::string field;
  while (std::getline(in, field, '{')) fields.push_back(field);
  if (!reply.empty() && reply.back() == '{') fields.emplace_back();
  return fields;
}

std::string ServerProgram() { return BRONDEL_SCORES; }

ServerProcess::ServerProcess(const std::string& db, std::vector<std::string> extra) {
  logPath_ = db + ".log";
  // Port 0 lets the system pick a free port; the real port is then read back from the log.
  std::vector<std::string> args = {BRONDEL_SCORES, "--db", db, "--listen", "127.0.0.1:0"};
  args.insert(args.end(), extra.begin(), extra.end());
  // The child's freopen would flush its copy of what is still buffered.
  std::fflush(nullptr);
  const auto launched = std::chrono::steady_clock::now();
  pid_ = fork();
  if (pid_ == 0) {
    std::vector<char*> argv;
    // execv takes non-const char pointers, so they point into the child's own copy of args.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The child's standard output becomes the log file that Output reads; if it cannot be opened
    // or exec fails, _exit(127) ends the child without running the parent's cleanup.
    if (freopen(logPath_.c_str(), "w", stdout) == nullptr) _exit(127);
    execv(argv[0], argv.data());
    _exit(127);
  }
  const auto limit = std::chrono::steady_clock::now() + kStartLimit;
  while (port_ == 0 && std::chrono::steady_clock::now() < limit) {
    const std::string out = Output();
    const size_t at = out.find(kListening);
    if (at != std::string::npos && out.find('\n', at) != std::string::npos) {
      // stoi stops at the first non-digit, so the rest of the line is ignored.
      port_ = std::stoi(out.substr(at + std::char_traits<char>::length(kListening)));
      startSeconds_ =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - launched).count();
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  if (port_ == 0) {
    // A throwing constructor runs no destructor, so the child is killed and reaped here before the
    // throw.
    Stop(SIGKILL);
    throw std::runtime_error("the score server did not start");
  }
}

ServerProcess::~ServerProcess() {
  if (pid_ > 0) Stop(SIGKILL);
  std::error_code ignored;
  // The log is removed whether or not it was ever created; the error is ignored.
  std::filesystem::remove(logPath_, ignored);
}

int ServerProcess::Stop(int signal) {
  // After a first Stop, pid_ is -1, so later calls return -1 without signalling.
  if (pid_ <= 0) return -1;
  kill(pid_, signal);
  int status = 0;
  const auto limit = std::chrono::steady_clock::now() + kStartLimit;
  // WNOHANG keeps the loop free to enforce the limit; after SIGKILL it goes on polling until the
  // child is reaped.
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    // A server that does not stop in time is killed and counts as a failure.
    if (std::chrono::steady_clock::now() > limit) kill(pid_, SIGKILL);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  pid_ = -1;
  return status;
}

std::string ServerProcess::Output() const {
  // The whole file is read on each call; a log not yet created gives an empty string.
  std::ifstream in(logPath_);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace scoretest
