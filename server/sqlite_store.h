// The score store in one SQLite file, in WAL mode: an answered submission is
// in the file even when the server is killed the moment after. The file is
// the record; the ranking is read into memory at the start and kept beside it.
//
// The file is this process's alone while the store is open. At the start it
// is checked before anything is written to it, and a damaged one is refused
// as it stands. One writer thread commits whatever submissions are waiting in
// one transaction, and a second connection copies the log back into the file
// beside it, so the log stays small under a steady load.
//
// Each row has an integer key the writer gives it when the player's score in
// that game type first comes, one more than any before; the ranking in memory
// finds a player's key, so the file needs no index of its own. New players
// thus go to the end of the table, and a commit of many of them changes a
// few pages rather than one a player. Small pages make the commit of a lone
// submission, the common case, a small write to the log.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "file_lock.h"
#include "rank_index.h"
#include "sqlite_connection.h"
#include "store.h"

namespace scoreserver {

// Past this much the writer folds the write-ahead log back into the file
// before it commits again, and the log is cut back to it when it restarts: the
// log's file stays within it and one commit's pages (a group of submissions
// from the server changes at most a few hundred). The log can start over only
// once every page in it is in the file, which takes the writer's pause: the
// checkpointer copies the pages as they come, so the pause is short, and the
// larger the limit, the rarer.
constexpr long long kLogLimitBytes = 64 << 20;

// What the writer has done since the store opened, for the operator.
struct StoreCounts {
  long long commits = 0;
  long long submissions = 0;
  long long logBytes = 0;    // written to the write-ahead log
  long long logStarts = 0;   // times the log started over from its beginning
  long long folds = 0;       // of those, the times the writer had to fold it itself
  double commitSeconds = 0;  // summed, each from taking its group to answering it
  double longestCommit = 0;
  double longestFold = 0;
};

class SqliteStore final : public ScoreStore {
 public:
  // Opens or creates the file, its log bounded by `logLimitBytes`; throws
  // std::runtime_error, with the reason, when it cannot or will not use it.
  explicit SqliteStore(const std::string& path, long long logLimitBytes = kLogLimitBytes);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  void Record(const std::vector<Entry>& entries) override;
  std::vector<scores::Ranked> TopFive(int game, int type) override;
  Standing PlaceOf(int game, int type, const std::string& identity) override;
  // What the writer has done so far; from any thread.
  StoreCounts Counts();

 private:
  struct Job;
  // A player's row in one game type as a group of submissions leaves it.
  struct Change {
    const Entry* entry = nullptr;
    Row row;
    bool changed = false;
  };
  // How a file keeps its scores: none yet, as this server keeps them, or as
  // servers before did (keyed by player, in a table of another name).
  enum class Layout { kNone, kPresent, kOlder };

  // Start-up.
  Layout CheckAndLoad(const std::string& path);
  std::string Check();
  Layout LayoutOf(const std::string& path);
  void Load(const std::string& path);
  void SetUp(const std::string& path, Layout layout);
  void BringUpToDate(const std::string& path);

  // The writer thread.
  void Write();
  void StopWriter();
  void Commit(const std::vector<Job*>& group);
  std::vector<Change> Merge(const std::vector<Job*>& group);
  void Keep(const std::vector<Change>& changes);
  [[noreturn]] void FailWrite(const std::string& doing);
  void FoldLog();
  static int Committed(void* store, sqlite3* db, const char* name, int frames);

  // The checkpoint thread.
  void Checkpoints();
  bool LogGrewSince(int frames) const;
  void Checkpoint();

  // Declared first, so it goes last, after every connection.
  FileLock lock_;
  SqliteConnection writer_;
  // Closed for a moment while an older file is brought up to date.
  std::optional<SqliteConnection> checkpointer_;
  Statement keep_;
  Statement begin_;
  Statement commit_;

  // The writer's: the order of equal scores, the next row's key, and what
  // it has done.
  long long reached_ = 0;
  long long nextId_ = 1;
  StoreCounts tally_;
  long long logLimitBytes_;
  int frameBytes_ = 0;  // a page in the log, with its header
  int logLimitFrames_ = 0;
  int checkpointFrames_ = 0;  // the log's growth that wakes the checkpointer
  RankIndex index_;

  // Guards the queue and every job's outcome.
  std::mutex queueMutex_;
  std::condition_variable queued_;
  std::vector<Job*> queue_;
  bool stopping_ = false;
  StoreCounts counts_;  // a copy of tally_ as of the latest commit

  // Pages in the log after the latest commit, as the writer last saw.
  std::atomic<int> logFrames_{0};
  // One checkpoint at a time, the checkpointer's or the writer's fold.
  std::mutex checkpointMutex_;
  std::string checkpointTrouble_;  // why the latest checkpoint failed, if it did
  std::mutex wakeMutex_;
  std::condition_variable wake_;
  bool stopCheckpoints_ = false;

  std::thread writerThread_;
  std::thread checkpointThread_;
};

}  // namespace scoreserver
