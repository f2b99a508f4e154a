// scores_prefill DB COUNT [FIRST]: adds COUNT made-up players, numbered from
// FIRST (0 unless given), to the score file DB, as a load bench needs it
// filled before it starts. The server must not be running on the file.
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

#include "score_prefill.h"
#include "sqlite_store.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: scores_prefill DB COUNT [FIRST]\n");
    return 2;
  }
  try {
    const int count = std::stoi(argv[2]);
    const int first = argc == 4 ? std::stoi(argv[3]) : 0;
    const auto start = std::chrono::steady_clock::now();
    {
      scoreserver::SqliteStore store(argv[1]);
      scorebench::Prefill(store, first, count);
    }
    std::printf("%d players from %d into %s in %.1f s\n", count, first, argv[1],
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
