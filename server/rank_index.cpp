/*
 * Sends each call to the Ranking of its game and type, with one shared mutex over the map of them.
 * TopFive and PlaceOf read under a shared lock. Put runs on the one writing thread and takes the
 * lock exclusively only to add a table or to change one. Find, Load and EndLoad take no lock,
 * since they run on that thread or before any reader.
 */
#include "rank_index.h"

#include <mutex>

namespace scoreserver {

void RankIndex::Put(int game, int type, std::string_view identity, const Row& row) {
  auto table = tables_.find({game, type});
  if (table == tables_.end()) {
    std::unique_lock<std::shared_mutex> lock(mutex_);
    table = tables_.try_emplace({game, type}).first;
  }
  // Read without the lock: no other thread changes the tables.
  std::vector<uint32_t> larger = table->second.LargerBuckets();
  // The larger buckets were allocated before this lock, so readers wait only for the swap and the
  // Put.
  std::unique_lock<std::shared_mutex> lock(mutex_);
  if (!larger.empty()) table->second.UseBuckets(std::move(larger));
  table->second.Put(identity, row);
}

std::optional<Row> RankIndex::Find(int game, int type, std::string_view identity) const {
  const auto table = tables_.find({game, type});
  return table == tables_.end() ? std::nullopt : table->second.Find(identity);
}

void RankIndex::Load(int game, int type, std::string_view identity, const Row& row) {
  tables_[{game, type}].Load(identity, row);
}

void RankIndex::EndLoad() {
  for (auto& [key, table] : tables_) table.EndLoad();
}

std::vector<scores::Ranked> RankIndex::TopFive(int game, int type) const {
  std::shared_lock<std::shared_mutex> lock(mutex_);
  const auto table = tables_.find({game, type});
  return table == tables_.end() ? std::vector<scores::Ranked>() : table->second.TopFive();
}

Standing RankIndex::PlaceOf(int game, int type, std::string_view identity) const {
  std::shared_lock<std::shared_mutex> lock(mutex_);
  const auto table = tables_.find({game, type});
  return table == tables_.end() ? Standing() : table->second.PlaceOf(identity);
}

}  // namespace scoreserver
