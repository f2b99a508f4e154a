// One game type's table of players in memory: each player's kept row, found
// by identity, and the order of all of them. About 110 bytes a player.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compact_text.h"
#include "ranked_keys.h"
#include "store.h"

namespace scoreserver {

struct Row {
  std::string name;
  int score = 0;
  int events = 0;
  long long reached = 0;  // earlier ranks first among equal scores
  long long id = 0;       // the row's key in the store's file
};

class Ranking {
 public:
  // The row of a player as the store now keeps it.
  void Put(std::string_view identity, const Row& row);
  // The player's row, if held.
  std::optional<Row> Find(std::string_view identity) const;
  // Start-up: the file's rows in the order they were first written, found
  // and ordered all at once by EndLoad. Should a player come twice, the better
  // row is kept: the higher score, then the one reached first, then the
  // earlier.
  void Load(std::string_view identity, const Row& row);
  void EndLoad();
  std::vector<scores::Ranked> TopFive() const;
  Standing PlaceOf(std::string_view identity) const;

  // Room for one more player, made while readers may still use the table, so
  // they wait only for the swap: nothing when the present buckets will do.
  std::vector<uint32_t> LargerBuckets() const;
  // The players move to `buckets` a few at each Put, so that no one Put
  // places them all (some 60 ms at a million); until then those not yet moved
  // are found in the buckets before.
  void UseBuckets(std::vector<uint32_t> buckets);

 private:
  struct Kept {
    CompactText identity;
    CompactText name;
    int score = 0;
    int events = 0;
    long long reached = 0;
    long long id = 0;
  };
  static constexpr uint32_t kFree = UINT32_MAX;

  static RankKey KeyOf(const Kept& kept, uint32_t slot) { return {kept.score, slot, kept.reached}; }
  // The player's slot in rows_, or kFree.
  uint32_t SlotOf(std::string_view identity) const;
  uint32_t SlotIn(const std::vector<uint32_t>& buckets, std::string_view identity) const;
  // Places the next `count` players still in the buckets before.
  void Move(size_t count);
  // The slot of a player not yet held, given a row.
  uint32_t Add(std::string_view identity, const Row& row);
  // Enough buckets to keep them at most half full.
  static size_t BucketsFor(size_t rows);
  static size_t BucketOf(std::string_view identity, size_t buckets);
  // Gives every row's slot a free bucket in `buckets`.
  void Rehash(std::vector<uint32_t>& buckets) const;
  void Place(uint32_t slot, std::vector<uint32_t>& buckets) const;
  // Fills the buckets from the loaded rows and drops a player's worse rows.
  void KeepOneEach();
  static void Fill(Kept& kept, const Row& row);

  // Rows stay where they are as more come, so none is copied while readers wait.
  std::deque<Kept> rows_;
  // Open addressing by identity, at most half full: each bucket a slot in
  // rows_ or kFree.
  std::vector<uint32_t> buckets_;
  // While players move: the buckets before, and the slots placed so far of
  // those they held.
  std::vector<uint32_t> before_;
  uint32_t moved_ = 0;
  uint32_t moving_ = 0;
  RankedKeys order_;
};

}  // namespace scoreserver
