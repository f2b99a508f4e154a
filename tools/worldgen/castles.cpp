#include "castles.h"

namespace worldgen {
namespace {

// One try per square of this size, so castles lie about this far apart.
constexpr int kSpacing = 22;
constexpr int kTriesPerSquare = 12;
// Castles closer than this to one another crowd the view; the hero should
// always know which one he walks into.
constexpr int kMinCastleGap = 12;
// Castles keep off the outermost rows and columns, which cannot be entered.
constexpr int kCastleMargin = 4;

bool Crowded(const World& world, Point p, int gap) {
  for (int y = p.y - gap; y <= p.y + gap; ++y)
    for (int x = p.x - gap; x <= p.x + gap; ++x)
      if (world.site.get(x, y, kEmpty) == kCastle) return true;
  return false;
}

}  // namespace

bool BesideCastleWall(const World& world, Point p) {
  for (Point d : kSides) {
    const Point n{p.x + d.x, p.y + d.y};
    if (world.site.get(n.x, n.y, kEmpty) != kCastle) continue;
    const Point gate = GateOf(n);
    if (gate.x != p.x || gate.y != p.y) return true;
  }
  return false;
}

bool CastleFits(const World& world, Point p, int min_gap) {
  if (p.x < kCastleMargin || p.y < kCastleMargin || p.x >= kSize - kCastleMargin ||
      p.y >= kSize - kCastleMargin) {
    return false;
  }
  if (world.site.at(p) != kEmpty || !IsLowland(world.height.at(p))) return false;
  const Point gate = GateOf(p);
  for (Point d : kAround) {
    const Point n{p.x + d.x, p.y + d.y};
    const int site = world.site.at(n);
    if (!IsLowland(world.height.at(n)) || (site != kEmpty && site != kPath)) return false;
    const bool side = d.x == 0 || d.y == 0;
    if (side && site == kPath && (n.x != gate.x || n.y != gate.y)) return false;
  }
  return !Crowded(world, p, min_gap);
}

std::vector<Point> PlaceCastles(World& world, Rng& rng) {
  std::vector<Point> castles;
  for (int sy = 0; sy < kSize; sy += kSpacing) {
    for (int sx = 0; sx < kSize; sx += kSpacing) {
      for (int attempt = 0; attempt < kTriesPerSquare; ++attempt) {
        const Point p{sx + rng.Below(kSpacing), sy + rng.Below(kSpacing)};
        if (!Inside(p.x, p.y) || !CastleFits(world, p, kMinCastleGap)) continue;
        world.site.at(p) = kCastle;
        castles.push_back(p);
        break;
      }
    }
  }
  return castles;
}

}  // namespace worldgen
