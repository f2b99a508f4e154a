// The ranking of one store in memory: places and the top five without
// counting rows in the file, so reads cost the same however many play.
#pragma once

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <map>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "store.h"

namespace scoreserver {

struct Row {
  std::string name;
  int score = 0;
  int events = 0;
  long long reached = 0;  // unique; earlier ranks first among equal scores
};

class RankIndex {
 public:
  // The row of a player as the store now keeps it.
  void Put(int game, int type, const std::string& identity, const Row& row);
  std::vector<scores::Ranked> TopFive(int game, int type) const;
  Standing PlaceOf(int game, int type, const std::string& identity) const;

 private:
  // Best first: the higher score, then the earlier one.
  using Order = std::pair<long long, long long>;  // -score, reached
  using Ranking = __gnu_pbds::tree<Order, std::string, std::less<Order>, __gnu_pbds::rb_tree_tag,
                                   __gnu_pbds::tree_order_statistics_node_update>;
  struct Table {
    std::unordered_map<std::string, Row> rows;
    Ranking ranking;
  };
  static Order OrderOf(const Row& row) { return {-static_cast<long long>(row.score), row.reached}; }

  mutable std::shared_mutex mutex_;
  std::map<std::pair<int, int>, Table> tables_;  // by game and type
};

}  // namespace scoreserver
