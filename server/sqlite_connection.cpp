/*
 * Wraps one sqlite3 handle and the few calls made on it. Every failure goes through Fail, which
 * throws a runtime_error naming the step, the path and SQLite's message. Statement finalizes its
 * statement when it goes.
 */
#include "sqlite_connection.h"

#include <sqlite3.h>

#include <stdexcept>

namespace scoreserver {

namespace {

// Only another program on the file (the sqlite3 shell, a backup) can hold
// it: the server's own connections never wait on each other for long.
constexpr int kBusyMilliseconds = 5000;

}  // namespace

void StatementEnd::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqliteConnection::SqliteConnection(const std::string& path) : path_(path) {
  // Without SQLITE_OPEN_CREATE, a missing file fails to open. NOMUTEX means one connection must
  // not be used by two threads at once.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    // SQLite can hand back a handle that holds the message even when opening fails; a null handle
    // means allocation failed. Either way the handle is closed, and closing null does nothing.
    const std::string why = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error("cannot open " + path + ": " + why);
  }
  // The destructor does not run when the constructor throws, so this catch closes the handle
  // itself.
  try {
    FoldOnClose(false);
    if (sqlite3_busy_timeout(db_, kBusyMilliseconds) != SQLITE_OK) Fail("set up");
  } catch (...) {
    sqlite3_close(db_);
    throw;
  }
}

SqliteConnection::~SqliteConnection() { sqlite3_close(db_); }

std::string SqliteConnection::Error() const { return sqlite3_errmsg(db_); }

void SqliteConnection::Fail(const std::string& doing) const {
  throw std::runtime_error("cannot " + doing + " " + path_ + ": " + Error());
}

void SqliteConnection::Execute(const char* sql, const char* doing) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(doing);
}

std::vector<std::string> SqliteConnection::Column(const char* sql) {
  const Statement statement = Prepare(sql);
  std::vector<std::string> column;
  int result = SQLITE_ROW;
  while ((result = sqlite3_step(statement.get())) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement.get(), 0);
    // A NULL value in the column becomes an empty string.
    column.emplace_back(text == nullptr ? "" : reinterpret_cast<const char*>(text));
  }
  // Stepping stops at the first result that is not a row, and any result but SQLITE_DONE is an
  // error.
  if (result != SQLITE_DONE) Fail("read");
  return column;
}

Statement SqliteConnection::Prepare(const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) Fail("read");
  return Statement(statement);
}

void SqliteConnection::FoldOnClose(bool fold) {
  // The option is the inverse of fold: 1 turns off the checkpoint on close.
  if (sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, fold ? 0 : 1, nullptr) !=
      SQLITE_OK) {
    Fail("set up");
  }
}

}  // namespace scoreserver
