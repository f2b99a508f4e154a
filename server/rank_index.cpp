#include "rank_index.h"

#include <mutex>

namespace scoreserver {

namespace {

std::u16string Widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

}  // namespace

void RankIndex::Put(int game, int type, const std::string& identity, const Row& row) {
  std::unique_lock<std::shared_mutex> lock(mutex_);
  Table& table = tables_[{game, type}];
  const auto [kept, added] = table.rows.try_emplace(identity, row);
  if (!added) {
    table.ranking.erase(OrderOf(kept->second));
    kept->second = row;
  }
  table.ranking.insert({OrderOf(row), identity});
}

std::vector<scores::Ranked> RankIndex::TopFive(int game, int type) const {
  std::shared_lock<std::shared_mutex> lock(mutex_);
  std::vector<scores::Ranked> top;
  const auto table = tables_.find({game, type});
  if (table == tables_.end()) return top;
  for (auto it = table->second.ranking.begin();
       it != table->second.ranking.end() && static_cast<int>(top.size()) < scores::kRanks; ++it) {
    const Row& row = table->second.rows.at(it->second);
    top.push_back({Widen(row.name), row.score, row.events});
  }
  return top;
}

Standing RankIndex::PlaceOf(int game, int type, const std::string& identity) const {
  std::shared_lock<std::shared_mutex> lock(mutex_);
  Standing standing;
  const auto table = tables_.find({game, type});
  if (table == tables_.end()) return standing;
  standing.players = static_cast<int>(table->second.rows.size());
  const auto own = table->second.rows.find(identity);
  if (own == table->second.rows.end()) return standing;
  standing.place = static_cast<int>(table->second.ranking.order_of_key(OrderOf(own->second))) + 1;
  return standing;
}

}  // namespace scoreserver
