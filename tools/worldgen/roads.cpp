#include "roads.h"

#include <cmath>
#include <optional>

#include "castles.h"
#include "distance.h"
#include "links.h"
#include "noise.h"
#include "route.h"

namespace worldgen {
namespace {

// Castles further apart than this are not linked directly.
constexpr int kMaxLink = 46;
// A road may be this much longer than the straight line, plus a few cells;
// beyond that it goes round a lake or a hill and reads as a detour.
constexpr float kMaxDetour = 1.6f;
constexpr float kDetourSlack = 6;
// Castles added on a road may stand closer than the first ones.
constexpr int kRoadsideGap = 8;
// A castle off a road whose gate the road does not pass is joined to it by a
// lane this long.
constexpr int kLaneLength = 2;
// How far around a new castle the nearest-castle distances are refreshed.
constexpr int kRefreshRadius = static_cast<int>(kCastleReach) * 2;

bool RouteIsFair(const std::vector<Point>& route, Point a, Point b) {
  const float straight = std::sqrt(static_cast<float>(SquaredDistance(a, b)));
  return !route.empty() && route.size() <= kMaxDetour * straight + kDetourSlack;
}

void RouteLinks(World& world, const std::vector<Point>& castles, uint32_t seed) {
  const Noise wander(seed);
  for (const Link& link : NeighbourLinks(castles, kMaxLink)) {
    const Point a = GateOf(castles[link.from]);
    const Point b = GateOf(castles[link.to]);
    const std::vector<Point> route = FindRoute(world, wander, a, b);
    if (!RouteIsFair(route, a, b)) continue;
    for (Point p : route) world.site.at(p) = kPath;
    world.site.at(a) = world.site.at(b) = kPath;
  }
}

std::vector<Point> KeepReachedCastles(World& world, const std::vector<Point>& castles) {
  std::vector<Point> kept;
  for (Point c : castles) {
    if (world.site.at(GateOf(c)) == kPath) {
      kept.push_back(c);
    } else {
      world.site.at(c) = kEmpty;
    }
  }
  return kept;
}

Grid<float> CastleDistances(const World& world) {
  Grid<uint8_t> marked;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) marked.at(x, y) = world.site.at(x, y) == kCastle;
  return DistanceTo(marked);
}

std::vector<Point> RoadCells(const World& world) {
  std::vector<Point> cells;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (world.site.at(x, y) == kPath) cells.push_back({x, y});
  return cells;
}

void RefreshAround(Grid<float>& distance, Point castle) {
  for (int y = castle.y - kRefreshRadius; y <= castle.y + kRefreshRadius; ++y) {
    for (int x = castle.x - kRefreshRadius; x <= castle.x + kRefreshRadius; ++x) {
      if (!Inside(x, y)) continue;
      const float d = std::sqrt(static_cast<float>(SquaredDistance({x, y}, castle)));
      if (d < distance.at(x, y)) distance.at(x, y) = d;
    }
  }
}

// The road cell farthest from any castle, among those not given up; -1 when
// every road cell is within reach.
int FarthestRoadCell(const std::vector<Point>& road, const Grid<float>& distance,
                     const std::vector<bool>& given_up) {
  int farthest = -1;
  float worst = kCastleReach;
  for (int i = 0; i < static_cast<int>(road.size()); ++i) {
    if (given_up[i] || distance.at(road[i]) <= worst) continue;
    worst = distance.at(road[i]);
    farthest = i;
  }
  return farthest;
}

// Where a castle may stand off road cell p, its gate on the road or joined
// to it by a short lane along the row: straight above p, or a lane's length
// to either side. The lane's cells come first, from p out to the gate.
struct Roadside {
  Point castle;
  std::vector<Point> lane;
};

bool LaneFree(const World& world, const std::vector<Point>& lane) {
  for (Point p : lane)
    if (world.site.get(p.x, p.y, kPath) != kEmpty || !IsLowland(world.height.at(p)) || BesideCastleWall(world, p))
      return false;
  return true;
}

std::optional<Roadside> RoadsidePlace(World& world, Point p) {
  for (int dx : {0, -kLaneLength, kLaneLength}) {
    Roadside r{{p.x + dx, p.y - 1}, {}};
    for (int step = 1; step <= std::abs(dx); ++step) r.lane.push_back({p.x + (dx < 0 ? -step : step), p.y});
    if (!Inside(r.castle.x, r.castle.y) || !LaneFree(world, r.lane)) continue;
    // The lane is laid first, so the castle sees its gate on a path.
    for (Point q : r.lane) world.site.at(q) = kPath;
    if (CastleFits(world, r.castle, kRoadsideGap)) return r;
    for (Point q : r.lane) world.site.at(q) = kEmpty;
  }
  return std::nullopt;
}

// A long road between two castles gets a castle of its own beside its
// loneliest cell, facing it.
void CastlesOnLongRoads(World& world, std::vector<Point>& castles) {
  const std::vector<Point> road = RoadCells(world);
  Grid<float> distance = CastleDistances(world);
  std::vector<bool> given_up(road.size(), false);
  for (int i = FarthestRoadCell(road, distance, given_up); i >= 0;
       i = FarthestRoadCell(road, distance, given_up)) {
    const std::optional<Roadside> place = RoadsidePlace(world, road[i]);
    if (!place) {
      given_up[i] = true;
      continue;
    }
    world.site.at(place->castle) = kCastle;
    castles.push_back(place->castle);
    RefreshAround(distance, place->castle);
  }
}

}  // namespace

void LayRoads(World& world, std::vector<Point>& castles, uint32_t seed) {
  RouteLinks(world, castles, seed);
  castles = KeepReachedCastles(world, castles);
  CastlesOnLongRoads(world, castles);
}

}  // namespace worldgen
