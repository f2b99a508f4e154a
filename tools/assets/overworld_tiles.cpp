#include "overworld_tiles.h"

#include "ground_art.h"
#include "site_art.h"

namespace {

void PutGround(Sheet& s) {
  s.Put(sheet::kDeepWater, PaintDeepWater(0));
  s.Put(sheet::kShallowWater, PaintShallowWater(0));
  s.Put(sheet::kLand, PaintLand(0));
  s.Put(sheet::kHighGround, PaintHighGround(0));
  for (int i = 0; i < sheet::kLandAlternates; ++i) s.Put(sheet::kLandAlternateFirst + i, PaintLand(1 + i));
  s.Put(sheet::kDeepWaterAlternate, PaintDeepWater(1));
  s.Put(sheet::kShallowWaterAlternate, PaintShallowWater(1));
  s.Put(sheet::kHighGroundAlternate, PaintHighGround(1));
}

// Roads are painted joining the side above first, as the game turns them.
void PutRoads(Sheet& s) {
  s.Put(sheet::PathFrame(sheet::kSitePlaza), PaintCobbledPlaza());
  s.Put(sheet::PathFrame(sheet::kSitePath), PaintRoad(0));
  s.Put(sheet::kRoadEnd, PaintRoad(1));
  s.Put(sheet::kRoadStraight, PaintRoad(5));
  s.Put(sheet::kRoadCorner, PaintRoad(3));
  s.Put(sheet::kRoadTee, PaintRoad(7));
  s.Put(sheet::kRoadCross, PaintRoad(15));
}

void PutEdges(Sheet& s) {
  for (int side = 0; side < sheet::kSides; ++side) s.Put(sheet::BankFrame(side), PaintBank(side));
  s.Put(sheet::kBankShadow, PaintBankShadow());
  s.Put(sheet::kShore, PaintShore());
  s.Put(sheet::kShallowsEdge, PaintShallowsEdge());
}

}  // namespace

Sheet PaintOverworldSheet() {
  Sheet s(sheet::kTilesLayout);
  PutGround(s);
  PutRoads(s);
  PutEdges(s);
  for (int i = 0; i < sheet::kCastleOpenFrames; ++i)
    s.Put(sheet::kCastleOpenFirst + i, PaintCastle(i, false));
  for (int i = 0; i < sheet::kCastleVisitedFrames; ++i)
    s.Put(sheet::kCastleVisitedFirst + i, PaintCastle(i, true));
  for (int i = 0; i < sheet::kWindmillFrames; ++i) s.Put(sheet::kWindmillFirst + i, PaintWindmill(i));

  const Image large[] = {PaintOak(),          PaintPine(),         PaintBush(),   PaintBoulder(),
                         PaintCottage(),      PaintRuinedTower(),  PaintStandingStone(), PaintTent()};
  for (int site = sheet::kSiteFirstLarge; site <= sheet::kSiteLastLarge; ++site)
    s.Put(sheet::SiteFrame(site, 0, 0), large[site - sheet::kSiteFirstLarge]);
  const Image decor[] = {PaintFlowers(), PaintMushrooms(), PaintPebbles(), PaintReeds()};
  for (int site = sheet::kSiteFirstDecor; site <= sheet::kSiteLastDecor; ++site)
    s.Put(sheet::SiteFrame(site, 0, 0), decor[site - sheet::kSiteFirstDecor]);
  return s;
}
