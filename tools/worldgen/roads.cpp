#include "roads.h"

#include <cmath>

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
// How far around a new castle the nearest-castle distances are refreshed.
constexpr int kRefreshRadius = static_cast<int>(kCastleReach) * 2;

bool RouteIsFair(const std::vector<Point>& route, Point a, Point b) {
  const float straight = std::sqrt(static_cast<float>(SquaredDistance(a, b)));
  return !route.empty() && route.size() <= kMaxDetour * straight + kDetourSlack;
}

bool BesideRoad(const World& world, Point p) {
  for (Point d : kSides)
    if (world.site.get(p.x + d.x, p.y + d.y, kEmpty) == kPath) return true;
  return false;
}

void RouteLinks(World& world, const std::vector<Point>& castles, uint32_t seed) {
  const Noise wander(seed);
  for (const Link& link : NeighbourLinks(castles, kMaxLink)) {
    const Point a = castles[link.from];
    const Point b = castles[link.to];
    const std::vector<Point> route = FindRoute(world, wander, a, b);
    if (!RouteIsFair(route, a, b)) continue;
    for (Point p : route) world.site.at(p) = kPath;
  }
}

std::vector<Point> KeepReachedCastles(World& world, const std::vector<Point>& castles) {
  std::vector<Point> kept;
  for (Point c : castles) {
    if (BesideRoad(world, c)) {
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

// A long road between two castles gets a castle of its own on its loneliest cell.
void CastlesOnLongRoads(World& world, std::vector<Point>& castles) {
  const std::vector<Point> road = RoadCells(world);
  Grid<float> distance = CastleDistances(world);
  std::vector<bool> given_up(road.size(), false);
  for (int i = FarthestRoadCell(road, distance, given_up); i >= 0;
       i = FarthestRoadCell(road, distance, given_up)) {
    const Point p = road[i];
    if (!CastleFits(world, p, kRoadsideGap)) {
      given_up[i] = true;
      continue;
    }
    world.site.at(p) = kCastle;
    castles.push_back(p);
    RefreshAround(distance, p);
  }
}

}  // namespace

void LayRoads(World& world, std::vector<Point>& castles, uint32_t seed) {
  RouteLinks(world, castles, seed);
  castles = KeepReachedCastles(world, castles);
  CastlesOnLongRoads(world, castles);
}

}  // namespace worldgen
