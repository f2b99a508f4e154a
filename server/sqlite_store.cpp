#include "sqlite_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <stdexcept>

namespace scoreserver {

namespace {

// A quiet log is folded back this long after its latest write at most.
constexpr auto kCheckpointEvery = std::chrono::seconds(1);
// The checkpointer is woken each time the log has grown by this part of its
// limit, so the writer's fold finds little left to copy.
constexpr int kCheckpointsPerLimit = 4;
// Each page in the log carries a header of this many bytes.
constexpr int kFrameHeaderBytes = 24;
// Submissions in one transaction at most, so one commit adds a bounded number
// of pages to the log.
constexpr size_t kGroupJobs = 128;
// Three lines of a damage report say enough of what is wrong.
constexpr const char* kQuickCheck = "PRAGMA quick_check(3)";

const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS best ("
    " game INTEGER NOT NULL, type INTEGER NOT NULL, identity TEXT NOT NULL,"
    " name TEXT NOT NULL, score INTEGER NOT NULL, events INTEGER NOT NULL,"
    " reached INTEGER NOT NULL, PRIMARY KEY (game, type, identity)) WITHOUT ROWID";
const char* const kHasTable =
    "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'best'";

// Every SET expression reads the row as it was, so the events and the order
// follow the score only when the score rises.
const char* const kUpsert =
    "INSERT INTO best (game, type, identity, name, score, events, reached)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"
    " ON CONFLICT (game, type, identity) DO UPDATE SET name = excluded.name,"
    " events = CASE WHEN excluded.score > score THEN excluded.events ELSE events END,"
    " reached = CASE WHEN excluded.score > score THEN excluded.reached ELSE reached END,"
    " score = MAX(score, excluded.score)"
    " RETURNING name, score, events, reached";
const char* const kAll = "SELECT game, type, identity, name, score, events, reached FROM best";

std::string_view TextOf(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  if (text == nullptr) return {};
  return {reinterpret_cast<const char*>(text),
          static_cast<size_t>(sqlite3_column_bytes(statement, column))};
}

// The row a statement stands on, from `first` on: name, score, events, reached.
Row RowOf(sqlite3_stmt* statement, int first) {
  return {std::string(TextOf(statement, first)), sqlite3_column_int(statement, first + 1),
          sqlite3_column_int(statement, first + 2), sqlite3_column_int64(statement, first + 3)};
}

bool BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                           SQLITE_STATIC) == SQLITE_OK;
}

bool Bind(sqlite3_stmt* upsert, const Entry& e, long long reached) {
  return sqlite3_bind_int(upsert, 1, e.game) == SQLITE_OK &&
         sqlite3_bind_int(upsert, 2, e.type) == SQLITE_OK && BindText(upsert, 3, e.identity) &&
         BindText(upsert, 4, e.name) && sqlite3_bind_int(upsert, 5, e.score) == SQLITE_OK &&
         sqlite3_bind_int(upsert, 6, e.events) == SQLITE_OK &&
         sqlite3_bind_int64(upsert, 7, reached) == SQLITE_OK;
}

}  // namespace

struct SqliteStore::Job {
  const std::vector<Entry>* entries = nullptr;
  std::condition_variable finished;
  bool done = false;
  std::string failure;  // empty when the entries are in the file
};

SqliteStore::SqliteStore(const std::string& path)
    : lock_(path), writer_(path), checkpointer_(path) {
  if (lock_.size() > 0) CheckAndLoad(path);
  SetUp(path);
  writerThread_ = std::thread(&SqliteStore::Write, this);
  try {
    checkpointThread_ = std::thread(&SqliteStore::Checkpoints, this);
  } catch (...) {
    StopWriter();
    throw;
  }
}

SqliteStore::~SqliteStore() {
  StopWriter();
  {
    std::lock_guard<std::mutex> lock(wakeMutex_);
    stopCheckpoints_ = true;
  }
  wake_.notify_all();
  checkpointThread_.join();
}

// The check reads the whole file on a connection of its own while this one
// loads the rows, so the start takes the time of the longer of the two. Both
// only read; nothing is written until the check has passed.
void SqliteStore::CheckAndLoad(const std::string& path) {
  std::string damage;
  std::thread checker([this, &damage] { damage = Check(); });
  std::exception_ptr loadFailed;
  try {
    Load(path);
  } catch (...) {
    loadFailed = std::current_exception();
  }
  checker.join();
  if (!damage.empty()) {
    throw std::runtime_error("will not use " + path + ", left as it is: " + damage);
  }
  if (loadFailed) std::rethrow_exception(loadFailed);
}

// quick_check walks every page of the file as integrity_check does; what it
// leaves out, matching indexes to their tables, has nothing to look at in a
// file of one table without indexes, and it takes a fraction of the time.
std::string SqliteStore::Check() {
  try {
    const std::vector<std::string> found = checkpointer_.Column(kQuickCheck);
    if (found.size() == 1 && found[0] == "ok") return "";
    std::string damage = "it is damaged";
    for (const std::string& lines : found) damage += "; " + lines;
    std::replace(damage.begin(), damage.end(), '\n', ' ');
    return damage;
  } catch (const std::exception& e) {
    return e.what();
  }
}

void SqliteStore::Load(const std::string& path) {
  // A first start that stopped before the table was made left nothing to load.
  if (writer_.Column(kHasTable) != std::vector<std::string>{"1"}) return;
  const Statement all = writer_.Prepare(kAll);
  sqlite3_stmt* s = all.get();
  int result = SQLITE_ROW;
  while ((result = sqlite3_step(s)) == SQLITE_ROW) {
    const Row row = RowOf(s, 3);
    index_.Load(sqlite3_column_int(s, 0), sqlite3_column_int(s, 1), TextOf(s, 2), row);
    reached_ = std::max(reached_, row.reached);
  }
  if (result != SQLITE_DONE) {
    throw std::runtime_error("cannot read the scores in " + path + ": " + writer_.Error());
  }
  index_.EndLoad();
}

void SqliteStore::SetUp(const std::string& path) {
  // WAL with NORMAL syncing: a commit is in the file once it returns, so only
  // a crash of the whole machine could lose the latest ones.
  if (writer_.Column("PRAGMA journal_mode=WAL") != std::vector<std::string>{"wal"}) {
    throw std::runtime_error("cannot keep a write-ahead log for " + path);
  }
  writer_.Execute("PRAGMA synchronous=NORMAL");
  const std::string limit = std::to_string(kLogLimitBytes);
  if (writer_.Column(("PRAGMA journal_size_limit=" + limit).c_str()) !=
      std::vector<std::string>{limit}) {
    throw std::runtime_error("cannot bound the write-ahead log of " + path);
  }
  writer_.Execute(kSchema);
  const int pageBytes = std::stoi(writer_.Column("PRAGMA page_size").at(0));
  logLimitFrames_ = static_cast<int>(kLogLimitBytes / (pageBytes + kFrameHeaderBytes));
  checkpointFrames_ = logLimitFrames_ / kCheckpointsPerLimit;
  upsert_ = writer_.Prepare(kUpsert);
  begin_ = writer_.Prepare("BEGIN IMMEDIATE");
  commit_ = writer_.Prepare("COMMIT");
  // A connection that has never read the file does not know of its log, and
  // its checkpoints copy nothing while they report success.
  checkpointer_.Column(kHasTable);
  // In place of SQLite's own checkpoint after a commit, which would make the
  // writer copy the log while submissions wait.
  sqlite3_wal_hook(writer_.get(), &SqliteStore::Committed, this);
  // Checked and set up: a clean stop folds the log back into the file.
  writer_.FoldOnClose(true);
}

void SqliteStore::Record(const std::vector<Entry>& entries) {
  if (entries.empty()) return;
  Job job;
  job.entries = &entries;
  std::unique_lock<std::mutex> lock(queueMutex_);
  if (stopping_) throw StoreError("the store is closing");
  queue_.push_back(&job);
  queued_.notify_one();
  job.finished.wait(lock, [&job] { return job.done; });
  if (!job.failure.empty()) throw StoreError(job.failure);
}

// Commits whatever is waiting each time it is free, with no timer: a lone
// submission goes at once, and many at once share one commit.
void SqliteStore::Write() {
  std::unique_lock<std::mutex> lock(queueMutex_);
  while (true) {
    queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;
    const auto end =
        queue_.begin() + static_cast<std::ptrdiff_t>(std::min(queue_.size(), kGroupJobs));
    const std::vector<Job*> group(queue_.begin(), end);
    queue_.erase(queue_.begin(), end);
    lock.unlock();
    Commit(group);
    lock.lock();
  }
}

void SqliteStore::StopWriter() {
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    stopping_ = true;
  }
  queued_.notify_all();
  writerThread_.join();
}

void SqliteStore::Commit(const std::vector<Job*>& group) {
  std::string failure;
  try {
    if (logFrames_ >= logLimitFrames_) FoldLog();
    const std::vector<Row> kept = Upsert(group);
    // After the commit, so no reader is shown a row the file may not keep.
    auto row = kept.begin();
    for (const Job* job : group) {
      for (const Entry& e : *job->entries) index_.Put(e.game, e.type, e.identity, *row++);
    }
  } catch (const std::exception& e) {
    failure = e.what();
    if (sqlite3_get_autocommit(writer_.get()) == 0) {
      sqlite3_exec(writer_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
  }
  std::lock_guard<std::mutex> lock(queueMutex_);
  for (Job* job : group) {
    job->failure = failure;
    job->done = true;
    // Under the lock: the job is gone as soon as its waiter may go on.
    job->finished.notify_one();
  }
}

std::vector<Row> SqliteStore::Upsert(const std::vector<Job*>& group) {
  if (sqlite3_step(begin_.get()) != SQLITE_DONE) FailWrite("begin a write");
  sqlite3_reset(begin_.get());
  std::vector<Row> kept;
  for (const Job* job : group) {
    for (const Entry& e : *job->entries) {
      sqlite3_stmt* upsert = upsert_.get();
      if (!Bind(upsert, e, ++reached_) || sqlite3_step(upsert) != SQLITE_ROW) FailWrite("record");
      kept.push_back(RowOf(upsert, 0));
      sqlite3_reset(upsert);
    }
  }
  if (sqlite3_step(commit_.get()) != SQLITE_DONE) FailWrite("commit");
  sqlite3_reset(commit_.get());
  return kept;
}

void SqliteStore::FailWrite(const std::string& doing) {
  // Read first: a reset or a rollback puts its own words in its place.
  const std::string why = writer_.Error();
  for (sqlite3_stmt* s : {begin_.get(), upsert_.get(), commit_.get()}) sqlite3_reset(s);
  throw StoreError("cannot " + doing + ": " + why);
}

// Copies what is left of the log into the file and has the next commit start
// the log over, holding the writer only for what the checkpointer has not yet
// copied. A log that cannot be folded stops the writes rather than grow until
// the disk is full.
void SqliteStore::FoldLog() {
  std::lock_guard<std::mutex> lock(checkpointMutex_);
  int log = -1;
  int copied = -1;
  const int result =
      sqlite3_wal_checkpoint_v2(writer_.get(), nullptr, SQLITE_CHECKPOINT_RESTART, &log, &copied);
  if (result == SQLITE_OK && log >= 0 && copied == log) {
    logFrames_ = 0;
    return;
  }
  std::string why = result != SQLITE_OK ? writer_.Error() : "part of it is left";
  if (!checkpointTrouble_.empty())
    why += " (and the checkpoint before: " + checkpointTrouble_ + ")";
  throw StoreError("cannot fold the write-ahead log back into the file: " + why);
}

int SqliteStore::Committed(void* store, sqlite3*, const char*, int frames) {
  auto* self = static_cast<SqliteStore*>(store);
  self->logFrames_ = frames;
  if (frames >= self->checkpointFrames_) {
    std::lock_guard<std::mutex> lock(self->wakeMutex_);
    self->wake_.notify_one();
  }
  return SQLITE_OK;
}

void SqliteStore::Checkpoints() {
  std::unique_lock<std::mutex> lock(wakeMutex_);
  int seen = 0;  // the log's pages at the latest checkpoint
  while (true) {
    wake_.wait_for(lock, kCheckpointEvery,
                   [this, &seen] { return stopCheckpoints_ || LogGrewSince(seen); });
    if (stopCheckpoints_) return;
    const int frames = logFrames_;
    if (frames == seen) continue;
    lock.unlock();
    Checkpoint();
    seen = frames;
    lock.lock();
  }
}

bool SqliteStore::LogGrewSince(int frames) const {
  const int now = logFrames_;
  // A log shorter than before has started over.
  return (now < frames ? now : now - frames) >= checkpointFrames_;
}

void SqliteStore::Checkpoint() {
  std::lock_guard<std::mutex> lock(checkpointMutex_);
  int log = -1;
  int copied = -1;
  const int result = sqlite3_wal_checkpoint_v2(checkpointer_.get(), nullptr,
                                               SQLITE_CHECKPOINT_PASSIVE, &log, &copied);
  if (result == SQLITE_OK && log >= 0) {
    checkpointTrouble_.clear();
  } else {
    checkpointTrouble_ = result != SQLITE_OK ? checkpointer_.Error() : "it saw no log";
  }
}

std::vector<scores::Ranked> SqliteStore::TopFive(int game, int type) {
  return index_.TopFive(game, type);
}

Standing SqliteStore::PlaceOf(int game, int type, const std::string& identity) {
  return index_.PlaceOf(game, type, identity);
}

}  // namespace scoreserver
