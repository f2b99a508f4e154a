#include "sqlite_store.h"

#include <sqlite3.h>

#include <stdexcept>

namespace scoreserver {

namespace {

constexpr int kBusyMilliseconds = 5000;

const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS best ("
    " game INTEGER NOT NULL, type INTEGER NOT NULL, identity TEXT NOT NULL,"
    " name TEXT NOT NULL, score INTEGER NOT NULL, events INTEGER NOT NULL,"
    " reached INTEGER NOT NULL, PRIMARY KEY (game, type, identity)) WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS best_rank ON best (game, type, score DESC, reached);";

// Every SET expression reads the row as it was, so the events and the order
// follow the score only when the score rises.
const char* const kUpsert =
    "INSERT INTO best (game, type, identity, name, score, events, reached)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"
    " ON CONFLICT (game, type, identity) DO UPDATE SET name = excluded.name,"
    " events = CASE WHEN excluded.score > score THEN excluded.events ELSE events END,"
    " reached = CASE WHEN excluded.score > score THEN excluded.reached ELSE reached END,"
    " score = MAX(score, excluded.score)";
const char* const kTop =
    "SELECT name, score, events FROM best WHERE game = ?1 AND type = ?2"
    " ORDER BY score DESC, reached LIMIT 5";
const char* const kOwn =
    "SELECT score, reached FROM best WHERE game = ?1 AND type = ?2 AND identity = ?3";
const char* const kAhead =
    "SELECT COUNT(*) FROM best WHERE game = ?1 AND type = ?2"
    " AND (score > ?3 OR (score = ?3 AND reached < ?4))";
const char* const kPlayers = "SELECT COUNT(*) FROM best WHERE game = ?1 AND type = ?2";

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

std::u16string Widen(const unsigned char* text) {
  std::u16string out;
  for (const unsigned char* c = text; c != nullptr && *c != 0; ++c) out.push_back(*c);
  return out;
}

int CountOf(sqlite3_stmt* statement) {
  return sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 0;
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
  Execute(kSchema);
  upsert_ = Prepare(kUpsert);
  top_ = Prepare(kTop);
  own_ = Prepare(kOwn);
  ahead_ = Prepare(kAhead);
  players_ = Prepare(kPlayers);
  begin_ = Prepare("BEGIN IMMEDIATE");
  commit_ = Prepare("COMMIT");
  sqlite3_stmt* last = Prepare("SELECT COALESCE(MAX(reached), 0) FROM best");
  if (sqlite3_step(last) == SQLITE_ROW) reached_ = sqlite3_column_int64(last, 0);
  sqlite3_finalize(last);
}

SqliteStore::~SqliteStore() {
  for (sqlite3_stmt* s : {upsert_, top_, own_, ahead_, players_, begin_, commit_}) {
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
  bool stored = true;
  for (const Entry& e : entries) {
    Use upsert(upsert_);
    sqlite3_bind_int(upsert.get(), 1, e.game);
    sqlite3_bind_int(upsert.get(), 2, e.type);
    BindText(upsert.get(), 3, e.identity);
    BindText(upsert.get(), 4, e.name);
    sqlite3_bind_int(upsert.get(), 5, e.score);
    sqlite3_bind_int(upsert.get(), 6, e.events);
    sqlite3_bind_int64(upsert.get(), 7, ++reached_);
    stored = stored && sqlite3_step(upsert.get()) == SQLITE_DONE;
  }
  Use commit(commit_);
  if (!stored || sqlite3_step(commit.get()) != SQLITE_DONE) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw std::runtime_error(std::string("cannot record: ") + sqlite3_errmsg(db_));
  }
}

std::vector<scores::Ranked> SqliteStore::TopFive(int game, int type) {
  std::lock_guard<std::mutex> lock(mutex_);
  Use top(top_);
  sqlite3_bind_int(top.get(), 1, game);
  sqlite3_bind_int(top.get(), 2, type);
  std::vector<scores::Ranked> ranked;
  while (sqlite3_step(top.get()) == SQLITE_ROW) {
    ranked.push_back({Widen(sqlite3_column_text(top.get(), 0)), sqlite3_column_int(top.get(), 1),
                      sqlite3_column_int(top.get(), 2)});
  }
  return ranked;
}

Standing SqliteStore::PlaceOf(int game, int type, const std::string& identity) {
  std::lock_guard<std::mutex> lock(mutex_);
  Standing standing;
  Use players(players_);
  sqlite3_bind_int(players.get(), 1, game);
  sqlite3_bind_int(players.get(), 2, type);
  standing.players = CountOf(players.get());
  Use own(own_);
  sqlite3_bind_int(own.get(), 1, game);
  sqlite3_bind_int(own.get(), 2, type);
  BindText(own.get(), 3, identity);
  if (sqlite3_step(own.get()) != SQLITE_ROW) return standing;
  Use ahead(ahead_);
  sqlite3_bind_int(ahead.get(), 1, game);
  sqlite3_bind_int(ahead.get(), 2, type);
  sqlite3_bind_int(ahead.get(), 3, sqlite3_column_int(own.get(), 0));
  sqlite3_bind_int64(ahead.get(), 4, sqlite3_column_int64(own.get(), 1));
  standing.place = CountOf(ahead.get()) + 1;
  return standing;
}

}  // namespace scoreserver
