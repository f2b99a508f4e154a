#include "sqlite_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <map>
#include <optional>
#include <stdexcept>
#include <tuple>

namespace scoreserver {

namespace {

// A quiet log is folded back this long after its latest write at most.
constexpr auto kCheckpointEvery = std::chrono::seconds(1);
// The checkpointer is woken each time the log has grown by this part of its
// limit, so the writer's fold finds little left to copy.
constexpr int kCheckpointsPerLimit = 32;
// A new file's pages. The log takes a whole page for each one a commit
// changes, and a lone new player changes one; rows are some 70 bytes.
constexpr const char* kPageSize = "PRAGMA page_size=1024";
// Each page in the log carries a header of this many bytes.
constexpr int kFrameHeaderBytes = 24;
// Submissions in one transaction at most, so one commit adds a bounded number
// of pages to the log.
constexpr size_t kGroupJobs = 128;
// Three lines of a damage report say enough of what is wrong.
constexpr const char* kQuickCheck = "PRAGMA quick_check(3)";

const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS scores ("
    " id INTEGER PRIMARY KEY, game INTEGER NOT NULL, type INTEGER NOT NULL,"
    " identity TEXT NOT NULL, name TEXT NOT NULL, score INTEGER NOT NULL,"
    " events INTEGER NOT NULL, reached INTEGER NOT NULL)";
// Servers before kept the rows keyed by player, which put each new player
// somewhere in the middle of the table.
const char* const kOlderTable = "best";
const char* const kTables =
    "SELECT name FROM sqlite_schema WHERE type = 'table' AND name IN ('scores', 'best')";
const char* const kOlderAll = "SELECT game, type, identity, name, score, events, reached FROM best";
// Keys in the order the older table kept its rows, as servers before loaded
// them: equal scores reached at once keep the order they had.
const char* const kMigrate =
    "INSERT INTO scores (game, type, identity, name, score, events, reached)"
    " SELECT game, type, identity, name, score, events, reached FROM best"
    " ORDER BY game, type, identity";
const char* const kAll =
    "SELECT game, type, identity, name, score, events, reached, id FROM scores ORDER BY id";
const char* const kKeep =
    "INSERT OR REPLACE INTO scores (game, type, identity, name, score, events, reached, id)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)";

std::string_view TextOf(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  if (text == nullptr) return {};
  return {reinterpret_cast<const char*>(text),
          static_cast<size_t>(sqlite3_column_bytes(statement, column))};
}

bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                           SQLITE_STATIC) == SQLITE_OK;
}

bool Bind(sqlite3_stmt* keep, const Entry& e, const Row& row) {
  return sqlite3_bind_int(keep, 1, e.game) == SQLITE_OK &&
         sqlite3_bind_int(keep, 2, e.type) == SQLITE_OK && BindText(keep, 3, e.identity) &&
         BindText(keep, 4, row.name) && sqlite3_bind_int(keep, 5, row.score) == SQLITE_OK &&
         sqlite3_bind_int(keep, 6, row.events) == SQLITE_OK &&
         sqlite3_bind_int64(keep, 7, row.reached) == SQLITE_OK &&
         sqlite3_bind_int64(keep, 8, row.id) == SQLITE_OK;
}

std::runtime_error Refusal(const std::string& path, const std::string& why) {
  return std::runtime_error("will not use " + path + ", left as it is: " + why);
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

struct SqliteStore::Job {
  const std::vector<Entry>* entries = nullptr;
  std::condition_variable finished;
  bool done = false;
  std::string failure;  // empty when the entries are in the file
};

SqliteStore::SqliteStore(const std::string& path, long long logLimitBytes)
    : lock_(path), writer_(path), logLimitBytes_(logLimitBytes) {
  checkpointer_.emplace(path);
  SetUp(path, lock_.size() > 0 ? CheckAndLoad(path) : Layout::kNone);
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
SqliteStore::Layout SqliteStore::CheckAndLoad(const std::string& path) {
  std::string damage;
  std::thread checker([this, &damage] { damage = Check(); });
  Layout layout = Layout::kNone;
  std::exception_ptr loadFailed;
  try {
    layout = LayoutOf(path);
    if (layout == Layout::kPresent) Load(path);
  } catch (...) {
    loadFailed = std::current_exception();
  }
  checker.join();
  if (!damage.empty()) throw Refusal(path, damage);
  if (loadFailed) std::rethrow_exception(loadFailed);
  return layout;
}

// quick_check walks every page of the file as integrity_check does; what it
// leaves out, matching indexes to their tables, has nothing to look at in a
// file of one table without indexes, and it takes a fraction of the time.
std::string SqliteStore::Check() {
  try {
    const std::vector<std::string> found = checkpointer_->Column(kQuickCheck);
    if (found.size() == 1 && found[0] == "ok") return "";
    std::string damage = "it is damaged";
    for (const std::string& lines : found) damage += "; " + lines;
    std::replace(damage.begin(), damage.end(), '\n', ' ');
    return damage;
  } catch (const std::exception& e) {
    return e.what();
  }
}

// A file whose scores this server cannot read as they are, or bring up to
// date, is refused before anything is written to it.
SqliteStore::Layout SqliteStore::LayoutOf(const std::string& path) {
  const std::vector<std::string> tables = writer_.Column(kTables);
  // A first start that stopped before the table was made left nothing.
  if (tables.empty()) return Layout::kNone;
  if (tables.size() > 1) throw Refusal(path, "it holds scores both as now and as kept before");
  const bool older = tables[0] == kOlderTable;
  sqlite3_stmt* statement = nullptr;
  const int result =
      sqlite3_prepare_v2(writer_.get(), older ? kOlderAll : kAll, -1, &statement, nullptr);
  sqlite3_finalize(statement);
  if (result != SQLITE_OK) {
    throw Refusal(path, "its scores are not kept as this server knows: " + writer_.Error());
  }
  return older ? Layout::kOlder : Layout::kPresent;
}

void SqliteStore::Load(const std::string& path) {
  const Statement all = writer_.Prepare(kAll);
  sqlite3_stmt* s = all.get();
  int result = SQLITE_ROW;
  while ((result = sqlite3_step(s)) == SQLITE_ROW) {
    const Row row{std::string(TextOf(s, 3)), sqlite3_column_int(s, 4), sqlite3_column_int(s, 5),
                  sqlite3_column_int64(s, 6), sqlite3_column_int64(s, 7)};
    index_.Load(sqlite3_column_int(s, 0), sqlite3_column_int(s, 1), TextOf(s, 2), row);
    reached_ = std::max(reached_, row.reached);
    nextId_ = std::max(nextId_, row.id + 1);
  }
  if (result != SQLITE_DONE) {
    throw std::runtime_error("cannot read the scores in " + path + ": " + writer_.Error());
  }
  index_.EndLoad();
}

void SqliteStore::SetUp(const std::string& path, Layout layout) {
  // Only a file with no pages yet takes it.
  if (layout == Layout::kNone) writer_.Execute(kPageSize);
  if (layout == Layout::kOlder) BringUpToDate(path);
  // WAL with NORMAL syncing: a commit is in the file once it returns, so only
  // a crash of the whole machine could lose the latest ones.
  if (writer_.Column("PRAGMA journal_mode=WAL") != std::vector<std::string>{"wal"}) {
    throw std::runtime_error("cannot keep a write-ahead log for " + path);
  }
  writer_.Execute("PRAGMA synchronous=NORMAL");
  const std::string limit = std::to_string(logLimitBytes_);
  if (writer_.Column(("PRAGMA journal_size_limit=" + limit).c_str()) !=
      std::vector<std::string>{limit}) {
    throw std::runtime_error("cannot bound the write-ahead log of " + path);
  }
  if (layout == Layout::kNone) writer_.Execute(kSchema);
  if (layout == Layout::kOlder) Load(path);
  frameBytes_ = std::stoi(writer_.Column("PRAGMA page_size").at(0)) + kFrameHeaderBytes;
  logLimitFrames_ = static_cast<int>(logLimitBytes_ / frameBytes_);
  checkpointFrames_ = logLimitFrames_ / kCheckpointsPerLimit;
  keep_ = writer_.Prepare(kKeep);
  begin_ = writer_.Prepare("BEGIN IMMEDIATE");
  commit_ = writer_.Prepare("COMMIT");
  // A connection that has never read the file does not know of its log, and
  // its checkpoints copy nothing while they report success.
  checkpointer_->Column(kTables);
  // In place of SQLite's own checkpoint after a commit, which would make the
  // writer copy the log while submissions wait.
  sqlite3_wal_hook(writer_.get(), &SqliteStore::Committed, this);
  // Checked and set up: a clean stop folds the log back into the file.
  writer_.FoldOnClose(true);
}

// The older table's rows are copied into the present one and dropped in one
// transaction, so a start cut short leaves the file as it was; then the file
// is rebuilt with the pages a new one has, and the older rows' room given
// back. Both go through a rollback journal: a write-ahead log would take the
// whole file, and the page size cannot change while the file keeps one.
void SqliteStore::BringUpToDate(const std::string& path) {
  // Leaving the log takes the file alone.
  checkpointer_.reset();
  if (writer_.Column("PRAGMA journal_mode=DELETE") != std::vector<std::string>{"delete"}) {
    throw std::runtime_error("cannot bring " + path + " up to date: its log stays");
  }
  const std::string migrate = "BEGIN IMMEDIATE; " + std::string(kSchema) + "; " + kMigrate +
                              "; DROP TABLE " + kOlderTable + "; COMMIT";
  try {
    writer_.Execute(migrate.c_str(), "bring up to date");
  } catch (...) {
    if (sqlite3_get_autocommit(writer_.get()) == 0) {
      sqlite3_exec(writer_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    throw;
  }
  writer_.Execute(kPageSize);
  writer_.Execute("VACUUM", "bring up to date");
  checkpointer_.emplace(path);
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

StoreCounts SqliteStore::Counts() {
  std::lock_guard<std::mutex> lock(queueMutex_);
  return counts_;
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
  const auto start = std::chrono::steady_clock::now();
  std::string failure;
  try {
    if (logFrames_ >= logLimitFrames_) FoldLog();
    const std::vector<Change> changes = Merge(group);
    if (!changes.empty()) {
      Keep(changes);
      // After the commit, so no reader is shown a row the file may not keep.
      for (const Change& c : changes) {
        index_.Put(c.entry->game, c.entry->type, c.entry->identity, c.row);
      }
    }
  } catch (const std::exception& e) {
    failure = e.what();
    if (sqlite3_get_autocommit(writer_.get()) == 0) {
      sqlite3_exec(writer_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
  }
  const double seconds = SecondsSince(start);
  ++tally_.commits;
  tally_.submissions += static_cast<long long>(group.size());
  tally_.commitSeconds += seconds;
  tally_.longestCommit = std::max(tally_.longestCommit, seconds);
  std::lock_guard<std::mutex> lock(queueMutex_);
  counts_ = tally_;
  for (Job* job : group) {
    job->failure = failure;
    job->done = true;
    // Under the lock: the job is gone as soon as its waiter may go on.
    job->finished.notify_one();
  }
}

// Each player's row in each game type once, however many of the group's
// submissions name it, as the entries leave it in their order: the latest
// name, and the highest score with its events. A row nothing changed is left
// out, so a submission that beats nothing writes nothing.
std::vector<SqliteStore::Change> SqliteStore::Merge(const std::vector<Job*>& group) {
  std::vector<Change> changes;
  std::map<std::tuple<int, int, std::string_view>, size_t> at;
  for (const Job* job : group) {
    for (const Entry& e : *job->entries) {
      const auto [it, first] = at.try_emplace({e.game, e.type, e.identity}, changes.size());
      if (first) {
        Change& added = changes.emplace_back();
        added.entry = &e;
        std::optional<Row> kept = index_.Find(e.game, e.type, e.identity);
        if (!kept) {
          added.row = {e.name, e.score, e.events, ++reached_, nextId_++};
          added.changed = true;
          continue;
        }
        added.row = std::move(*kept);
      }
      Change& change = changes[it->second];
      if (change.row.name != e.name) {
        change.row.name = e.name;
        change.changed = true;
      }
      if (e.score > change.row.score) {
        change.row.score = e.score;
        change.row.events = e.events;
        change.row.reached = ++reached_;
        change.changed = true;
      }
    }
  }
  std::erase_if(changes, [](const Change& c) { return !c.changed; });
  return changes;
}

void SqliteStore::Keep(const std::vector<Change>& changes) {
  if (sqlite3_step(begin_.get()) != SQLITE_DONE) FailWrite("begin a write");
  sqlite3_reset(begin_.get());
  sqlite3_stmt* keep = keep_.get();
  for (const Change& c : changes) {
    if (!Bind(keep, *c.entry, c.row) || sqlite3_step(keep) != SQLITE_DONE) FailWrite("record");
    sqlite3_reset(keep);
  }
  if (sqlite3_step(commit_.get()) != SQLITE_DONE) FailWrite("commit");
  sqlite3_reset(commit_.get());
}

void SqliteStore::FailWrite(const std::string& doing) {
  // Read first: a reset or a rollback puts its own words in its place.
  const std::string why = writer_.Error();
  for (sqlite3_stmt* s : {begin_.get(), keep_.get(), commit_.get()}) sqlite3_reset(s);
  throw StoreError("cannot " + doing + ": " + why);
}

// Copies what is left of the log into the file and has the next commit start
// the log over, holding the writer only for what the checkpointer has not yet
// copied. A log that cannot be folded stops the writes rather than grow until
// the disk is full.
void SqliteStore::FoldLog() {
  std::lock_guard<std::mutex> lock(checkpointMutex_);
  const auto start = std::chrono::steady_clock::now();
  int log = -1;
  int copied = -1;
  const int result =
      sqlite3_wal_checkpoint_v2(writer_.get(), nullptr, SQLITE_CHECKPOINT_RESTART, &log, &copied);
  if (result == SQLITE_OK && log >= 0 && copied == log) {
    logFrames_ = 0;
    ++tally_.folds;
    ++tally_.logStarts;
    tally_.longestFold = std::max(tally_.longestFold, SecondsSince(start));
    return;
  }
  std::string why = result != SQLITE_OK ? writer_.Error() : "part of it is left";
  if (!checkpointTrouble_.empty())
    why += " (and the checkpoint before: " + checkpointTrouble_ + ")";
  throw StoreError("cannot fold the write-ahead log back into the file: " + why);
}

int SqliteStore::Committed(void* store, sqlite3*, const char*, int frames) {
  auto* self = static_cast<SqliteStore*>(store);
  // A log shorter than before has started over.
  const int before = self->logFrames_;
  if (frames < before) ++self->tally_.logStarts;
  self->tally_.logBytes +=
      static_cast<long long>(frames < before ? frames : frames - before) * self->frameBytes_;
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
  const int result = sqlite3_wal_checkpoint_v2(checkpointer_->get(), nullptr,
                                               SQLITE_CHECKPOINT_PASSIVE, &log, &copied);
  if (result == SQLITE_OK && log >= 0) {
    checkpointTrouble_.clear();
  } else {
    checkpointTrouble_ = result != SQLITE_OK ? checkpointer_->Error() : "it saw no log";
  }
}

std::vector<scores::Ranked> SqliteStore::TopFive(int game, int type) {
  return index_.TopFive(game, type);
}

Standing SqliteStore::PlaceOf(int game, int type, const std::string& identity) {
  return index_.PlaceOf(game, type, identity);
}

}  // namespace scoreserver
