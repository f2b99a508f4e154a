#include "route.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>

#include "castles.h"

namespace worldgen {
namespace {

// How far around the two castles a road may wander.
constexpr int kSearchMargin = 20;
// Roads keep off the two outermost cells of the world.
constexpr int kRoadMargin = 2;

// Step costs.
constexpr float kStep = 1.0f;
constexpr float kOnRoad = 0.35f;  // joining an existing road is cheap
constexpr float kWander = 2.0f;   // noise-driven detours
constexpr float kWanderScale = 1.0f / 20;
constexpr float kStray = 0.25f;      // per cell away from the straight line
constexpr float kClimb = 3.0f;       // crossing a terrace edge
constexpr float kBesideRoad = 2.5f;  // per road cell alongside, so roads do not run in pairs
constexpr float kNearCastle = 4.0f;  // grazing a castle that is not the goal
constexpr float kShore = 1.5f;       // walking the water's edge
// Changing direction: a road drawn cell by cell that turns at every step
// reads as a staircase, one that runs on before it turns as a road.
constexpr float kTurn = 2.0f;
// The estimate to the goal is scaled below a plain step so that cheap old
// roads are still found.
constexpr float kEstimateWeight = 0.8f;

constexpr float kBlocked = std::numeric_limits<float>::infinity();

// The search area and its per-cell bookkeeping.
class Area {
 public:
  Area(Point from, Point to)
      : left_(std::max(kRoadMargin, std::min(from.x, to.x) - kSearchMargin)),
        top_(std::max(kRoadMargin, std::min(from.y, to.y) - kSearchMargin)),
        right_(std::min(kSize - 1 - kRoadMargin, std::max(from.x, to.x) + kSearchMargin)),
        bottom_(std::min(kSize - 1 - kRoadMargin, std::max(from.y, to.y) + kSearchMargin)),
        width_(right_ - left_ + 1),
        cost_(static_cast<size_t>(width_) * (bottom_ - top_ + 1), kBlocked),
        parent_(cost_.size(), -1) {}

  bool Contains(Point p) const {
    return p.x >= left_ && p.x <= right_ && p.y >= top_ && p.y <= bottom_;
  }
  int Key(Point p) const { return (p.y - top_) * width_ + (p.x - left_); }
  Point At(int key) const { return {left_ + key % width_, top_ + key / width_}; }
  float& Cost(int key) { return cost_[key]; }
  int& Parent(int key) { return parent_[key]; }

 private:
  int left_, top_, right_, bottom_, width_;
  std::vector<float> cost_;
  std::vector<int> parent_;
};

struct Ends {
  Point start;
  Point goal;
};

// Next to a castle other than the two the road joins.
bool GrazesCastle(const World& world, Point p, const Ends& ends) {
  if (ChebyshevDistance(p, ends.start) <= 1 || ChebyshevDistance(p, ends.goal) <= 1) return false;
  for (Point d : kAround)
    if (world.site.get(p.x + d.x, p.y + d.y, kEmpty) == kCastle) return true;
  return false;
}

bool TouchesWater(const World& world, Point p) {
  for (Point d : kAround)
    if (IsWater(world.height.get(p.x + d.x, p.y + d.y, 0))) return true;
  return false;
}

// Road cells beside `p`, not counting the cell the road comes from.
int RoadsAlongside(const World& world, Point p, Point came_from) {
  int count = 0;
  for (Point d : kSides) {
    const Point n{p.x + d.x, p.y + d.y};
    if ((n.x != came_from.x || n.y != came_from.y) && world.site.get(n.x, n.y, kEmpty) == kPath)
      ++count;
  }
  return count;
}

// Distance from p to the straight line between the two castles.
float OffLine(Point p, const Ends& ends) {
  const float dx = static_cast<float>(ends.goal.x - ends.start.x);
  const float dy = static_cast<float>(ends.goal.y - ends.start.y);
  const float length = std::sqrt(dx * dx + dy * dy);
  return std::fabs(dx * (p.y - ends.start.y) - dy * (p.x - ends.start.x)) / length;
}

float StepCost(const World& world, const Noise& wander, const Ends& ends, Point from, Point p) {
  const int site = world.site.at(p);
  if (!IsLowland(world.height.at(p)) || (site != kEmpty && site != kPath)) return kBlocked;
  if (BesideCastleWall(world, p)) return kBlocked;
  if (site == kPath) return kOnRoad;
  float cost = kStep + kWander * (0.5f + 0.5f * wander.At(p.x * kWanderScale, p.y * kWanderScale));
  cost += kStray * OffLine(p, ends);
  if (world.height.at(p) != world.height.at(from)) cost += kClimb;
  cost += kBesideRoad * RoadsAlongside(world, p, from);
  if (TouchesWater(world, p)) cost += kShore;
  if (GrazesCastle(world, p, ends)) cost += kNearCastle;
  return cost;
}

// Does going on from the cell at `key` to `next` turn from the way it was
// entered? The start is entered from nowhere.
bool Turns(Area& area, int key, Point next) {
  const int parent = area.Parent(key);
  if (parent < 0) return false;
  const Point from = area.At(parent), p = area.At(key);
  return next.x - p.x != p.x - from.x || next.y - p.y != p.y - from.y;
}

float Estimate(Point p, Point goal) {
  return kEstimateWeight * static_cast<float>(std::abs(p.x - goal.x) + std::abs(p.y - goal.y));
}

std::vector<Point> TraceBack(Area& area, int goal_key, int start_key) {
  std::vector<Point> route;
  for (int key = area.Parent(goal_key); key != start_key; key = area.Parent(key))
    route.push_back(area.At(key));
  std::reverse(route.begin(), route.end());
  return route;
}

}  // namespace

std::vector<Point> FindRoute(const World& world, const Noise& wander, Point from, Point to) {
  Area area(from, to);
  using Entry = std::pair<float, int>;  // estimated total, cell key; ties go to the lower key
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
  const int start = area.Key(from);
  const int goal = area.Key(to);
  const Ends ends{from, to};
  area.Cost(start) = 0;
  open.push({Estimate(from, to), start});
  while (!open.empty()) {
    const auto [estimate, key] = open.top();
    open.pop();
    const Point p = area.At(key);
    if (key == goal) return TraceBack(area, goal, start);
    if (estimate > area.Cost(key) + Estimate(p, to)) continue;  // a stale entry
    for (Point d : kSides) {
      const Point n{p.x + d.x, p.y + d.y};
      if (!area.Contains(n)) continue;
      const int next = area.Key(n);
      const float step = next == goal ? kStep : StepCost(world, wander, ends, p, n);
      const float cost = area.Cost(key) + step + (Turns(area, key, n) ? kTurn : 0.0f);
      if (cost >= area.Cost(next)) continue;
      area.Cost(next) = cost;
      area.Parent(next) = key;
      open.push({cost + Estimate(n, to), next});
    }
  }
  return {};
}

}  // namespace worldgen
