// The score store in one SQLite file, in WAL mode: an answered submission is
// in the file even when the server is killed the moment after. The file is
// the record; the ranking is read into memory at the start and kept beside it.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "rank_index.h"
#include "store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace scoreserver {

class SqliteStore final : public ScoreStore {
 public:
  // Opens or creates the file; throws std::runtime_error when it cannot.
  explicit SqliteStore(const std::string& path);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  void Record(const std::vector<Entry>& entries) override;
  std::vector<scores::Ranked> TopFive(int game, int type) override;
  Standing PlaceOf(int game, int type, const std::string& identity) override;

 private:
  sqlite3_stmt* Prepare(const char* sql);
  void Execute(const char* sql);
  void Checkpoints(const std::string& path);

  // One connection, one statement each, used under the lock; reads go to the
  // ranking, which has its own.
  std::mutex mutex_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  // Orders equal scores by who reached them first.
  long long reached_ = 0;
  RankIndex index_;
  // Copies the log into the file on a connection and thread of its own, so
  // no submission waits for that copy and its flush to disk.
  std::mutex stopMutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  std::thread checkpointer_;
};

}  // namespace scoreserver
