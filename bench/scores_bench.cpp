// The score server as a crowd of games meets it: the real brondel-scores,
// started as an operator starts it, on a score file pre-filled with 1,000,
// 100,000 and 1,000,000 players, sent first submissions of players it has
// never seen. The paced runs send 5,000 a second on a fixed schedule, each on
// an HTTP/1.0 connection of its own from one of many loopback addresses, byte
// for byte as the game sends them, and count each one's time from when it was
// due, so a server that falls behind shows its backlog. The flat-out runs show
// the most it answers, a connection a request and on connections kept open;
// then the paced run again beside 10,000 idle connections. Prints the
// start-up time and memory, for each run the rates, latencies, errors and
// the server's memory and write-ahead log after it, and at each server's stop
// what it says its store did: commits, their times, bytes written to the log
// and how often the writer had to fold the log itself. Bounded; stops by
// itself.
//
// usage: scores_bench [CACHE]  keeps the pre-filled files in CACHE between
// runs (by default bench-cache beside the folder of this program; remove it
// when the pre-fill changes); each run starts from a fresh copy.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../tests/temp_folder.h"
#include "http_get.h"
#include "http_load.h"
#include "raw_client.h"
#include "score_prefill.h"
#include "score_requests.h"
#include "sqlite_store.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRowCounts[] = {1000, 100000, 1000000};
constexpr int kMostRows = 1000000;
constexpr int kPacedRate = 5000;
constexpr int kPacedSeconds = 6;
constexpr int kFlatOutClients = 64;
constexpr auto kFlatOutFor = std::chrono::seconds(5);
constexpr int kFlatOutMost = 200000;  // more than five seconds' worth
constexpr int kIdle = 10000;
constexpr int kIdleAddresses = 200;  // 50 each, under the server's 64
constexpr uint32_t kFirstAddress = 2;  // 127.0.0.2
constexpr int kAddresses = 1000;
constexpr uint32_t kIdleFirst = (1 << 16) + 1;  // 127.1.0.1 on
constexpr uint32_t kCrowdFirst = 2 << 16;  // 127.2.0.0 on
constexpr int kClientThreads = 4;
// Room for the idle crowd and the paced connections beside it.
constexpr const char* kIdleCap = "12000";
constexpr auto kAcceptWait = std::chrono::seconds(3);
// The line the server writes at its stop about its store's writes.
constexpr const char* kStoreSays = "the store: ";

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

double Megabytes(double bytes) { return bytes / (1 << 20); }

double FileMegabytes(const std::string& path) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  return ec ? 0 : Megabytes(static_cast<double>(size));
}

double ResidentMegabytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  }
  return 0;
}

int OpenFiles(pid_t pid) {
  std::error_code ec;
  int count = 0;
  for (fs::directory_iterator it("/proc/" + std::to_string(pid) + "/fd", ec), end;
       !ec && it != end; it.increment(ec)) {
    ++count;
  }
  return count;
}

// A latency; one that never came is lost.
std::string Ms(double milliseconds) {
  if (std::isinf(milliseconds)) return "lost";
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", milliseconds);
  return text;
}

// The machine's load average over the last minute.
double Load() {
  std::ifstream in("/proc/loadavg");
  double load = 0;
  in >> load;
  return load;
}

std::vector<in_addr> Addresses(uint32_t first, int count) {
  std::vector<in_addr> all;
  for (int i = 0; i < count; ++i) all.push_back(scorebench::Loopback(first + static_cast<uint32_t>(i)));
  return all;
}

// The first submissions of players first .. first + count - 1, three scores
// each: as the game sends them, or as HTTP/1.1 requests on a kept-open
// connection.
std::vector<std::string> Submissions(int port, int first, int count, bool keepOpen) {
  std::vector<std::string> requests;
  requests.reserve(static_cast<size_t>(count));
  for (int n = first; n < first + count; ++n) {
    const scores::Submission s = scoretest::Player(
        n, u"Bench", {{n * 31 % 5000 + 1, 100}, {n * 17 % 5000 + 1, 100}, {n * 7 % 5000 + 1, 100}});
    const std::optional<glfwhost::Url> url = glfwhost::ParseUrl(scoretest::SubmissionUrl(port, s));
    requests.push_back(keepOpen ? scoretest::Get(url->target) : glfwhost::RequestText(*url));
  }
  return requests;
}

void RemoveFile(const std::string& db) {
  std::error_code ignored;
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(db + suffix, ignored);
}

// A fresh copy of a file of `rows` pre-filled players, made once into the
// cache and copied from there.
std::string Prefilled(int rows, const fs::path& cache, const std::string& copy) {
  const fs::path kept = cache / ("scores-" + std::to_string(rows) + ".db");
  if (!fs::exists(kept)) {
    fs::create_directories(cache);
    // Renamed once whole, so a run cut short leaves no half-filled file.
    const std::string part = kept.string() + ".part";
    RemoveFile(part);
    const auto start = Clock::now();
    {
      scoreserver::SqliteStore store(part);
      scorebench::Prefill(store, 0, rows);
    }
    fs::rename(part, kept);
    std::printf("pre-filled %d rows in %.1f s, kept in %s\n", rows, Seconds(start),
                kept.c_str());
  }
  RemoveFile(copy);
  fs::copy_file(kept, copy);
  return copy;
}

constexpr const char* kColumns =
    "  %-33s %7s %6s %6s %6s %6s %7s %7s %6s %6s %13s %6s %6s %6s %5s\n";

void PrintHead() {
  std::printf(kColumns, "run (ms from due, or from send)", "asked/s", "got/s", "p50", "p90", "p99",
              "max", "srv p99", "errors", "late", "clock p99/max", "steal", "RSS MB", "WAL MB",
              "load");
}

std::string Format(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// A run's line, with the server's memory and log as they are after it. The
// server's p99 is of the times it logged, from a request's first byte to its
// answer sent. Late counts the requests the client sent more than a
// millisecond after their time; the clock is a thread keeping the same
// schedule with nothing to do; steal is the time the host took this
// machine's CPUs, summed over them.
void PrintRun(const char* what, double asked, const scorebench::Figures& f,
              const std::vector<double>& serverMs, double residentMb, double logMb) {
  using scorebench::Percentile;
  const bool paced = asked > 0;
  std::printf(
      kColumns, what, paced ? Format("%.0f", asked).c_str() : "flat out",
      Format("%.0f", f.seconds > 0 ? static_cast<double>(f.answered) / f.seconds : 0).c_str(),
      Ms(Percentile(f.ms, 0.50)).c_str(), Ms(Percentile(f.ms, 0.90)).c_str(),
      Ms(Percentile(f.ms, 0.99)).c_str(), Ms(Percentile(f.ms, 1)).c_str(),
      Ms(Percentile(serverMs, 0.99)).c_str(), std::to_string(f.Errors()).c_str(),
      paced ? std::to_string(f.late).c_str() : "-",
      paced ? (Ms(Percentile(f.clockMs, 0.99)) + "/" + Ms(Percentile(f.clockMs, 1))).c_str() : "-",
      std::to_string(f.stealMs).c_str(), Format("%.0f", residentMb).c_str(),
      Format("%.1f", logMb).c_str(), Format("%.1f", Load()).c_str());
  if (f.Errors() > 0) {
    std::printf("    errors: %zu answered other than 200, %zu broken or reset, %zu unanswered\n",
                f.refused, f.broken, f.unanswered);
  }
  std::fflush(stdout);
}

// The server on a fresh pre-filled file, for one or more runs.
class Server {
 public:
  Server(int rows, const fs::path& cache, const std::string& db, std::vector<std::string> flags)
      : db_(Prefilled(rows, cache, db)), process_(db_, flags), nextPlayer_(rows) {
    std::string shown;
    for (const std::string& f : flags) shown += " " + f;
    std::printf("\n%d rows (%.0f MB), brondel-scores%s: start-up %.3f s, resident %.0f MB\n",
                rows, FileMegabytes(db_), shown.c_str(), process_.startSeconds(),
                ResidentMegabytes(process_.pid()));
    PrintHead();
  }
  // With what the server says its store did, at its stop.
  ~Server() {
    process_.Stop(SIGTERM);
    const std::string out = process_.Output();
    const size_t at = out.find(kStoreSays);
    if (at != std::string::npos)
      std::printf("  %s\n", out.substr(at, out.find('\n', at) - at).c_str());
    RemoveFile(db_);
  }
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  int port() const { return process_.port(); }
  pid_t pid() const { return process_.pid(); }

  // Players the file has never seen.
  std::vector<std::string> NewPlayers(int count, bool keepOpen) {
    std::vector<std::string> requests = Submissions(port(), nextPlayer_, count, keepOpen);
    nextPlayer_ += count;
    return requests;
  }

  double ResidentMb() const { return ResidentMegabytes(pid()); }
  double WalMb() const { return FileMegabytes(db_ + "-wal"); }

  // The times in milliseconds, sorted, the server logged for the requests it
  // answered 200 since the last call.
  std::vector<double> LoggedMs() {
    const std::string out = process_.Output();
    const size_t end = out.rfind('\n') + 1;  // 0 when there is no whole line
    std::istringstream lines(out.substr(std::min(logSeen_, end), end - std::min(logSeen_, end)));
    logSeen_ = std::max(logSeen_, end);
    std::vector<double> ms;
    for (std::string line; std::getline(lines, line);) {
      if (line.find(" 200 ") == std::string::npos || !line.ends_with("ms")) continue;
      ms.push_back(std::stod(line.substr(line.rfind(' ') + 1)));
    }
    std::sort(ms.begin(), ms.end());
    return ms;
  }

 private:
  std::string db_;
  scoretest::ServerProcess process_;
  int nextPlayer_;
  size_t logSeen_ = 0;
};

void Print(Server& server, const char* what, double asked, const scorebench::Figures& f) {
  PrintRun(what, asked, f, server.LoggedMs(), server.ResidentMb(), server.WalMb());
}

scorebench::Figures Paced(Server& server,
                          std::vector<in_addr> from = Addresses(kFirstAddress, kAddresses)) {
  scorebench::Load load;
  load.port = server.port();
  load.requests = server.NewPlayers(kPacedRate * kPacedSeconds, false);
  load.from = std::move(from);
  load.perSecond = kPacedRate;
  load.threads = kClientThreads;
  return scorebench::Run(load);
}

scorebench::Figures FlatOut(Server& server, bool keepOpen) {
  scorebench::Load load;
  load.port = server.port();
  load.requests = server.NewPlayers(kFlatOutMost, keepOpen);
  load.from = Addresses(kFirstAddress, kAddresses);
  load.connections = kFlatOutClients;
  load.keepOpen = keepOpen;
  load.threads = kClientThreads;
  load.flatOutFor = kFlatOutFor;
  return scorebench::Run(load);
}

// The paced run while 10,000 idle connections are held; with `reopen`, the
// server closes them at its idle time-out and they are opened again at once.
void BesideIdle(const fs::path& cache, const std::string& db, bool reopen) {
  std::vector<std::string> flags = {"--rate", "0", "--max-connections", kIdleCap};
  if (!reopen) flags.insert(flags.end(), {"--idle-timeout", "60"});
  Server server(kMostRows, cache, db, flags);
  const auto start = Clock::now();
  const scorebench::IdleCrowd idle(server.port(), kIdle, Addresses(kIdleFirst, kIdleAddresses),
                                   reopen);
  // Connected is not yet taken: the server may still be accepting them.
  const auto limit = Clock::now() + kAcceptWait;
  while (OpenFiles(server.pid()) < idle.open() && Clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::printf("  %d idle connections open in %.1f s (%d failed); the server holds %d files\n",
              idle.open(), Seconds(start), idle.failed(), OpenFiles(server.pid()));
  Print(server, reopen ? "paced, 10,000 idle re-opened" : "paced, 10,000 idle held",
        kPacedRate, Paced(server));
  std::printf("  after it: %d idle open, %d closed by the server, %d failed; the server holds "
              "%d files\n",
              idle.open(), idle.closedByServer(), idle.failed(), OpenFiles(server.pid()));
}

// Room for the idle crowd beside the paced connections.
void RaiseFileLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

fs::path DefaultCache(const char* program) {
  std::error_code ec;
  const fs::path self = fs::canonical("/proc/self/exe", ec);
  return (ec ? fs::path(program) : self).parent_path().parent_path() / "bench-cache";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: scores_bench [CACHE]\n");
    return 2;
  }
  RaiseFileLimit();
  const fs::path cache = argc == 2 ? fs::path(argv[1]) : DefaultCache(argv[0]);
  const scratch::TempFolder folder;
  const std::string db = folder.File("scores.db");
  std::printf(
      "brondel-scores on the loopback, sent first submissions of new players (three scores "
      "each)\nfrom %d client threads on epoll. Paced: %d a second for %d s, each on an HTTP/1.0 "
      "connection\nof its own from one of %d addresses, timed from when it was due. Flat out: "
      "%d clients,\nsending on connections of one request, or kept open (HTTP/1.1), timed from "
      "each send.\nSrv p99: of the times the server logged, from a request's first byte to its "
      "answer\nsent. Late: sent more than 1 ms after its time by the client. Clock: how late a "
      "thread\nkeeping the same schedule with nothing to do woke meanwhile. Steal: ms the host "
      "took\nthis machine's CPUs meanwhile, summed over them. RSS and WAL: the server's after "
      "the run.\n",
      kClientThreads, kPacedRate, kPacedSeconds, kAddresses, kFlatOutClients);
  for (const int rows : kRowCounts) {
    Server server(rows, cache, db, {"--rate", "0"});
    Print(server, "paced, a connection each", kPacedRate, Paced(server));
  }
  {
    Server server(kMostRows, cache, db, {"--rate", "0"});
    Print(server, "flat out, a connection each", 0, FlatOut(server, false));
    Print(server, "flat out, 64 kept open", 0, FlatOut(server, true));
  }
  {
    // As the server starts with no flags: every game from an address of its
    // own, each one under the rate limit.
    Server server(kMostRows, cache, db, {});
    Print(server, "paced, an address each", kPacedRate,
          Paced(server, Addresses(kCrowdFirst, kPacedRate * kPacedSeconds)));
  }
  BesideIdle(cache, db, false);
  BesideIdle(cache, db, true);
  return 0;
}
