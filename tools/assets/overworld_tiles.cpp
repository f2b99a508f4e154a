#include "overworld_tiles.h"

#include "ground_art.h"
#include "site_art.h"

namespace {

constexpr int kEdgeMasks = 15;

}  // namespace

Sheet PaintOverworldSheet() {
  Sheet s(sheet::kTilesLayout);
  s.Put(sheet::kDeepWater, PaintDeepWater());
  s.Put(sheet::kShallowWater, PaintShallowWater());
  s.Put(sheet::kLand, PaintLand());
  s.Put(sheet::kHighGround, PaintHighGround());
  s.Put(sheet::PathFrame(sheet::kSitePlaza), PaintCobbledPlaza());
  s.Put(sheet::PathFrame(sheet::kSitePath), PaintDirtPath());
  for (int mask = 1; mask <= kEdgeMasks; ++mask) s.Put(sheet::EdgeFrame(mask), PaintHeightEdge(mask));
  // Mask 15 shares the last frame with mask 14, so that frame keeps mask 14's three sides.
  s.Put(sheet::kEdgeAllSides, PaintHeightEdge(14));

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
