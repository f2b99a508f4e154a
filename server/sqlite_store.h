// The score store in one SQLite file, in WAL mode: an answered submission is
// in the file even when the server is killed the moment after. The file is
// the record; the ranking is read into memory at the start and kept beside it.
//
// The file is this process's alone while the store is open. At the start it
// is checked before anything is written to it, and a damaged one is refused
// as it stands. One writer thread commits whatever submissions are waiting in
// one transaction, and a second connection copies the log back into the file
// beside it, so the log stays small under a steady load.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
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
// log's file stays within it and one commit's pages.
constexpr long long kLogLimitBytes = 8 << 20;

class SqliteStore final : public ScoreStore {
 public:
  // Opens or creates the file; throws std::runtime_error, with the reason,
  // when it cannot or will not use it.
  explicit SqliteStore(const std::string& path);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  void Record(const std::vector<Entry>& entries) override;
  std::vector<scores::Ranked> TopFive(int game, int type) override;
  Standing PlaceOf(int game, int type, const std::string& identity) override;

 private:
  struct Job;

  // Start-up.
  void CheckAndLoad(const std::string& path);
  std::string Check();
  void Load(const std::string& path);
  void SetUp(const std::string& path);

  // The writer thread.
  void Write();
  void StopWriter();
  void Commit(const std::vector<Job*>& group);
  std::vector<Row> Upsert(const std::vector<Job*>& group);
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
  SqliteConnection checkpointer_;
  Statement upsert_;
  Statement begin_;
  Statement commit_;

  long long reached_ = 0;  // the writer's: orders equal scores
  int logLimitFrames_ = 0;
  int checkpointFrames_ = 0;  // the log's growth that wakes the checkpointer
  RankIndex index_;

  // Guards the queue and every job's outcome.
  std::mutex queueMutex_;
  std::condition_variable queued_;
  std::vector<Job*> queue_;
  bool stopping_ = false;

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
