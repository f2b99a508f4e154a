/*
 * Holds each player's row in a deque indexed by slot, a linear-probing table from identity to
 * slot, and the order of their keys. Put either adds a row or refills one, and moves its key in
 * the order only when the key changes. Growth swaps in larger buckets and moves the old slots over
 * a few per Put. Start-up loads rows unindexed, and EndLoad indexes, deduplicates and orders them.
 */
#include "ranking.h"

#include <algorithm>
#include <functional>

namespace scoreserver {

namespace {

// A power of two, as is every size BucketsFor doubles from it, since BucketOf masks the hash with
// buckets - 1.
constexpr size_t kFirstBuckets = 16;
// Players moved to larger buckets at each Put. Any number will do: the move
// ends long before the table doubles again.
constexpr size_t kMovedEachPut = 16;

std::u16string Widen(std::string_view text) { return std::u16string(text.begin(), text.end()); }

}  // namespace

void Ranking::Put(std::string_view identity, const Row& row) {
  Move(kMovedEachPut);
  const uint32_t slot = SlotOf(identity);
  if (slot == kFree) {
    const uint32_t added = Add(identity, row);
    order_.Insert(KeyOf(rows_[added], added));
    return;
  }
  Kept& kept = rows_[slot];
  const RankKey before = KeyOf(kept, slot);
  Fill(kept, row);
  const RankKey after = KeyOf(kept, slot);
  // The slot is fixed, so only a new score or time reached moves the player; a new name or events
  // count leaves the order as it is.
  if (after == before) return;
  order_.Erase(before);
  order_.Insert(after);
}

void Ranking::Load(std::string_view identity, const Row& row) {
  Kept& kept = rows_.emplace_back();
  kept.identity.Assign(identity);
  Fill(kept, row);
}

void Ranking::EndLoad() {
  // Duplicates are dropped first, because that renumbers slots and each key carries its slot.
  KeepOneEach();
  std::vector<RankKey> keys;
  keys.reserve(rows_.size());
  for (uint32_t slot = 0; slot < rows_.size(); ++slot) keys.push_back(KeyOf(rows_[slot], slot));
  order_.Assign(std::move(keys));
}

std::vector<scores::Ranked> Ranking::TopFive() const {
  std::vector<scores::Ranked> top;
  for (const RankKey& key : order_.First(scores::kRanks)) {
    const Kept& kept = rows_[key.slot];
    top.push_back({Widen(kept.name.view()), kept.score, kept.events});
  }
  return top;
}

std::optional<Row> Ranking::Find(std::string_view identity) const {
  const uint32_t slot = SlotOf(identity);
  if (slot == kFree) return std::nullopt;
  const Kept& kept = rows_[slot];
  return Row{std::string(kept.name.view()), kept.score, kept.events, kept.reached, kept.id};
}

Standing Ranking::PlaceOf(std::string_view identity) const {
  Standing standing;
  standing.players = static_cast<int>(rows_.size());
  const uint32_t slot = SlotOf(identity);
  if (slot == kFree) return standing;
  // Place 1 means no one is ahead; an identity not held keeps Standing's default place.
  standing.place = static_cast<int>(order_.CountBefore(KeyOf(rows_[slot], slot))) + 1;
  return standing;
}

uint32_t Ranking::SlotOf(std::string_view identity) const {
  const uint32_t slot = SlotIn(buckets_, identity);
  // Slots not yet moved are found only in the buckets before; a player added since then goes
  // straight into the new buckets.
  return slot == kFree && moved_ < moving_ ? SlotIn(before_, identity) : slot;
}

uint32_t Ranking::SlotIn(const std::vector<uint32_t>& buckets, std::string_view identity) const {
  if (buckets.empty()) return kFree;
  // The buckets are kept at most half full, so probing always reaches a free one and ends.
  for (size_t b = BucketOf(identity, buckets.size());; b = (b + 1) & (buckets.size() - 1)) {
    const uint32_t slot = buckets[b];
    if (slot == kFree || rows_[slot].identity.view() == identity) return slot;
  }
}

void Ranking::UseBuckets(std::vector<uint32_t> buckets) {
  // Any move still under way is finished first, so only one older table is ever searched.
  Move(moving_);
  before_ = std::move(buckets_);
  buckets_ = std::move(buckets);
  moved_ = 0;
  moving_ = static_cast<uint32_t>(rows_.size());
}

void Ranking::Move(size_t count) {
  if (moved_ == moving_) return;
  // With 1000 to move and 992 moved, a Put of 16 places the last 8 and frees the old buckets.
  const uint32_t end = static_cast<uint32_t>(std::min<size_t>(moving_, moved_ + count));
  for (; moved_ < end; ++moved_) Place(moved_, buckets_);
  if (moved_ == moving_) before_ = {};
}

uint32_t Ranking::Add(std::string_view identity, const Row& row) {
  // Grown before the row is appended, counting that row, so the table stays at most half full.
  std::vector<uint32_t> larger = LargerBuckets();
  if (!larger.empty()) UseBuckets(std::move(larger));
  const auto slot = static_cast<uint32_t>(rows_.size());
  Load(identity, row);
  Place(slot, buckets_);
  return slot;
}

size_t Ranking::BucketsFor(size_t rows) {
  size_t buckets = kFirstBuckets;
  while (buckets < rows * 2) buckets *= 2;
  return buckets;
}

size_t Ranking::BucketOf(std::string_view identity, size_t buckets) {
  return std::hash<std::string_view>{}(identity) & (buckets - 1);
}

std::vector<uint32_t> Ranking::LargerBuckets() const {
  // With 7 rows in 16 buckets, an 8th fills exactly half, which is allowed. With 8 rows, 18 > 16,
  // so this asks for BucketsFor(9), which is 32.
  if ((rows_.size() + 1) * 2 <= buckets_.size()) return {};
  return std::vector<uint32_t>(BucketsFor(rows_.size() + 1), kFree);
}

void Ranking::Rehash(std::vector<uint32_t>& buckets) const {
  for (uint32_t slot = 0; slot < rows_.size(); ++slot) Place(slot, buckets);
}

// Takes the first free bucket from the hash onward; it does not check whether the identity is
// already there.
void Ranking::Place(uint32_t slot, std::vector<uint32_t>& buckets) const {
  size_t b = BucketOf(rows_[slot].identity.view(), buckets.size());
  while (buckets[b] != kFree) b = (b + 1) & (buckets.size() - 1);
  buckets[b] = slot;
}

void Ranking::KeepOneEach() {
  buckets_.assign(BucketsFor(rows_.size()), kFree);
  std::vector<bool> worse(rows_.size());
  bool repeated = false;
  for (uint32_t slot = 0; slot < rows_.size(); ++slot) {
    const std::string_view identity = rows_[slot].identity.view();
    size_t b = BucketOf(identity, buckets_.size());
    while (buckets_[b] != kFree && rows_[buckets_[b]].identity.view() != identity) {
      b = (b + 1) & (buckets_.size() - 1);
    }
    uint32_t& held = buckets_[b];
    if (held == kFree) {
      held = slot;
      continue;
    }
    repeated = true;
    // Equal scores and times are decided by slot, so the row loaded earlier wins.
    const bool better = KeyOf(rows_[slot], slot) < KeyOf(rows_[held], held);
    worse[better ? held : slot] = true;
    if (better) held = slot;
  }
  if (!repeated) return;
  // Surviving rows keep their load order. The buckets are rebuilt because their slots shift down.
  std::deque<Kept> kept;
  for (uint32_t slot = 0; slot < rows_.size(); ++slot) {
    if (!worse[slot]) kept.push_back(std::move(rows_[slot]));
  }
  rows_ = std::move(kept);
  buckets_.assign(BucketsFor(rows_.size()), kFree);
  Rehash(buckets_);
}

void Ranking::Fill(Kept& kept, const Row& row) {
  kept.name.Assign(row.name);
  kept.score = row.score;
  kept.events = row.events;
  kept.reached = row.reached;
  kept.id = row.id;
}

}  // namespace scoreserver
