#include "objects.h"

#include <algorithm>
#include <vector>

#include "noise.h"

namespace worldgen {
namespace {

// Woods grow where a noise is high; the higher, the denser.
constexpr float kWoodScale = 1.0f / 55;
constexpr float kWoodEdge = 0.15f;
constexpr float kWoodCore = 0.5f;
constexpr float kWoodDensity = 0.75f;
constexpr int kPineLine = 14;  // pines above this height, leafy trees below
constexpr double kBushInWoods = 0.12;
constexpr double kLoneTree = 0.012;
constexpr double kLoneBush = 0.012;

// Rocks on the hills, thicker where a second noise says so.
constexpr float kRockScale = 1.0f / 40;
constexpr double kRockDensity = 0.22;
constexpr double kRockSparse = 0.04;

// Villages: a huddle of houses and a windmill a few cells off some castles.
constexpr double kVillageChance = 0.3;
constexpr int kVillageNear = 4;
constexpr int kVillageFar = 7;
constexpr int kVillageSpread = 2;
constexpr size_t kVillageBuildings = 6;
constexpr size_t kSmallestVillage = 3;
constexpr int kVillageTries = 30;

// Rare landmarks.
constexpr double kTowerChance = 0.0004;
constexpr double kStoneRingChance = 0.00012;
constexpr int kStoneRingRadius = 2;

// Cells within the clearance of a road or a castle, or on water.
Grid<uint8_t> OffLimits(const World& world) {
  Grid<uint8_t> off;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const int site = world.site.at(x, y);
      if (IsWater(world.height.at(x, y))) off.at(x, y) = 1;
      if (site != kPath && site != kCastle) continue;
      for (int dy = -kObjectClearance; dy <= kObjectClearance; ++dy)
        for (int dx = -kObjectClearance; dx <= kObjectClearance; ++dx)
          if (Inside(x + dx, y + dy)) off.at(x + dx, y + dy) = 1;
    }
  }
  return off;
}

class Placer {
 public:
  Placer(World& world, Rng& rng) : world_(world), rng_(rng), off_(OffLimits(world)) {}

  // Objects keep off the outer ring too: it is never drawn.
  bool Free(Point p) const {
    return p.x > 0 && p.y > 0 && p.x < kSize - 1 && p.y < kSize - 1 && !off_.at(p) &&
           world_.site.at(p) == kEmpty;
  }
  void Put(Point p, Site site) {
    if (Free(p)) world_.site.at(p) = site;
  }

  void Villages(const std::vector<Point>& castles) {
    for (Point castle : castles)
      if (rng_.Chance(kVillageChance)) Village(castle);
  }

  void Scatter(uint32_t seed) {
    const Noise woods(seed);
    const Noise rocks(seed + 1);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const Point p{x, y};
        if (!Free(p)) continue;
        const int height = world_.height.at(p);
        if (height >= kHighGround) {
          Rock(p, rocks.Fbm(x * kRockScale, y * kRockScale, 2));
        } else {
          Lowland(p, height, woods.Fbm(x * kWoodScale, y * kWoodScale, 4));
        }
      }
    }
  }

 private:
  // A windmill and houses on free lowland around a spot a few cells off the
  // castle; too few free cells make no village at all.
  void Village(Point castle) {
    const Point centre{castle.x + rng_.Between(-kVillageFar, kVillageFar),
                       castle.y + rng_.Between(-kVillageFar, kVillageFar)};
    if (ChebyshevDistance(centre, castle) < kVillageNear) return;
    std::vector<Point> plots;
    for (int attempt = 0; attempt < kVillageTries && plots.size() < kVillageBuildings; ++attempt) {
      const Point p{centre.x + rng_.Between(-kVillageSpread, kVillageSpread),
                    centre.y + rng_.Between(-kVillageSpread, kVillageSpread)};
      if (Free(p) && IsLowland(world_.height.at(p)) && !Taken(plots, p)) plots.push_back(p);
    }
    if (plots.size() < kSmallestVillage) return;
    world_.site.at(plots.front()) = kWindmill;
    for (size_t i = 1; i < plots.size(); ++i) world_.site.at(plots[i]) = kHouse;
  }

  static bool Taken(const std::vector<Point>& plots, Point p) {
    for (Point q : plots)
      if (q.x == p.x && q.y == p.y) return true;
    return false;
  }

  void Rock(Point p, float thickness) {
    const double chance = thickness > 0 ? kRockDensity : kRockSparse;
    if (rng_.Chance(chance)) Put(p, kBoulder);
  }

  static Site TreeFor(int height) { return height > kPineLine ? kPine : kTree; }

  void Lowland(Point p, int height, float wood) {
    if (wood > kWoodEdge) {
      const float density =
          kWoodDensity * std::min(1.0f, (wood - kWoodEdge) / (kWoodCore - kWoodEdge));
      if (rng_.Chance(density))
        Put(p, TreeFor(height));
      else if (rng_.Chance(kBushInWoods))
        Put(p, kBush);
      return;
    }
    if (rng_.Chance(kLoneTree))
      Put(p, TreeFor(height));
    else if (rng_.Chance(kLoneBush))
      Put(p, kBush);
    else if (rng_.Chance(kTowerChance))
      Put(p, kTower);
    else if (rng_.Chance(kStoneRingChance))
      StoneRing(p);
  }

  // Stones every other cell round a ring, only where the whole ring is free.
  void StoneRing(Point centre) {
    std::vector<Point> stones;
    for (int dy = -kStoneRingRadius; dy <= kStoneRingRadius; ++dy)
      for (int dx = -kStoneRingRadius; dx <= kStoneRingRadius; ++dx)
        if (ChebyshevDistance({0, 0}, {dx, dy}) == kStoneRingRadius && (dx + dy) % 2 == 0)
          stones.push_back({centre.x + dx, centre.y + dy});
    for (Point p : stones)
      if (!Free(p) || !IsLowland(world_.height.at(p))) return;
    for (Point p : stones) world_.site.at(p) = kStandingStone;
  }

  World& world_;
  Rng& rng_;
  const Grid<uint8_t> off_;
};

}  // namespace

void PlaceObjects(World& world, const std::vector<Point>& castles, Rng& rng, uint32_t seed) {
  Placer placer(world, rng);
  placer.Villages(castles);
  placer.Scatter(seed);
}

}  // namespace worldgen
