#include "hero_art.h"

#include <array>
#include <string_view>

#include "art_legend.h"

namespace {

constexpr int kFrame = sheet::kGfxLayout.frameWidth;
// The hero's feet rest on this frame row, so the drawing point is at his middle.
constexpr int kFeetRow = 32;

constexpr std::string_view kHeadFront[] = {
    "...hhhhhh...",
    ".hhhyyhhhhh.",
    "hhhyyhhhhhhu",
    "hhyhhhhhhhuu",
    "hhhhhhhhhhuu",
    "hhKhhhhKhhuu",
    "hKKLKKKKKKju",
    "uKKoKKKKoKju",
    "uKKoKKKKoKju",
    "uLKKKKKKKKju",
    ".jjKKjjKKjj.",
    "..jjjjjjjj..",
};

constexpr std::string_view kHeadSide[] = {
    "...hhhhhh...",
    ".hhhyyyhhhh.",
    "hhhyyhhhhhhh",
    "hhyhhhhhhhhh",
    "hhhhhhhhKhhh",
    "uhhhhhKKLKKL",
    "uuhhhKKKKoKK",
    "uuhhKKKKKoKK",
    ".uuhjKKKKKKj",
    "..ujjKKKKKj.",
    "...jjjjjjj..",
};

constexpr std::string_view kTorsoFront[] = {
    "..sssrrrRR..",
    ".ssrryyrrRR.",
    ".ssrrrrrrRR.",
    ".ssrrrrrrRR.",
    ".Lbbbbhbbbj.",
    "..srrrrrRR..",
    "..srrrrrRR..",
};

constexpr std::string_view kTorsoSideArmForward[] = {
    "...ssrrRR...",
    "...srrrrR...",
    "..ssrrrrrRs.",
    "..ssrrrrRRrL",
    "..bbbbbhbb.L",
    "..srrrrrRR..",
    "..srrrrrRR..",
};

constexpr std::string_view kTorsoSideArmBack[] = {
    "...ssrrRR...",
    "...srrrrR...",
    ".sssrrrrRR..",
    "LsrsrrrrRR..",
    "L.bbbbbhbb..",
    "..srrrrrRR..",
    "..srrrrrRR..",
};

constexpr std::string_view kLegsFront[] = {
    "...db..db...",
    "...db..db...",
    "..bbt..btb..",
    "..bbb..bbb..",
};

constexpr std::string_view kLegsStride[] = {
    "..db...db...",
    ".db.....db..",
    "btb.....btb.",
    "bb......bbbb",
};

constexpr std::string_view kLegsPassing[] = {
    "....dbb.....",
    "....dbb.....",
    "....btbb....",
    "....bbbb....",
};

struct Pose {
  std::span<const std::string_view> head;
  std::span<const std::string_view> torso;
  std::span<const std::string_view> legs;
};

// Head, torso and legs stacked with the feet on kFeetRow and the body centred.
Image BodyOf(const Pose& pose, bool withLegs) {
  const Image head = Art(pose.head);
  const Image torso = Art(pose.torso);
  const Image legs = Art(pose.legs);
  const int legsTop = kFeetRow - legs.height() + 1;
  const int torsoTop = legsTop - torso.height();
  const int headTop = torsoTop - head.height() + 1;
  const int left = (kFrame - head.width()) / 2;
  Image img(kFrame, kFrame);
  if (withLegs) img.Draw(legs, left, legsTop);
  img.Draw(torso, left, torsoTop);
  img.Draw(head, left, headTop);
  return img;
}

Image Hero(const Pose& pose) {
  Image img = BodyOf(pose, true);
  Outline(img, pal::kInk);
  return img;
}

// In deep water only the head and chest show, bobbing in a ring of ripples.
Image Swimmer(const Pose& pose, int bob) {
  constexpr int kWaterRow = 27;
  Image body = Shifted(BodyOf(pose, false), 0, 4 + bob);
  Image img(kFrame, kFrame);
  img.Paste(body.Crop(0, 0, kFrame, kWaterRow), 0, 0);
  Outline(img, pal::kInk);
  FillEllipse(img, 18.0f, kWaterRow + 1.0f, 10.0f, 3.0f, pal::kSea);
  FillEllipse(img, 18.0f, kWaterRow + 0.5f, 8.0f, 1.5f, pal::kSky);
  DrawLine(img, 7 - bob, kWaterRow + 1, 11 - bob, kWaterRow + 1, pal::kFoam);
  DrawLine(img, 25 + bob, kWaterRow + 1, 29 + bob, kWaterRow + 1, pal::kFoam);
  DrawLine(img, 14, kWaterRow + 3, 22, kWaterRow + 3, pal::kFoam);
  return img;
}

constexpr std::string_view kShot[] = {
    "...oo...",
    "..oyyo..",
    "..oyyo..",
    ".oyyyyo.",
    ".ohyyho.",
    "ohhyyhho",
    "ohhyyhho",
    "ohuyyuho",
    ".ouhhuo.",
    ".ouhhuo.",
    "..ouuo..",
    "..ouuo..",
    "...oo...",
};

constexpr std::string_view kMuzzleFlash[] = {
    ".....o.....",
    "....oyo....",
    "o..ohyho..o",
    ".ooyyyyyoo.",
    "..hyyyyyh..",
    "ohyyyyyyyho",
    "..hyyyyyh..",
    ".ooyyyyyoo.",
    "o..ohyho..o",
    "....oyo....",
    ".....o.....",
};

// A round coin; `rim`, `face`, `shine` and `shade` pick the metal.
constexpr std::string_view kCoin[] = {
    "....oooooo....",
    "..ooyyhhhhoo..",
    ".oyyhhhhhhhuo.",
    ".oyhhuuuuhhuo.",
    "oyhhuhhhhuhhuo",
    "oyhhuhyhhuhhuo",
    "ohhhuhyhhuhhuo",
    "ohhhuhhhhuhhuo",
    "ohhhuhhhhuhuuo",
    "ohhhhuuuuhhuuo",
    ".ohhhhhhhhuuo.",
    ".ouhhhhhhuuuo.",
    "..oouuuuuuoo..",
    "....oooooo....",
};

constexpr std::string_view kGem[] = {
    "....oooooooo....",
    "...o55wwwvvVo...",
    "..o5wwvvvvvVVo..",
    ".o5wvvvvvvvvVVo.",
    "oooooooooooooooo",
    "o5vvvwvvvvvVVVPo",
    ".o5vvwvvvvvVVPo.",
    "..o5vvvvvvVVPo..",
    "...o5vvvvVVPo...",
    "....o5vvVVPo....",
    ".....o5vVPo.....",
    "......o5Po......",
    ".......oo.......",
};

constexpr std::string_view kHeart[] = {
    "..oooo....oooo..",
    ".owwssoo.ossssoo",
    "owwssssooossssRo",
    "owssssssssssssRo",
    "osssssssssssssRo",
    "osssssssssssssRo",
    ".osssssssssssRo.",
    ".osssssssssssRo.",
    "..osssssssssRo..",
    "...osssssssRo...",
    "....ossssRRo....",
    ".....osRRRo.....",
    "......oRRo......",
    ".......oo.......",
};

Image Recoloured(Image img, std::initializer_list<std::pair<Rgba, Rgba>> swaps) {
  for (const auto& [from, to] : swaps) Recolour(img, from, to);
  return img;
}

// The pickups rise in worth from copper to a heart that gives a life.
std::array<Image, 6> Pickups() {
  const Image gold = Art(kCoin);
  const Image copper = Recoloured(gold, {{pal::kCream, pal::kSand},
                                         {pal::kGold, pal::kOrange},
                                         {pal::kRust, pal::kWood}});
  const Image silver = Recoloured(gold, {{pal::kCream, pal::kWhite},
                                         {pal::kGold, pal::kMist},
                                         {pal::kRust, pal::kStone}});
  const Image amethyst = Art(kGem);
  const Image emerald = Recoloured(amethyst, {{pal::kViolet, pal::kGrass},
                                              {pal::kPurple, pal::kLeaf},
                                              {pal::kPlum, pal::kForest}});
  const Image sapphire = Recoloured(amethyst, {{pal::kViolet, pal::kSea},
                                               {pal::kPurple, pal::kDeep},
                                               {pal::kPlum, pal::kNavy}});
  Image heart = Art(kHeart);
  return {copper, silver, gold, emerald, sapphire, heart};
}

}  // namespace

Image PaintHeroStanding() { return Hero({kHeadFront, kTorsoFront, kLegsFront}); }

Sheet PaintHeroSheet() {
  Sheet s(sheet::kGfxLayout);
  const Pose stand{kHeadFront, kTorsoFront, kLegsFront};
  const Pose stride{kHeadSide, kTorsoSideArmForward, kLegsStride};
  const Pose passing{kHeadSide, kTorsoSideArmBack, kLegsPassing};
  const Pose walk[] = {stride, passing};

  s.Put(sheet::kHeroStand, Hero(stand));
  s.Put(sheet::kHeroStand + sheet::kSwimOffset, Swimmer(stand, 0));
  for (int i = 0; i < sheet::kHeroWalkFrames; ++i) {
    const Image right = Hero(walk[i]);
    const Image swimRight = Swimmer(walk[i], i);
    s.Put(sheet::kHeroWalkRightFirst + i, right);
    s.Put(sheet::kHeroWalkLeftFirst + i, right.MirroredX());
    s.Put(sheet::kHeroWalkRightFirst + i + sheet::kSwimOffset, swimRight);
    s.Put(sheet::kHeroWalkLeftFirst + i + sheet::kSwimOffset, swimRight.MirroredX());
  }
  s.Put(sheet::kShot, Art(kShot));
  s.Put(sheet::kMuzzleFlash, Art(kMuzzleFlash));
  const std::array<Image, 6> pickups = Pickups();
  for (int kind = sheet::kPickupFirstKind; kind <= sheet::kPickupLastKind; ++kind)
    s.Put(sheet::PickupFrame(kind), pickups[kind - sheet::kPickupFirstKind]);
  return s;
}
