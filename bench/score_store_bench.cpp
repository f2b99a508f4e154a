// The score store alone at a million stored rows: how long it takes to open
// and how much memory it then holds (each in a fresh process), then
// submissions of new players from many threads, flat out and paced at 5,000
// a second (latency from each one's scheduled time), with the largest size
// the write-ahead log reached and what the writer did (commits, log bytes a
// submission, folds); then the same pace with no store, to show what
// the machine's scheduler alone adds. Bounded in count and in time; stops by
// itself.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "../tests/temp_folder.h"
#include "score_prefill.h"
#include "score_requests.h"
#include "sqlite_store.h"

namespace {

constexpr int kStoredRows = 1000000;
constexpr int kThreads = 64;
constexpr int kFlatOut = 100000;
constexpr int kPacedRate = 5000;
constexpr int kPaced = kPacedRate * 5;
constexpr auto kTimeLimit = std::chrono::seconds(20);

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// A line of /proc/self/status, such as VmRSS, in megabytes.
double StatusMegabytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024;
  }
  return 0;
}

// Runs `work` in a child process, so what it measures starts fresh.
void InChild(const std::function<void()>& work) {
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    work();
    std::fflush(stdout);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
}

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// A new player's first submission: a score in each game type.
std::vector<scoreserver::Entry> NewPlayer(int number) {
  const scores::Submission s = scoretest::Player(number, u"New", {});
  std::vector<scoreserver::Entry> entries;
  for (int type = 1; type <= scores::kGameTypes; ++type) {
    entries.push_back({scoretest::kGame, type, Narrow(s.identity), Narrow(s.name),
                       (number * 31 + type) % 5000 + 1, 100});
  }
  return entries;
}

// The largest the log file grows while the object lives.
class LogWatch {
 public:
  explicit LogWatch(std::string path) : path_(std::move(path)) {
    thread_ = std::thread([this] {
      while (!stop_) {
        struct stat s {};
        if (stat(path_.c_str(), &s) == 0) largest_ = std::max<long long>(largest_, s.st_size);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    });
  }
  ~LogWatch() { Stop(); }
  double Megabytes() {
    Stop();
    return static_cast<double>(largest_) / (1 << 20);
  }

 private:
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  std::string path_;
  std::atomic<bool> stop_{false};
  std::atomic<long long> largest_{0};
  std::thread thread_;
};

// What the store's writer did meanwhile; the longest times are since it opened.
void PrintCounts(const scoreserver::StoreCounts& before, const scoreserver::StoreCounts& after) {
  const long long commits = after.commits - before.commits;
  const long long submissions = after.submissions - before.submissions;
  const auto logBytes = static_cast<double>(after.logBytes - before.logBytes);
  std::printf(
      "%28s %lld commits (%.1f submissions each, mean %.2f ms, longest %.1f ms), log %.0f bytes "
      "a submission, started over %lld times, folded by the writer %lld times (longest %.1f ms)\n",
      "", commits,
      commits > 0 ? static_cast<double>(submissions) / static_cast<double>(commits) : 0,
      commits > 0
          ? (after.commitSeconds - before.commitSeconds) * 1000 / static_cast<double>(commits)
          : 0,
      after.longestCommit * 1000, submissions > 0 ? logBytes / static_cast<double>(submissions) : 0,
      after.logStarts - before.logStarts, after.folds - before.folds, after.longestFold * 1000);
}

// Submissions of players first .. first + count - 1 from kThreads threads;
// flat out when `perSecond` is 0, else submission i is due at i / perSecond
// and its time counts from then. With no store, the threads only keep time:
// what a busy machine's scheduler alone adds to the latencies.
void Submit(scoreserver::SqliteStore* store, const std::string& log, const char* what, int first,
            int count, int perSecond) {
  std::vector<std::vector<scoreserver::Entry>> players;
  for (int i = 0; i < count; ++i) players.push_back(NewPlayer(first + i));
  std::atomic<int> next{0};
  std::atomic<int> failed{0};
  std::vector<std::vector<double>> times(kThreads);
  LogWatch watch(log);
  const scoreserver::StoreCounts before =
      store != nullptr ? store->Counts() : scoreserver::StoreCounts{};
  const auto start = Clock::now();
  const auto stop = start + kTimeLimit;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = next++; i < count && Clock::now() < stop; i = next++) {
        auto due = Clock::now();
        if (perSecond > 0) {
          due = start + std::chrono::microseconds(1000000LL * i / perSecond);
          std::this_thread::sleep_until(due);
        }
        try {
          if (store != nullptr) store->Record(players[static_cast<size_t>(i)]);
        } catch (const scoreserver::StoreError&) {
          ++failed;
        }
        times[static_cast<size_t>(t)].push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - due).count());
      }
    });
  }
  for (std::thread& t : threads) t.join();
  const double seconds = Seconds(start);
  std::vector<double> all;
  for (const auto& t : times) all.insert(all.end(), t.begin(), t.end());
  std::sort(all.begin(), all.end());
  const auto at = [&all](double p) {
    return all.empty() ? 0 : all[static_cast<size_t>(p * static_cast<double>(all.size() - 1))];
  };
  std::printf(
      "%-28s %7zu done %4d failed %8.0f /s  p50 %6.2f ms  p99 %6.2f ms  max %7.2f ms"
      "  log at most %.1f MB\n",
      what, all.size(), failed.load(), static_cast<double>(all.size()) / seconds, at(0.5), at(0.99),
      all.empty() ? 0 : all.back(), watch.Megabytes());
  if (store != nullptr) PrintCounts(before, store->Counts());
}

}  // namespace

int main() {
  const scratch::TempFolder folder;
  const std::string db = folder.File("scores.db");
  InChild([&] {
    const auto start = Clock::now();
    scoreserver::SqliteStore store(db);
    scorebench::Prefill(store, 0, kStoredRows);
    std::printf("prefilled %d rows in %.1f s\n", kStoredRows, Seconds(start));
  });
  InChild([&] {
    const double before = StatusMegabytes("VmRSS");
    const auto start = Clock::now();
    scoreserver::SqliteStore store(db);
    const double seconds = Seconds(start);
    std::printf("start-up at %d rows: %.3f s, resident %.0f MB (%.0f MB before, peak %.0f MB)\n",
                kStoredRows, seconds, StatusMegabytes("VmRSS"), before, StatusMegabytes("VmHWM"));
  });
  scoreserver::SqliteStore store(db);
  std::printf("%d threads, three game types a submission, every player new\n", kThreads);
  Submit(&store, db + "-wal", "new players, flat out", kStoredRows, kFlatOut, 0);
  Submit(&store, db + "-wal", "new players, 5,000 a second", kStoredRows + kFlatOut, kPaced,
         kPacedRate);
  Submit(nullptr, db + "-wal", "the clock alone, 5,000 a second", 0, kPaced, kPacedRate);
  return 0;
}
