/*
 * Builds the enemy sheet from sprite art written as rows of legend characters. Each kind gets two
 * animation frames: either two whole pictures, or one shared body stacked over two alternative
 * lower parts. Front-facing kinds are written as left halves that SymmetricArt mirrors into full
 * rows. Art turns the rows into an image, and Framed centres it in a square frame with its lowest
 * row on a chosen foot row and outlines it. PaintEnemySheet stores kind k's frames at
 * EnemyFrame(k, 0) and EnemyFrame(k, 1), kinds counted from 1.
 */
#include "enemy_art.h"

#include <string>
#include <vector>

#include "art_legend.h"

namespace {

// Frames are square, as wide as the enemy layout's frame; Framed makes every image this size.
constexpr int kFrame = sheet::kNmeLayout.frameWidth;

// Rows written as a left half ending on the centre column; the right half is
// its mirror image, so front-facing creatures are exactly symmetric.
Image SymmetricArt(std::span<const std::string_view> halves) {
  // Owns the mirrored rows; the string views handed to Art point into it.
  std::vector<std::string> full;
  for (std::string_view half : halves) {
    std::string row(half);
    // Walks back from the second-to-last character, so the centre column appears once: a half of
    // width n gives a row of width 2n - 1, as ".ll" becomes ".lll.".
    for (int i = static_cast<int>(half.size()) - 2; i >= 0; --i) row += half[i];
    full.push_back(row);
  }
  // The views stay valid through Art because full outlives the call.
  std::vector<std::string_view> views(full.begin(), full.end());
  return Art(views);
}

// The rows of a body followed by one of its two lower parts (legs, hems, wings).
std::vector<std::string_view> Stacked(std::span<const std::string_view> body, std::span<const std::string_view> lower) {
  // Body rows come first, so the lower part lands beneath it; the views still point into the
  // constant arrays.
  std::vector<std::string_view> rows(body.begin(), body.end());
  rows.insert(rows.end(), lower.begin(), lower.end());
  return rows;
}

// Places art with its lowest row on `footRow`, centred, and outlines it.
Image Framed(const Image& art, int footRow) {
  Image img(kFrame, kFrame);
  // Integer halving centres the art, leaning left by half a pixel when the widths differ by an odd
  // amount; the top is set so the last row lands on footRow, e.g. ten rows on row 31 start at row
  // 22.
  img.Draw(art, (kFrame - art.width()) / 2, footRow - art.height() + 1);
  // The outline is added after placement, so it follows the art where it sits in the frame.
  Outline(img, pal::kInk);
  return img;
}

// Ground walkers stand on row 31; flyers hang four rows higher at row 27.
constexpr int kGroundRow = 31;
constexpr int kFlyingRow = 27;

// 1: a small green slime that squashes as it hops.
constexpr std::string_view kSlimeTall[] = {
    ".....llll.....",
    "...lllggggG...",
    "..llwggggggG..",
    ".lwgggggggggG.",
    ".lggoggggoggG.",
    "lgggooggoogggG",
    "lggggggggggggG",
    "gggggggggggGGG",
    "GgggggggggGGGG",
    ".GGGGGGGGGGGG.",
};
// Two columns wider and two rows shorter than the tall pose; on the same foot row the squash keeps
// its base on the ground.
constexpr std::string_view kSlimeFlat[] = {
    "......llll......",
    "...llllggggGG...",
    ".lllwggggggggGG.",
    "llwggoggggoggggG",
    "lgggooggggoogggG",
    "ggggggggggggggGG",
    "GggggggggggggGGG",
    ".GGGGGGGGGGGGGG.",
};

// 2: a bronze beetle scuttling on six legs.
constexpr std::string_view kBeetleBody[] = {
    "......uuuuu........",
    "....uOOOOOOuu......",
    "...uOhhOOOOOuu.....",
    "..uOhyOOOOOOOuu..b.",
    "..uOhOOOOOOOOuuR.b.",
    ".uOOOOOOOOOOuuuRbb.",
    ".uOOOOOOOOOuuuRR111",
    ".RuuuuuuuuuuuRR1w11",
    ".RRRRRRRRRRRRRR1111",
    "..RRRRRRRRRRRRR111.",
};
// Legs A and B differ only in where the feet fall, so alternating the frames makes the legs step.
constexpr std::string_view kBeetleLegsA[] = {
    "..o...o...o...o....",
    ".o...o...o...o.....",
};
constexpr std::string_view kBeetleLegsB[] = {
    "...o...o...o...o...",
    "...o...o...o...o...",
};

// 3: a purple bat with red eyes, beating its wings.
constexpr std::string_view kBatWingsUp[] = {
    "VV..........",
    "vVV.........",
    "vvVV.....P..",
    "vvvVV....PP.",
    ".vvvVV..PPPP",
    ".vvvvVVPPPPP",
    "..vvvvVPPsPP",
    "...vvvVPPPPP",
    "....v.VPPwPP",
    "........PPPP",
    ".........PP.",
};
// Same size as the wings-up rows, so both frames mirror to the same width and centre alike.
constexpr std::string_view kBatWingsDown[] = {
    ".........P..",
    ".........PP.",
    "........PPPP",
    "......VPPPPP",
    "...VVVVPPsPP",
    ".VVvvvVPPPPP",
    "Vvvvvv.PPwPP",
    "vvvvv...PPPP",
    "vvv......PP.",
    "vv..........",
    "v...........",
};

// 4: a grinning red imp on little bat wings.
constexpr std::string_view kImpBody[] = {
    "n.........",
    "nt........",
    ".nt..RRRRR",
    "..tRRrrrrr",
    ".RRrrrssss",
    ".Rrrrsrrrr",
    "Rrrhhorrrr",
    "Rrrhhorrrr",
    "Rrrrrrrrrr",
    ".RrrwowRwo",
    "..RRrrrrrr",
    "...RRRRrrr",
};
// Both lower parts have seven rows, so the two frames are the same height and stand identically.
constexpr std::string_view kImpLowerA[] = {
    "VVV...RRrr",
    "VvvV.RRrrr",
    ".VvvRr.Rrr",
    "..VVj..Rrr",
    "......RR.R",
    "......RR..",
    "......oo..",
};
constexpr std::string_view kImpLowerB[] = {
    ".......RRr",
    "..VV.RRrrr",
    ".VvvRr.Rrr",
    "VvvVj..Rrr",
    "VV....RR.R",
    ".....RR...",
    ".....oo...",
};

// 5: a knight in steel with a red plume and a tower shield.
constexpr std::string_view kKnightBody[] = {
    "......ss.........",
    ".....srr.........",
    "....sr5555.......",
    "....5444433......",
    "...544444333.....",
    "...54ooooo33.....",
    "...544r4r433.....",
    "...5444444331....",
    "....4433331......",
    "..hh54444431..w..",
    ".hyhh4444443..5..",
    ".hrrh54444433.5..",
    ".hrrhh4444433.5..",
    ".hrrhh5444333555.",
    ".hhrh.54443334333",
    "..hh..4443333.2..",
    "......444433.....",
};
// Legs apart in A and together in B give a two-step walk.
constexpr std::string_view kKnightLegsA[] = {
    "......44..33.....",
    ".....444..333....",
    ".....222..222....",
};
constexpr std::string_view kKnightLegsB[] = {
    ".......4433......",
    "......44433......",
    "......222222.....",
};

// 6: a skeleton swinging a bone.
constexpr std::string_view kSkeletonBody[] = {
    "....55555....",
    "...5wwwww4...",
    "..5www5ww44..",
    "..5woo5wooo4.",
    "..5woo5wooo4.",
    "..55ww5www44.",
    "...5wowowo4..",
    "....44444....",
    ".....o4o.....",
    "...5w4w4w4...",
    "..5.w4w4w4.5.",
    "..5.w4w4w4.5.",
    "..4..5w55..w5",
    ".....555...55",
    ".....5.5.....",
};
// Spread in A, close in B, each three rows like the knight's.
constexpr std::string_view kSkeletonLegsA[] = {
    "....5...5....",
    "...5.....5...",
    "..55.....55..",
};
constexpr std::string_view kSkeletonLegsB[] = {
    ".....5.5.....",
    ".....5.5.....",
    "....55.55....",
};

// 7: a ghost, pale and hollow-eyed, with a trailing hem.
constexpr std::string_view kGhostBody[] = {
    "......5555",
    "....5wwwww",
    "...5wwwwww",
    "..5wwwwwww",
    "..5wwooowo",
    ".5wwwooowo",
    ".5wwwooowo",
    ".5wwwwwwww",
    ".4wwwwwooo",
    ".45wwwwooo",
    ".445wwwwoo",
    ".445wwwwww",
    ".4455wwwww",
    ".4445wwwww",
};
// Only the bottom rows change between the hems, so the trailing edge moves while the body holds
// still.
constexpr std::string_view kGhostHemA[] = {
    ".44455wwww",
    ".4.445ww55",
    "....44.555",
    ".......44.",
};
constexpr std::string_view kGhostHemB[] = {
    ".44455wwww",
    "..4445.555",
    "..44...55.",
    "..4.......",
};

// 8: a mossy stone golem with glowing eyes.
constexpr std::string_view kGolemBody[] = {
    "........GG3333",
    "......GgG34444",
    ".....23334444",
    ".....2333oooo",
    ".....2333ohho",
    ".....2333oooo",
    "..GG.2233333",
    ".Gg3322223333",
    "2g33344333344",
    "2333444433344",
    "233344443334.",
    "22334443333..",
    ".2233333o333o",
    ".22333333o3o3",
    "..22.22333333",
};
// Four-row legs in both frames keep the golem one height; its foot row is one below the ground
// row.
constexpr std::string_view kGolemLegsA[] = {
    "22....223333",
    "2222..222333",
    "......222233",
    ".....2222233",
};
constexpr std::string_view kGolemLegsB[] = {
    ".22...223333",
    ".2222.222333",
    "......222233",
    "......222223",
};

// 9: a grey wolf with red eyes and bared fangs.
constexpr std::string_view kWolfBody[] = {
    ".................3..3........",
    "................343343.......",
    "................33333333.....",
    "...............333333s33.....",
    "2..............3333333333333o",
    "32.....2222222333333335w5w5..",
    ".332.2233333333333333555.....",
    "..33333333333333333335.......",
    "...3333333333333333335.......",
    "...2333333333333333355.......",
    "...22233333333333355.........",
    "....2222222222222222.........",
};
// Written whole rather than mirrored; both leg sets are 29 columns like the body.
constexpr std::string_view kWolfLegsA[] = {
    "....222..22....222..22.......",
    "...22.....22..22.....22......",
    "...11......11.11......11.....",
};
constexpr std::string_view kWolfLegsB[] = {
    "......222.22.....222.22......",
    "......22..22.....22..22......",
    "......11..11.....11..11......",
};

// 10: the dark lord, horned and caped, with burning eyes.
constexpr std::string_view kLordBody[] = {
    "y.............",
    "n.............",
    "nn............",
    ".nn......11111",
    ".nnn...1122222",
    "..nnn.12222222",
    "...nnn22222222",
    "....n122222222",
    ".....211111111",
    ".....21hs11111",
    ".....21ss11111",
    ".....211111111",
    "......211wowow",
    ".......1111111",
    "..RRR..hVVVVVV",
    ".RrrrR.hhVVVVV",
    "RrrrrRVhVVVVVV",
    "RrrrRVVVVVvVVV",
    "RrrrRVVVVVVVhh",
    "RrrrRVVvVVVVhh",
    "RrrrRPVVVVVVVV",
    "RrrrRPVVVVvVVV",
    "RrrrRPPVVVVVVV",
};
// Three-row hems under a 23-row body; the lord's foot row sits two below the ground row.
constexpr std::string_view kLordHemA[] = {
    "RrrR.PPVVVVVVV",
    "RRR..PP1VVV1VV",
    "RR...11.11.11.",
};
constexpr std::string_view kLordHemB[] = {
    "RrrR.PPVVVVVVV",
    "RRR..P1VVV1VVV",
    ".R...1.11..11.",
};

// Two frames of one kind and the row their lowest pixels stand on.
struct EnemyFrames {
  Image first;
  Image second;
  int footRow;
};

}  // namespace

Sheet PaintEnemySheet() {
  Sheet s(sheet::kNmeLayout);
  // Listed in kind order: entry k - 1 holds kind k.
  const EnemyFrames enemies[] = {
      {Art(kSlimeTall), Art(kSlimeFlat), kGroundRow},
      {Art(Stacked(kBeetleBody, kBeetleLegsA)), Art(Stacked(kBeetleBody, kBeetleLegsB)), kGroundRow},
      {SymmetricArt(kBatWingsUp), SymmetricArt(kBatWingsDown), kFlyingRow},
      {SymmetricArt(Stacked(kImpBody, kImpLowerA)), SymmetricArt(Stacked(kImpBody, kImpLowerB)), kGroundRow},
      {Art(Stacked(kKnightBody, kKnightLegsA)), Art(Stacked(kKnightBody, kKnightLegsB)), kGroundRow},
      {Art(Stacked(kSkeletonBody, kSkeletonLegsA)), Art(Stacked(kSkeletonBody, kSkeletonLegsB)), kGroundRow},
      {SymmetricArt(Stacked(kGhostBody, kGhostHemA)), SymmetricArt(Stacked(kGhostBody, kGhostHemB)), kFlyingRow},
      {SymmetricArt(Stacked(kGolemBody, kGolemLegsA)), SymmetricArt(Stacked(kGolemBody, kGolemLegsB)), kGroundRow + 1},
      {Art(Stacked(kWolfBody, kWolfLegsA)), Art(Stacked(kWolfBody, kWolfLegsB)), kGroundRow},
      {SymmetricArt(Stacked(kLordBody, kLordHemA)), SymmetricArt(Stacked(kLordBody, kLordHemB)), kGroundRow + 2},
  };
  // The array holds ten kinds, so the reads stay in range only while kEnemyKinds is at most ten.
  for (int kind = 1; kind <= sheet::kEnemyKinds; ++kind) {
    const EnemyFrames& e = enemies[kind - 1];
    // Both frames share one foot row, so the creature does not bob as they alternate.
    s.Put(sheet::EnemyFrame(kind, 0), Framed(e.first, e.footRow));
    s.Put(sheet::EnemyFrame(kind, 1), Framed(e.second, e.footRow));
  }
  return s;
}
