/*
 * Sorts point indices into square buckets of side `size` once, in the constructor; Near then reads
 * the three-by-three block of buckets around a cell.
 */
#include "buckets.h"

namespace worldgen {

// across_ keeps one spare bucket per row, so a coordinate up to kSize - 1 divided by size still
// maps to a valid bucket.
Buckets::Buckets(const std::vector<Point>& points, int size)
    : size_(size), across_(kSize / size + 1), buckets_(static_cast<size_t>(across_) * across_) {
  for (int i = 0; i < static_cast<int>(points.size()); ++i)
    buckets_[Key(points[i].x / size_, points[i].y / size_)].push_back(i);
}

std::vector<int> Buckets::Near(Point p) const {
  std::vector<int> found;
  for (int by = p.y / size_ - 1; by <= p.y / size_ + 1; ++by) {
    for (int bx = p.x / size_ - 1; bx <= p.x / size_ + 1; ++bx) {
      // Buckets past the grid's edge are skipped rather than wrapped.
      if (bx < 0 || by < 0 || bx >= across_ || by >= across_) continue;
      const std::vector<int>& bucket = buckets_[Key(bx, by)];
      found.insert(found.end(), bucket.begin(), bucket.end());
    }
  }
  return found;
}

}  // namespace worldgen
