// Which castles a road should join: each castle to its natural neighbours,
// the way villages link up, without long roads that cut past nearer castles.
#pragma once

#include <vector>

#include "world.h"

namespace worldgen {

struct Link {
  int from;  // castle indices
  int to;
};

// The links of the relative neighbourhood graph among castles at most
// `max_length` apart, shortest first: two castles are linked when no third
// castle is nearer to both of them than they are to each other.
std::vector<Link> NeighbourLinks(const std::vector<Point>& castles, int max_length);

}  // namespace worldgen
