/*
 * Builds the relative neighbourhood graph among castles. A Buckets of side max_length narrows each
 * castle's candidates, and each pair is tested once, with a < b. Links are stable-sorted by
 * squared length, so equal lengths keep their discovery order.
 */
#include "links.h"

#include <algorithm>

#include "buckets.h"

namespace worldgen {
namespace {

bool SomeCastleBetween(const std::vector<Point>& castles, const std::vector<int>& near, int a,
                       int b) {
  // Squared integer distances keep every comparison exact without square roots.
  const int span = SquaredDistance(castles[a], castles[b]);
  for (int c : near) {
    if (c == a || c == b) continue;
    if (SquaredDistance(castles[a], castles[c]) < span &&
        SquaredDistance(castles[b], castles[c]) < span) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<Link> NeighbourLinks(const std::vector<Point>& castles, int max_length) {
  const Buckets buckets(castles, max_length);
  std::vector<Link> links;
  for (int a = 0; a < static_cast<int>(castles.size()); ++a) {
    // A blocking castle is sought only among a's neighbours. That is enough, since any castle
    // nearer to a than b is within max_length of a.
    const std::vector<int> near = buckets.Near(castles[a]);
    for (int b : near) {
      if (b <= a || SquaredDistance(castles[a], castles[b]) > max_length * max_length) continue;
      if (!SomeCastleBetween(castles, near, a, b)) links.push_back({a, b});
    }
  }
  std::stable_sort(links.begin(), links.end(), [&castles](const Link& l, const Link& r) {
    return SquaredDistance(castles[l.from], castles[l.to]) <
           SquaredDistance(castles[r.from], castles[r.to]);
  });
  return links;
}

}  // namespace worldgen
