// The score store as an operator meets it: a steady load of new players, a
// damaged file, a second server on the same file, a full disk, and files
// written before (with ties two servers could make), plus the ranking kept in
// memory against a plain sort of the same rows.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <thread>

#include "../temp_folder.h"
#include "rank_index.h"
#include "sqlite_store.h"

namespace scoreserver {
namespace {

constexpr int kGame = 511;

std::string Identity(int n) {
  const std::string digits = std::to_string(n);
  return "20261212" + std::string(9 - digits.size(), '0') + digits;
}

std::vector<Entry> Player(int n, int score, const std::string& name = "Player       ") {
  return {{kGame, 1, Identity(n), name, score, score}};
}

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Overwrite(const std::string& path, long long offset, const std::string& bytes) {
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(offset);
  f << bytes;
}

std::string RefusalOf(const std::string& path) {
  try {
    SqliteStore store(path);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

// Runs `sql` on the file as another program would, and gives the first
// column of its last row.
std::string Sql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string last;
  if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
    char* error = nullptr;
    const int result = sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) = values[0] != nullptr ? values[0] : "";
          return 0;
        },
        &last, &error);
    EXPECT_EQ(result, SQLITE_OK) << (error != nullptr ? error : "") << "\n" << sql;
    sqlite3_free(error);
  }
  sqlite3_close(db);
  return last;
}

// The table servers before kept, as they made it.
constexpr const char* kOlderTable =
    "CREATE TABLE IF NOT EXISTS best ("
    " game INTEGER NOT NULL, type INTEGER NOT NULL, identity TEXT NOT NULL,"
    " name TEXT NOT NULL, score INTEGER NOT NULL, events INTEGER NOT NULL,"
    " reached INTEGER NOT NULL, PRIMARY KEY (game, type, identity)) WITHOUT ROWID;";

// A score file of `players` players, closed.
void Fill(const std::string& path, int players) {
  SqliteStore store(path);
  std::vector<Entry> entries;
  for (int n = 0; n < players; ++n) entries.push_back(Player(n, n % 700 + 1)[0]);
  store.Record(entries);
}

TEST(ScoreStore, TheLogStaysBoundedUnderASteadyLoadOfNewPlayers) {
  // This load writes some 25 times the limit to the log. The writer never
  // stops long enough for passive checkpoints alone to let the log start over.
  constexpr long long kLimit = 1 << 20;
  constexpr int kThreads = 8;
  constexpr int kEach = 4000;
  scratch::TempFolder folder;
  const std::string path = folder.File("scores.db");
  std::atomic<bool> done{false};
  std::atomic<long long> largest{0};
  std::vector<int> places;  // a sample, to be found again in the file
  {
    SqliteStore store(path, kLimit);
    std::thread watch([&] {
      while (!done) {
        struct stat s {};
        if (stat((path + "-wal").c_str(), &s) == 0)
          largest = std::max<long long>(largest, s.st_size);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
      writers.emplace_back([&store, t] {
        for (int n = t; n < kThreads * kEach; n += kThreads) {
          std::vector<Entry> entries = Player(n, n % 900 + 1);
          for (const int type : {2, 3}) {
            entries.push_back(entries[0]);
            entries.back().type = type;
          }
          store.Record(entries);
          // Answered means ranked as well as written.
          EXPECT_GT(store.PlaceOf(kGame, 3, entries[0].identity).place, 0);
        }
      });
    }
    for (std::thread& w : writers) w.join();
    done = true;
    watch.join();
    for (int type = 1; type <= 3; ++type) {
      EXPECT_EQ(store.PlaceOf(kGame, type, "").players, kThreads * kEach) << type;
    }
    for (int n = 0; n < kThreads * kEach; n += 997)
      places.push_back(store.PlaceOf(kGame, 1, Identity(n)).place);
    const StoreCounts counts = store.Counts();
    EXPECT_GT(counts.logBytes, 10 * kLimit);
    EXPECT_GT(counts.logStarts, 5);
  }
  EXPECT_LE(largest, kLimit * 5 / 4);
  EXPECT_GT(largest, 0);
  SqliteStore again(path);
  EXPECT_EQ(again.PlaceOf(kGame, 3, "").players, kThreads * kEach);
  for (int n = 0; n < kThreads * kEach; n += 997) {
    EXPECT_EQ(again.PlaceOf(kGame, 1, Identity(n)).place, places[static_cast<size_t>(n / 997)])
        << n;
  }
}

TEST(ScoreStore, ADamagedFileIsRefusedAndLeftAsItWas) {
  constexpr long long kPage = 4096;
  struct Case {
    const char* what;
    std::function<void(const std::string&)> damage;
  };
  const Case cases[] = {
      {"four pages overwritten",
       [](const std::string& path) { Overwrite(path, 3 * kPage, std::string(4 * kPage, '\xa5')); }},
      {"header overwritten",
       [](const std::string& path) { Overwrite(path, 0, std::string(100, 'x')); }},
      {"half a page zeroed",
       [](const std::string& path) { Overwrite(path, 8 * kPage, std::string(kPage / 2, '\0')); }},
      {"cut short",
       [](const std::string& path) { std::filesystem::resize_file(path, 10 * kPage); }},
  };
  for (const Case& c : cases) {
    scratch::TempFolder folder;
    const std::string path = folder.File("scores.db");
    Fill(path, 3000);
    c.damage(path);
    const std::string damaged = Bytes(path);
    const std::string refusal = RefusalOf(path);
    EXPECT_NE(refusal.find(path), std::string::npos) << c.what << ": " << refusal;
    EXPECT_NE(refusal.find("left as it is"), std::string::npos) << c.what << ": " << refusal;
    EXPECT_TRUE(Bytes(path) == damaged) << c.what;
  }
}

TEST(ScoreStore, ASecondStoreOnTheSameFileIsRefusedAtOnce) {
  scratch::TempFolder folder;
  const std::string path = folder.File("scores.db");
  {
    SqliteStore first(path);
    first.Record(Player(1, 100));
    std::filesystem::create_symlink(path, folder.File("other-name.db"));
    for (const std::string& name : {path, folder.File("other-name.db")}) {
      EXPECT_NE(RefusalOf(name).find("in use by another score server"), std::string::npos) << name;
    }
    first.Record(Player(2, 200));
  }
  SqliteStore again(path);
  EXPECT_EQ(again.PlaceOf(kGame, 1, "").players, 2);
}

// The program itself: the reason on its error output and a failing status.
TEST(ScoreStore, TheServerStopsAtOnceOnAFileItWillNotUse) {
  scratch::TempFolder folder;
  const std::string damaged = folder.File("damaged.db");
  Fill(damaged, 3000);
  Overwrite(damaged, 4096 * 3, std::string(4096 * 4, '\xa5'));
  const std::string held = folder.File("held.db");
  SqliteStore holder(held);
  for (const std::string& db : {damaged, held}) {
    const std::string errors = db + ".err";
    const pid_t pid = fork();
    if (pid == 0) {
      if (freopen(errors.c_str(), "w", stderr) == nullptr) _exit(127);
      execl(BRONDEL_SCORES, BRONDEL_SCORES, "--db", db.c_str(), "--listen", "127.0.0.1:0",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (waitpid(pid, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < limit) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (std::chrono::steady_clock::now() >= limit) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      ADD_FAILURE() << db << ": still running";
      continue;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << db << ": " << status;
    EXPECT_NE(Bytes(errors).find(db), std::string::npos) << Bytes(errors);
  }
}

// A real full disk: a small tmpfs mounted in a mount namespace of this
// test's own (root only), so nothing outside sees it.
class FullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", folder.path().c_str(), "tmpfs", 0, "size=400k") != 0) {
      GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
    }
    mounted = true;
  }
  void TearDown() override {
    if (mounted) umount2(folder.path().c_str(), MNT_DETACH);
  }

  scratch::TempFolder folder;
  bool mounted = false;
};

TEST_F(FullDisk, AWriteThatCannotBeMadeFailsWithSQLitesWordsAndLosesNothingAnswered) {
  constexpr int kAfterRoom = 999999;
  const std::string path = folder.File("scores.db");
  const std::string spare = folder.File("spare");
  std::ofstream(spare) << std::string(96 * 1024, 's');
  std::vector<int> answered;
  std::string failure;
  {
    SqliteStore store(path);
    for (int n = 0; n < 100000 && failure.empty(); ++n) {
      try {
        store.Record(Player(n, n % 500 + 1, "A long name  " + std::string(200, 'x')));
        answered.push_back(n);
      } catch (const StoreError& e) {
        failure = e.what();
      }
    }
    ASSERT_FALSE(failure.empty());
    EXPECT_NE(failure.find("database or disk is full"), std::string::npos) << failure;
    EXPECT_FALSE(answered.empty());
    // Room again: the store goes on where it stopped.
    std::filesystem::remove(spare);
    store.Record(Player(kAfterRoom, 1));
    answered.push_back(kAfterRoom);
  }
  SqliteStore again(path);
  for (const int n : answered) {
    ASSERT_GT(again.PlaceOf(kGame, 1, Identity(n)).place, 0) << n;
  }
}

// A file as servers before wrote it, by two of them at once (both numbered
// the order of equal scores from 1), is brought up to date in place: its rows
// are all there and ranked as they were, and the order goes on from the
// largest.
TEST(ScoreStore, AnOlderFileIsBroughtUpToDateInPlaceWithItsTiedPlayersKeptApart) {
  scratch::TempFolder folder;
  const std::string path = folder.File("scores.db");
  Sql(path,
      std::string("PRAGMA journal_mode=WAL;") + kOlderTable +
          "INSERT INTO best VALUES (511, 1, '20261212000000001', 'Ada          ', 300, 6, 1);"
          "INSERT INTO best VALUES (511, 1, '20261212000000002', 'Bo           ', 300, 7, 1);"
          "INSERT INTO best VALUES (511, 1, '20261212000000003', 'Cy           ', 500, 10, 2);");
  std::vector<scores::Ranked> before;
  for (int opening = 0; opening < 2; ++opening) {
    SqliteStore store(path);
    if (opening == 0) {
      before = store.TopFive(kGame, 1);
      // Di's identity comes first in the file, so only the order keeps her last.
      store.Record({{kGame, 1, Identity(0), "Di           ", 300, 8}});
    }
    const std::vector<scores::Ranked> top = store.TopFive(kGame, 1);
    ASSERT_EQ(top.size(), 4u) << opening;
    EXPECT_EQ(top[0].name, u"Cy           ");
    // Ada and Bo tied, in the order the older file gave them.
    EXPECT_EQ(top[1].name, before[1].name) << opening;
    EXPECT_EQ(top[2].name, before[2].name) << opening;
    EXPECT_NE(top[1].name, top[2].name);
    EXPECT_EQ(top[2].events, before[2].events);
    EXPECT_EQ(top[3].name, u"Di           ");
    std::vector<int> places;
    for (int n = 0; n <= 3; ++n) places.push_back(store.PlaceOf(kGame, 1, Identity(n)).place);
    std::sort(places.begin(), places.end());
    EXPECT_EQ(places, (std::vector<int>{1, 2, 3, 4})) << opening;
    EXPECT_EQ(store.PlaceOf(kGame, 1, "").players, 4);
  }
  EXPECT_EQ(Sql(path, "SELECT count(*) FROM sqlite_schema WHERE name = 'best'"), "0");
  EXPECT_EQ(Sql(path, "SELECT count(*) || ' ' || sum(score) FROM scores"), "4 1400");
  // Rebuilt as a new file is made, with no room left over.
  EXPECT_EQ(Sql(path, "PRAGMA page_size"), "1024");
  EXPECT_EQ(Sql(path, "PRAGMA freelist_count"), "0");
}

// Scores the server cannot read or bring up to date are left for the
// operator, byte for byte.
TEST(ScoreStore, AFileWhoseScoresAreKeptOtherwiseIsRefusedAndLeftAsItWas) {
  struct Case {
    const char* what;
    std::string sql;
    const char* reason;
  };
  const Case cases[] = {
      {"an older table without a column",
       "CREATE TABLE best (game, type, identity, name, score, events,"
       " PRIMARY KEY (game, type, identity)) WITHOUT ROWID;"
       "INSERT INTO best VALUES (511, 1, 'x', 'y', 1, 1);",
       "no such column: reached"},
      {"a present table without its key",
       "CREATE TABLE scores (game, type, identity, name, score, events, reached);",
       "no such column: id"},
      {"both tables", std::string(kOlderTable) + "CREATE TABLE scores (id INTEGER PRIMARY KEY);",
       "both"},
  };
  for (const Case& c : cases) {
    scratch::TempFolder folder;
    const std::string path = folder.File("scores.db");
    Sql(path, c.sql);
    const std::string made = Bytes(path);
    const std::string refusal = RefusalOf(path);
    EXPECT_NE(refusal.find("left as it is"), std::string::npos) << c.what << ": " << refusal;
    EXPECT_NE(refusal.find(c.reason), std::string::npos) << c.what << ": " << refusal;
    EXPECT_TRUE(Bytes(path) == made) << c.what;
    EXPECT_FALSE(std::filesystem::exists(path + "-wal")) << c.what;
  }
}

// The server writes each player's row in a game type once. Should a file
// hold two, the better is ranked (the higher score, then the one reached
// first, then the earlier row) and kept up from then on.
TEST(ScoreStore, OfTwoRowsForOnePlayerTheBetterIsKept) {
  scratch::TempFolder folder;
  const std::string path = folder.File("scores.db");
  SqliteStore(path).Record(Player(9, 1));
  Sql(path,
      "DELETE FROM scores;"
      "INSERT INTO scores (id, game, type, identity, name, score, events, reached) VALUES"
      " (1, 511, 1, '20261212000000001', 'Low          ', 300, 1, 1),"
      " (2, 511, 1, '20261212000000002', 'First        ', 400, 2, 2),"
      " (3, 511, 1, '20261212000000003', 'Late         ', 200, 3, 9),"
      " (4, 511, 1, '20261212000000001', 'High         ', 500, 4, 3),"
      " (5, 511, 1, '20261212000000002', 'Second       ', 400, 5, 2),"
      " (6, 511, 1, '20261212000000003', 'Early        ', 200, 6, 4);");
  const auto names = [](SqliteStore& store) {
    std::vector<std::u16string> shown;
    for (const scores::Ranked& r : store.TopFive(kGame, 1)) shown.push_back(r.name);
    return shown;
  };
  for (int opening = 0; opening < 2; ++opening) {
    SqliteStore store(path);
    EXPECT_EQ(names(store),
              (std::vector<std::u16string>{u"High         ", u"First        ", u"Early        "}))
        << opening;
    EXPECT_EQ(store.PlaceOf(kGame, 1, "").players, 3);
  }
  {
    SqliteStore store(path);
    store.Record(Player(3, 600, "Risen        "));
  }
  SqliteStore store(path);
  EXPECT_EQ(names(store),
            (std::vector<std::u16string>{u"Risen        ", u"High         ", u"First        "}));
  EXPECT_EQ(store.PlaceOf(kGame, 1, "").players, 3);
}

// A submission naming a player twice, as a group of submissions may: one
// row, the latest name, the highest score with the events that first reached
// it; and a submission that changes nothing writes nothing.
TEST(ScoreStore, EntriesForOnePlayerAreMergedAndAnUnchangedOneWritesNothing) {
  scratch::TempFolder folder;
  const std::string path = folder.File("scores.db");
  {
    SqliteStore store(path);
    store.Record({{kGame, 1, Identity(1), "First        ", 100, 1},
                  {kGame, 1, Identity(1), "Second       ", 50, 2},
                  {kGame, 1, Identity(1), "Third        ", 100, 3}});
    const long long written = store.Counts().logBytes;
    EXPECT_GT(written, 0);
    store.Record({{kGame, 1, Identity(1), "Third        ", 90, 4}});
    EXPECT_EQ(store.Counts().logBytes, written);
  }
  for (int opening = 0; opening < 2; ++opening) {
    SqliteStore store(path);
    const std::vector<scores::Ranked> top = store.TopFive(kGame, 1);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].name, u"Third        ");
    EXPECT_EQ(top[0].score, 100);
    EXPECT_EQ(top[0].events, 1);
  }
  EXPECT_EQ(Sql(path, "SELECT count(*) FROM scores"), "1");
}

// The ranking against a plain sort of the same rows, through many changes
// of few distinct scores, so that blocks split, drain and merge.
TEST(RankIndex, AgreesWithAPlainSortThroughManyChanges) {
  struct Model {
    Row row;
    int arrival = 0;  // keeps apart rows alike in score and order
  };
  std::map<std::pair<int, std::string>, Model> model;  // by type and identity
  std::map<int, int> arrivals;                         // per type
  RankIndex index;
  std::mt19937 random(7);
  long long reached = 0;
  auto put = [&](int type, const std::string& identity, const Row& row, bool loading) {
    auto [it, added] = model.try_emplace({type, identity});
    if (added) it->second.arrival = arrivals[type]++;
    it->second.row = row;
    if (loading) {
      index.Load(kGame, type, identity, row);
    } else {
      index.Put(kGame, type, identity, row);
    }
  };
  auto check = [&](int type) {
    std::vector<const Model*> sorted;
    std::map<const Model*, std::string> identities;
    for (const auto& [key, m] : model) {
      if (key.first != type) continue;
      sorted.push_back(&m);
      identities[&m] = key.second;
    }
    std::sort(sorted.begin(), sorted.end(), [](const Model* a, const Model* b) {
      if (a->row.score != b->row.score) return a->row.score > b->row.score;
      if (a->row.reached != b->row.reached) return a->row.reached < b->row.reached;
      return a->arrival < b->arrival;
    });
    const std::vector<scores::Ranked> top = index.TopFive(kGame, type);
    ASSERT_EQ(top.size(), std::min<size_t>(5, sorted.size()));
    for (size_t i = 0; i < top.size(); ++i) {
      EXPECT_EQ(top[i].score, sorted[i]->row.score) << i;
      EXPECT_EQ(top[i].events, sorted[i]->row.events) << i;
      EXPECT_EQ(std::string(top[i].name.begin(), top[i].name.end()), sorted[i]->row.name) << i;
    }
    for (size_t i = 0; i < sorted.size(); i += 37) {
      const Standing s = index.PlaceOf(kGame, type, identities[sorted[i]]);
      ASSERT_EQ(s.place, static_cast<int>(i) + 1);
      ASSERT_EQ(s.players, static_cast<int>(sorted.size()));
    }
  };
  // A loaded start, with ties in the order as two servers could leave them.
  for (int n = 0; n < 3000; ++n) {
    put(1, Identity(n), {"L" + std::to_string(n), n % 40, n % 7, n % 1000}, true);
  }
  index.EndLoad();
  reached = 1000;
  check(1);
  for (int step = 0; step < 40000; ++step) {
    const int type = 1 + static_cast<int>(random() % 2);
    const int n = static_cast<int>(random() % 5000);
    // Late on, most rise to the top, draining the blocks below.
    const int score =
        step > 25000 ? 39 + static_cast<int>(random() % 2) : static_cast<int>(random() % 40);
    put(type, Identity(n), {"P" + std::to_string(step), score, step % 11, ++reached}, false);
    if (step % 2000 == 0) {
      check(1);
      check(2);
    }
  }
  check(1);
  check(2);
  EXPECT_EQ(index.PlaceOf(kGame, 3, Identity(1)).players, 0);
}

// The table grows by moving its players to larger buckets a few at a time:
// every one is found all along.
TEST(RankIndex, FindsEveryPlayerWhileTheTableGrows) {
  RankIndex index;
  for (int n = 0; n < 5000; ++n) {
    index.Put(kGame, 1, Identity(n), {"P", n, 1, n, n});
    for (const int seen : {0, n / 3, n / 2, std::max(n - 1, 0), n}) {
      const Standing s = index.PlaceOf(kGame, 1, Identity(seen));
      ASSERT_EQ(s.place, n - seen + 1) << n << " " << seen;
      ASSERT_EQ(s.players, n + 1);
      ASSERT_EQ(index.Find(kGame, 1, Identity(seen))->id, seen);
    }
  }
}

}  // namespace
}  // namespace scoreserver
