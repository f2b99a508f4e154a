/*
 * Merges small 4-connected patches into their surroundings, in rounds. Each round flood-fills
 * every patch once, and a patch under min_cells takes the value ChooseNewValue picks. Changes made
 * early in a round are seen by later patches of that round. MergeSmallPatches stops after a round
 * with no change or after kMaxRounds rounds.
 */
#include "regions.h"

#include <map>
#include <vector>

namespace worldgen {
namespace {

constexpr int kMaxRounds = 8;

// The cells of the patch holding `start`, marked in `seen`.
std::vector<Point> CollectPatch(const Grid<int8_t>& values, Point start, Grid<uint8_t>& seen) {
  // Breadth-first fill in which patch doubles as the queue. Marking a cell when it is pushed keeps
  // it from entering twice.
  const int8_t value = values.at(start);
  std::vector<Point> patch{start};
  seen.at(start) = 1;
  for (size_t i = 0; i < patch.size(); ++i) {
    for (Point side : kSides) {
      const int x = patch[i].x + side.x;
      const int y = patch[i].y + side.y;
      if (!Inside(x, y) || seen.at(x, y) || values.at(x, y) != value) continue;
      seen.at(x, y) = 1;
      patch.push_back({x, y});
    }
  }
  return patch;
}

// The commonest neighbour value the patch may become; its own value if none.
int ChooseNewValue(const Grid<int8_t>& values, const std::vector<Point>& patch,
                   const MayBecome& may_become) {
  const int value = values.at(patch.front());
  // Votes count contacts, so a neighbour touching two patch cells votes twice. std::map walks keys
  // in ascending order and only a strictly higher count replaces the best, so ties go to the
  // smallest value.
  std::map<int, int> votes;
  for (Point p : patch) {
    for (Point side : kSides) {
      const int x = p.x + side.x;
      const int y = p.y + side.y;
      if (!Inside(x, y)) continue;
      const int other = values.at(x, y);
      if (other != value && may_become(value, other)) ++votes[other];
    }
  }
  int best = value;
  int best_votes = 0;
  for (const auto& [candidate, count] : votes) {
    if (count > best_votes) {
      best = candidate;
      best_votes = count;
    }
  }
  return best;
}

bool MergeRound(Grid<int8_t>& values, int min_cells, const MayBecome& may_become) {
  Grid<uint8_t> seen;
  bool changed = false;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // CollectPatch marks the whole patch in seen, so its other cells are skipped here.
      if (seen.at(x, y)) continue;
      const std::vector<Point> patch = CollectPatch(values, {x, y}, seen);
      if (static_cast<int>(patch.size()) >= min_cells) continue;
      const int chosen = ChooseNewValue(values, patch, may_become);
      // A patch with no neighbour value it may become stays as it is and does not count as a
      // change.
      if (chosen == values.at(x, y)) continue;
      for (Point p : patch) values.at(p) = static_cast<int8_t>(chosen);
      changed = true;
    }
  }
  return changed;
}

}  // namespace

void MergeSmallPatches(Grid<int8_t>& values, int min_cells, const MayBecome& may_become) {
  for (int round = 0; round < kMaxRounds; ++round) {
    // A round with no change means the next would change nothing either, so the loop stops early.
    if (!MergeRound(values, min_cells, may_become)) return;
  }
}

}  // namespace worldgen
