/*
 * Keeps keys as a vector of sorted blocks, where a binary search on each block's first key finds
 * the block, and a Fenwick tree of block sizes gives the keys ahead of a block as a sum of a few
 * entries. An insert or erase touches one block and one path of the tree. A split, a merge or a
 * removed block shifts block positions, so Recount rebuilds the tree.
 */
#include "ranked_keys.h"

#include <algorithm>

namespace scoreserver {

namespace {

// A block holds fewer keys than this; the one that would reach it is split in
// two. Moving half a block on an insert stays within a few kilobytes.
constexpr size_t kBlockKeys = 512;
// Filled at the start to this much, leaving room before the first splits.
constexpr size_t kLoadedKeys = kBlockKeys * 7 / 8;
// A block emptied below this is merged with a neighbour, so a run of rising
// scores cannot leave the memory of full blocks under a few keys each.
constexpr size_t kSmallKeys = kBlockKeys / 8;

}  // namespace

// Reserved to the split size, so a block never reallocates while it fills up to its split.
RankedKeys::Block RankedKeys::NewBlock() {
  Block block;
  block.reserve(kBlockKeys);
  return block;
}

void RankedKeys::Assign(std::vector<RankKey> keys) {
  std::sort(keys.begin(), keys.end());
  blocks_.clear();
  // Sorted keys are cut into runs of 448: 1000 keys give blocks of 448, 448 and 104.
  for (size_t at = 0; at < keys.size(); at += kLoadedKeys) {
    Block block = NewBlock();
    const auto from = keys.begin() + static_cast<std::ptrdiff_t>(at);
    block.assign(from, from + static_cast<std::ptrdiff_t>(std::min(kLoadedKeys, keys.size() - at)));
    blocks_.push_back(std::move(block));
  }
  size_ = keys.size();
  Recount();
}

void RankedKeys::Insert(const RankKey& key) {
  ++size_;
  if (blocks_.empty()) {
    blocks_.push_back(NewBlock());
    blocks_.back().push_back(key);
    Recount();
    return;
  }
  const size_t b = BlockOf(key);
  Block& block = blocks_[b];
  block.insert(std::lower_bound(block.begin(), block.end(), key), key);
  if (block.size() < kBlockKeys) {
    Count(b, 1);
    return;
  }
  // A block that reaches 512 keeps its first 256, and the rest go to a new block after it. That
  // shifts every later block, so the tree is rebuilt.
  Block tail = NewBlock();
  tail.assign(block.begin() + kBlockKeys / 2, block.end());
  block.resize(kBlockKeys / 2);
  blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(tail));
  Recount();
}

void RankedKeys::Erase(const RankKey& key) {
  if (blocks_.empty()) return;
  const size_t b = BlockOf(key);
  Block& block = blocks_[b];
  const auto at = std::lower_bound(block.begin(), block.end(), key);
  if (at == block.end() || !(*at == key)) return;
  block.erase(at);
  --size_;
  if (block.empty()) {
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b));
    Recount();
  } else if (block.size() < kSmallKeys && blocks_.size() > 1) {
    Rejoin(b);
  } else {
    Count(b, -1);
  }
}

void RankedKeys::Rejoin(size_t block) {
  // The last block pairs with the one before it, and any other block with the one after. Blocks of
  // 63 and 500 keys make 563, which is split again into 281 and 282.
  const size_t first = block + 1 < blocks_.size() ? block : block - 1;
  Block& low = blocks_[first];
  Block& high = blocks_[first + 1];
  if (low.size() + high.size() < kBlockKeys) {
    low.insert(low.end(), high.begin(), high.end());
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(first) + 1);
  } else {
    Block both = std::move(low);
    both.insert(both.end(), high.begin(), high.end());
    const auto middle = both.begin() + static_cast<std::ptrdiff_t>(both.size() / 2);
    low = NewBlock();
    low.assign(both.begin(), middle);
    high.assign(middle, both.end());
  }
  Recount();
}

size_t RankedKeys::CountBefore(const RankKey& key) const {
  if (blocks_.empty()) return 0;
  const size_t b = BlockOf(key);
  size_t before = 0;
  // Clearing the lowest set bit walks the tree down. For b = 6 this adds counts_[6], which holds
  // blocks 4 and 5, then counts_[4], which holds blocks 0 to 3.
  for (size_t i = b; i > 0; i &= i - 1) before += counts_[i];
  const Block& block = blocks_[b];
  return before +
         static_cast<size_t>(std::lower_bound(block.begin(), block.end(), key) - block.begin());
}

std::vector<RankKey> RankedKeys::First(size_t count) const {
  std::vector<RankKey> first;
  for (const Block& block : blocks_) {
    for (const RankKey& key : block) {
      if (first.size() == count) return first;
      first.push_back(key);
    }
  }
  return first;
}

size_t RankedKeys::BlockOf(const RankKey& key) const {
  // The last block whose first key does not rank after `key`; a key ahead of every block goes to
  // block 0.
  const auto after =
      std::upper_bound(blocks_.begin(), blocks_.end(), key,
                       [](const RankKey& k, const Block& b) { return k < b.front(); });
  return after == blocks_.begin() ? 0 : static_cast<size_t>(after - blocks_.begin()) - 1;
}

void RankedKeys::Recount() {
  counts_.assign(blocks_.size() + 1, 0);
  for (size_t i = 1; i <= blocks_.size(); ++i) {
    counts_[i] += static_cast<uint32_t>(blocks_[i - 1].size());
    // ~i + 1 isolates i's lowest set bit. Each entry, once complete, adds itself to the one entry
    // covering it, so the tree is built in one pass.
    const size_t parent = i + (i & (~i + 1));
    if (parent <= blocks_.size()) counts_[parent] += counts_[i];
  }
}

void RankedKeys::Count(size_t block, int change) {
  for (size_t i = block + 1; i < counts_.size(); i += i & (~i + 1)) {
    // A change of -1 wraps to the largest uint32_t, and unsigned addition then subtracts one.
    counts_[i] += static_cast<uint32_t>(change);
  }
}

}  // namespace scoreserver
