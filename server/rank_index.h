// The ranking of one store in memory: places and the top five without
// counting rows in the file, so reads cost the same however many play.
#pragma once

#include <map>
#include <optional>
#include <shared_mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "ranking.h"
#include "store.h"

namespace scoreserver {

class RankIndex {
 public:
  // The row of a player as the store now keeps it; from one thread at a
  // time, as the store's writer calls it.
  void Put(int game, int type, std::string_view identity, const Row& row);
  // The player's row, if held; from the thread that calls Put, which alone
  // changes the tables, so it needs no lock.
  std::optional<Row> Find(int game, int type, std::string_view identity) const;
  // Start-up, before anyone reads: the file's rows, then EndLoad once.
  void Load(int game, int type, std::string_view identity, const Row& row);
  void EndLoad();
  std::vector<scores::Ranked> TopFive(int game, int type) const;
  Standing PlaceOf(int game, int type, std::string_view identity) const;

 private:
  mutable std::shared_mutex mutex_;
  std::map<std::pair<int, int>, Ranking> tables_;  // by game and type
};

}  // namespace scoreserver
