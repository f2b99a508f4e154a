// Points sorted into square buckets, so that the points within one bucket
// size of a cell are found among the nine buckets around it.
#pragma once

#include <vector>

#include "world.h"

namespace worldgen {

class Buckets {
 public:
  Buckets(const std::vector<Point>& points, int size);

  // Indices of every point in the nine buckets around p: all points within
  // `size` of p, and some beyond.
  std::vector<int> Near(Point p) const;

 private:
  size_t Key(int bx, int by) const { return static_cast<size_t>(by) * across_ + bx; }

  int size_;
  int across_;
  std::vector<std::vector<int>> buckets_;
};

}  // namespace worldgen
