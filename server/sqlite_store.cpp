#include "sqlite_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

namespace scoreserver {

namespace {

constexpr int kBusyMilliseconds = 5000;
constexpr auto kCheckpointEvery = std::chrono::seconds(1);

const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS best ("
    " game INTEGER NOT NULL, type INTEGER NOT NULL, identity TEXT NOT NULL,"
    " name TEXT NOT NULL, score INTEGER NOT NULL, events INTEGER NOT NULL,"
    " reached INTEGER NOT NULL, PRIMARY KEY (game, type, identity)) WITHOUT ROWID";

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

// Resets a statement however the use of it ends.
class Use {
 public:
  explicit Use(sqlite3_stmt* statement) : statement_(statement) {}
  ~Use() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;
  sqlite3_stmt* get() const { return statement_; }

 private:
  sqlite3_stmt* statement_;
};

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string TextOf(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  return text == nullptr ? std::string() : reinterpret_cast<const char*>(text);
}

// The row a statement stands on, from `first` on: name, score, events, reached.
Row RowOf(sqlite3_stmt* statement, int first) {
  return {TextOf(statement, first), sqlite3_column_int(statement, first + 1),
          sqlite3_column_int(statement, first + 2), sqlite3_column_int64(statement, first + 3)};
}

}  // namespace

SqliteStore::SqliteStore(const std::string& path) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    const std::string why = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error("cannot open " + path + ": " + why);
  }
  sqlite3_busy_timeout(db_, kBusyMilliseconds);
  // WAL with NORMAL syncing: a commit is in the file once it returns, so only
  // a crash of the whole machine could lose the latest ones.
  Execute("PRAGMA journal_mode=WAL");
  Execute("PRAGMA synchronous=NORMAL");
  Execute("PRAGMA wal_autocheckpoint=0");
  Execute(kSchema);
  upsert_ = Prepare(kUpsert);
  begin_ = Prepare("BEGIN IMMEDIATE");
  commit_ = Prepare("COMMIT");
  sqlite3_stmt* all = Prepare(kAll);
  while (sqlite3_step(all) == SQLITE_ROW) {
    const Row row = RowOf(all, 3);
    index_.Put(sqlite3_column_int(all, 0), sqlite3_column_int(all, 1), TextOf(all, 2), row);
    reached_ = std::max(reached_, row.reached);
  }
  sqlite3_finalize(all);
  checkpointer_ = std::thread([this, path] { Checkpoints(path); });
}

void SqliteStore::Checkpoints(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, kBusyMilliseconds);
    std::unique_lock<std::mutex> lock(stopMutex_);
    while (!stopped_.wait_for(lock, kCheckpointEvery, [this] { return stopping_; })) {
      sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
  }
  sqlite3_close(db);
}

SqliteStore::~SqliteStore() {
  {
    std::lock_guard<std::mutex> lock(stopMutex_);
    stopping_ = true;
  }
  stopped_.notify_all();
  checkpointer_.join();
  for (sqlite3_stmt* s : {upsert_, begin_, commit_}) {
    sqlite3_finalize(s);
  }
  sqlite3_close(db_);
}

sqlite3_stmt* SqliteStore::Prepare(const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) {
    throw std::runtime_error(std::string("cannot prepare: ") + sqlite3_errmsg(db_));
  }
  return statement;
}

void SqliteStore::Execute(const char* sql) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    throw std::runtime_error(std::string("cannot set up the store: ") + sqlite3_errmsg(db_));
  }
}

void SqliteStore::Record(const std::vector<Entry>& entries) {
  if (entries.empty()) return;
  std::lock_guard<std::mutex> lock(mutex_);
  Use begin(begin_);
  if (sqlite3_step(begin.get()) != SQLITE_DONE) {
    throw std::runtime_error(std::string("cannot record: ") + sqlite3_errmsg(db_));
  }
  std::vector<Row> kept;
  for (const Entry& e : entries) {
    Use upsert(upsert_);
    sqlite3_bind_int(upsert.get(), 1, e.game);
    sqlite3_bind_int(upsert.get(), 2, e.type);
    BindText(upsert.get(), 3, e.identity);
    BindText(upsert.get(), 4, e.name);
    sqlite3_bind_int(upsert.get(), 5, e.score);
    sqlite3_bind_int(upsert.get(), 6, e.events);
    sqlite3_bind_int64(upsert.get(), 7, ++reached_);
    if (sqlite3_step(upsert.get()) != SQLITE_ROW) break;
    kept.push_back(RowOf(upsert.get(), 0));
  }
  Use commit(commit_);
  if (kept.size() != entries.size() || sqlite3_step(commit.get()) != SQLITE_DONE) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw std::runtime_error(std::string("cannot record: ") + sqlite3_errmsg(db_));
  }
  // Still under the lock, so the ranking takes the rows in the file's order.
  for (size_t i = 0; i < entries.size(); ++i) {
    index_.Put(entries[i].game, entries[i].type, entries[i].identity, kept[i]);
  }
}

std::vector<scores::Ranked> SqliteStore::TopFive(int game, int type) {
  return index_.TopFive(game, type);
}

Standing SqliteStore::PlaceOf(int game, int type, const std::string& identity) {
  return index_.PlaceOf(game, type, identity);
}

}  // namespace scoreserver
