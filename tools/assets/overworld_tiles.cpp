/*
 * Assembles the overworld sheet from the ground, site and mosaic painters, putting each painting
 * in the frame the sheet layout names for it. It also lays out two small review patches of world
 * from text maps. Each map row is a string of characters that are looked up in a legend of heights
 * or site codes. The resulting patch is passed to ComposeOverworld together with the painted
 * sheet.
 */
#include "overworld_tiles.h"

#include "ground_art.h"
#include "site_art.h"
#include "tile_mosaic.h"

Sheet PaintOverworldSheet() {
  Sheet s(sheet::kTilesLayout);
  s.Put(sheet::kDeepWater, PaintDeepWater());
  s.Put(sheet::kShallowWater, PaintShallowWater());
  s.Put(sheet::kLand, PaintLand());
  s.Put(sheet::kHighGround, PaintHighGround());
  s.Put(sheet::PathFrame(sheet::kSitePlaza), PaintPaving());
  s.Put(sheet::PathFrame(sheet::kSitePath), PaintRoad());
  // Every edge frame from kEdgeFirst to kEdgeLast inclusive is painted from the sides that its
  // frame number stands for.
  for (int frame = sheet::kEdgeFirst; frame <= sheet::kEdgeLast; ++frame)
    s.Put(frame, PaintEdge(sheet::EdgeSides(frame)));

  // Open and visited castles use the same painter with the flag false or true, and each run of
  // frames starts at its own first frame.
  for (int i = 0; i < sheet::kCastleOpenFrames; ++i)
    s.Put(sheet::kCastleOpenFirst + i, PaintCastle(i, false));
  for (int i = 0; i < sheet::kCastleVisitedFrames; ++i)
    s.Put(sheet::kCastleVisitedFirst + i, PaintCastle(i, true));
  for (int i = 0; i < sheet::kWindmillFrames; ++i) s.Put(sheet::kWindmillFirst + i, PaintWindmill(i));

  // The order of this array must follow the site numbers: site kSiteFirstLarge + i gets large[i],
  // and the same holds for decor below.
  const Image large[] = {PaintOak(),          PaintPine(),         PaintBush(),   PaintBoulder(),
                         PaintCottage(),      PaintRuinedTower(),  PaintStandingStone(), PaintTent()};
  for (int site = sheet::kSiteFirstLarge; site <= sheet::kSiteLastLarge; ++site)
    s.Put(sheet::SiteFrame(site, 0, 0), large[site - sheet::kSiteFirstLarge]);
  const Image decor[] = {PaintFlowers(), PaintMushrooms(), PaintPebbles(), PaintReeds()};
  for (int site = sheet::kSiteFirstDecor; site <= sheet::kSiteLastDecor; ++site)
    s.Put(sheet::SiteFrame(site, 0, 0), decor[site - sheet::kSiteFirstDecor]);
  return s;
}

namespace {

// Deep and shallow water, four levels of land and two of hills.
constexpr std::string_view kHeights = "~=-8 -=-3 a=1 b=7 c=13 e=19 H=25 J=30";
// Every character used in kRoadSites ('.', 'C', '=', '#', 'T', 'P' and 'B') has an entry here.
constexpr std::string_view kSites = ".=0 C=1 ==2 #=3 T=4 P=5 B=6";

// An island rising from the sea in terraces to a hill, with a stretch where
// land and a hill fall straight into deep water or the shallows.
constexpr std::string_view kMeetingHeights[] = {
    "~~~~~~~~~~~~~~~~", "~~~~~-------~~~~", "~~~---aaaaa---~~", "~~--aaaaaaaaa-~~", "~--aaabbbbbaaa-~",
    "~-aaabbbbbbbba-~", "~-aabbccccbbba-~", "~-abbcceeecbba-~", "~-abcceHHHecba-~", "~-abceHHJJHeba-~",
    "~--abeHHJJHea--~", "~~-aaeHHHHea-~~~", "~~~aaaHHH--~~~~~", "~~~~~~~~~~~~~~~~",
};

// Ten rows of 14 characters, which match kRoadSites cell for cell.
constexpr std::string_view kRoadHeights[] = {
    "aaaaaaaaaaaaaa", "aaaaaaaaaaaaaa", "aaaaaaaabbbbbb", "aaaaaaaabbbbbb",
    "aaaaaaaabbbbbb", "aaaaaaaabbbbbb", "aaaaaaaaaaaaaa", "aaaaaaaaaaaaaa",
    "aaaaaaaaaaa---", "aaaaaaaaaa--~~",
};
constexpr std::string_view kRoadSites[] = {
    "..T.......P...", ".C.....C......", ".#.....#...C..", ".#######...#..",
    ".#..#..#####..", ".#..#......#T.", ".####..C....#.", "..B.#..#######",
    "....######....", "..T=.....B....",
};

}  // namespace

void WriteOverworldReviews(const OutputDirs& out, const Sheet& tiles) {
  WriteContact(out, "511_tiles_ground.png",
               ComposeOverworld(tiles, WorldPatch::FromRows(kMeetingHeights, kHeights, {}, kSites)));
  WriteContact(out, "511_tiles_roads.png",
               ComposeOverworld(tiles, WorldPatch::FromRows(kRoadHeights, kHeights, kRoadSites, kSites)));
}
