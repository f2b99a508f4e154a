// One SQLite connection, closed when it goes, and the few calls the store
// makes on it at start-up; each failure is thrown with SQLite's own words.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace scoreserver {

struct StatementEnd {
  void operator()(sqlite3_stmt* statement) const;
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementEnd>;

class SqliteConnection {
 public:
  // Opens a file that exists, for reading and writing. Until FoldOnClose
  // says otherwise, closing leaves the write-ahead log as it is, so a file
  // refused at start-up is not written by the last connection to go.
  explicit SqliteConnection(const std::string& path);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  sqlite3* get() const { return db_; }
  // SQLite's words for the latest failure on this connection.
  std::string Error() const;
  // `doing` names the step in the error thrown.
  void Execute(const char* sql, const char* doing = "set up");
  // The first column of every row `sql` gives.
  std::vector<std::string> Column(const char* sql);
  Statement Prepare(const char* sql);
  void FoldOnClose(bool fold);

 private:
  [[noreturn]] void Fail(const std::string& doing) const;

  std::string path_;
  sqlite3* db_ = nullptr;
};

}  // namespace scoreserver
