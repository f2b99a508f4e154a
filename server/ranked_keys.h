// The players of one table in ranking order, with the number ahead of any of
// them found without walking the ones before. Kept as a row of sorted blocks
// of a few hundred keys and a running count over the blocks: about 18 bytes a
// player, against some 80 for a node of a balanced tree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace scoreserver {

struct RankKey {
  int score = 0;
  uint32_t slot = 0;  // the player's row; keeps apart two rows alike in the rest
  long long reached = 0;

  // Best first: the higher score, then whoever reached it first.
  friend bool operator<(const RankKey& a, const RankKey& b) {
    if (a.score != b.score) return a.score > b.score;
    if (a.reached != b.reached) return a.reached < b.reached;
    return a.slot < b.slot;
  }
  friend bool operator==(const RankKey&, const RankKey&) = default;
};

class RankedKeys {
 public:
  // Replaces everything with `keys`, in any order and each distinct.
  void Assign(std::vector<RankKey> keys);
  void Insert(const RankKey& key);
  // `key` must be held.
  void Erase(const RankKey& key);
  // How many keys rank ahead of `key`.
  size_t CountBefore(const RankKey& key) const;
  std::vector<RankKey> First(size_t count) const;
  size_t size() const { return size_; }

 private:
  using Block = std::vector<RankKey>;
  size_t BlockOf(const RankKey& key) const;
  // Merges a block gone small with a neighbour, splitting the two again
  // should they not fit one block.
  void Rejoin(size_t block);
  void Recount();
  void Count(size_t block, int change);
  static Block NewBlock();

  // Every block sorted, none empty, each one's keys ahead of the next one's.
  std::vector<Block> blocks_;
  std::vector<uint32_t> counts_;  // a Fenwick tree over the sizes of the blocks
  size_t size_ = 0;
};

}  // namespace scoreserver
