#include "hero_art.h"

#include <array>
#include <string_view>

#include "art_legend.h"

namespace {

constexpr int kFrame = sheet::kGfxLayout.frameWidth;
// The hero's feet rest on this frame row, so the drawing point is at his middle.
constexpr int kFeetRow = 32;

// The hero always shows the player his face: straight on while he stands,
// turned three-quarters the way he walks. Walking art is painted facing
// right and mirrored for the left.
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
    ".jKKKjjKKKj.",
    "..jjjjjjjj..",
};

// Turned to his right: more hair at the back, an ear, both eyes moved
// toward the way he looks.
constexpr std::string_view kHeadTurned[] = {
    "...hhhhhh...",
    ".hhyyyhhhhh.",
    "hhyyhhhhhhhh",
    "hyhhhhhhhhhh",
    "uhhhhhhhhhhh",
    "uhhhhhhKhhKh",
    "uuhhhKKLKKKK",
    "uuhjKKoKKKoK",
    "uuhjKKoKKKoK",
    "uuujKKKKKKKj",
    ".uujKKKjjKj.",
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

// The near arm swings back while the far hand comes forward...
constexpr std::string_view kTorsoNearArmBack[] = {
    "...ssrrrRR..",
    "..sssyyrrRR.",
    ".ssrrrrrrRR.",
    "ssrrrrrrrRRj",
    "Ls.bbbbhbb..",
    "...srrrrRR..",
    "...srrrrRR..",
};

// ...and forward across the chest while the far arm swings back.
constexpr std::string_view kTorsoNearArmForward[] = {
    "...ssrrrRR..",
    "..RsryyrrRR.",
    ".RRsrrrrrRR.",
    ".RRrsssrrRR.",
    ".j.bbbbsssL.",
    "...srrrrRR..",
    "...srrrrRR..",
};

constexpr std::string_view kLegsFront[] = {
    "...dd..dd...",
    "...db..db...",
    "...db..db...",
    "..bbb..bbb..",
    "..btb..btb..",
};

// Stride: the near leg reaches forward, the far one pushes off behind.
constexpr std::string_view kLegsStride[] = {
    "....dddbb...",
    "...bb..ddd..",
    "..bb....dd..",
    ".bbb....ddd.",
    ".bbt....bbtt",
};

// Passing: the near leg carries him, the far one swings through bent.
constexpr std::string_view kLegsPassing[] = {
    "....dddbb...",
    "....ddd.bb..",
    "....dd..bbb.",
    "....dd..bbt.",
    "...bbbtt....",
};

struct Pose {
  std::span<const std::string_view> head;
  std::span<const std::string_view> torso;
  std::span<const std::string_view> legs;
  int rise;  // rows the body is lifted off the hips, as the step straightens
};

constexpr Pose kStand{kHeadFront, kTorsoFront, kLegsFront, 0};
constexpr Pose kStride{kHeadTurned, kTorsoNearArmBack, kLegsStride, 0};
constexpr Pose kPassing{kHeadTurned, kTorsoNearArmForward, kLegsPassing, 1};

// Head, torso and legs stacked with the feet on kFeetRow and the body centred.
Image BodyOf(const Pose& pose, bool withLegs) {
  const Image head = Art(pose.head);
  const Image torso = Art(pose.torso);
  const Image legs = Art(pose.legs);
  const int legsTop = kFeetRow - legs.height() + 1;
  const int torsoTop = legsTop - torso.height() - pose.rise;
  const int headTop = torsoTop - head.height() + 1;
  const int left = (kFrame - head.width()) / 2;
  Image img(kFrame, kFrame);
  if (withLegs) {
    img.Draw(legs, left, legsTop);
    // A lifted body shows its hips stretched over the gap.
    for (int r = 0; r < pose.rise; ++r) img.Draw(legs.Crop(0, 0, legs.width(), 1), left, legsTop - 1 - r);
  }
  img.Draw(torso, left, torsoTop);
  img.Draw(head, left, headTop);
  return img;
}

Image Hero(const Pose& pose) {
  Image img = BodyOf(pose, true);
  Outline(img, pal::kInk);
  return img;
}

// Swimming strokes, painted for the right: the near hand reaches ahead out
// of the water, then pulls back past him in a splash.
constexpr std::string_view kStrokeReach[] = {
    "...LL",
    "..sLL",
    ".ss..",
    "ss...",
};
constexpr std::string_view kStrokePull[] = {
    "f...f",
    ".LL..",
    "sLLs.",
    ".sss.",
};

struct Stroke {
  std::span<const std::string_view> arm;
  int x, y;  // top-left of the arm in the frame
};

// In deep water only the head and shoulders show, bobbing in a ring of
// ripples; a swimming stroke and a wake show the way he swims.
Image Swimmer(const Pose& pose, int bob, const Stroke* stroke) {
  constexpr int kWaterRow = 27;
  Image body = Shifted(BodyOf(pose, false), 0, 4 + bob + pose.rise);
  Image img(kFrame, kFrame);
  img.Paste(body.Crop(0, 0, kFrame, kWaterRow), 0, 0);
  if (stroke != nullptr) img.Draw(Art(stroke->arm), stroke->x, stroke->y + bob);
  Outline(img, pal::kInk);
  FillEllipse(img, 18.0f, kWaterRow + 1.0f, 10.0f, 3.0f, pal::kSea);
  FillEllipse(img, 18.0f, kWaterRow + 0.5f, 8.0f, 1.5f, pal::kSky);
  const int wake = stroke != nullptr ? 2 + 2 * bob : 0;
  DrawLine(img, 7 - bob - wake, kWaterRow + 1, 11 - bob - wake, kWaterRow + 1, pal::kFoam);
  DrawLine(img, 25 + bob, kWaterRow + 1, 29 + bob, kWaterRow + 1, pal::kFoam);
  DrawLine(img, 14 - wake, kWaterRow + 3, 22 - wake, kWaterRow + 3, pal::kFoam);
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

Image PaintHeroStanding() { return Hero(kStand); }

Sheet PaintHeroSheet() {
  Sheet s(sheet::kGfxLayout);
  const Pose walk[] = {kStride, kPassing};
  s.Put(sheet::kHeroStand, Hero(kStand));
  const Stroke strokes[] = {{kStrokeReach, 24, 20}, {kStrokePull, 7, 22}};
  s.Put(sheet::kHeroStand + sheet::kSwimOffset, Swimmer(kStand, 0, nullptr));
  for (int i = 0; i < sheet::kHeroWalkFrames; ++i) {
    const Image right = Hero(walk[i]);
    const Image swimRight = Swimmer(walk[i], i, &strokes[i]);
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

Image PaintHeroReview(const Sheet& gfx) {
  // Each frame enlarged on the ground it is drawn over: land, then deep water.
  constexpr int kZoom = 10;
  constexpr int kGap = 8;
  constexpr int kCell = kFrame * kZoom;
  const int columns = 1 + 2 * sheet::kHeroWalkFrames;
  Image img(columns * (kCell + kGap) + kGap, 2 * (kCell + kGap) + kGap, pal::kShadow);
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < columns; ++i) {
      const int x = kGap + i * (kCell + kGap), y = kGap + row * (kCell + kGap);
      FillRect(img, x, y, kCell, kCell, row == 0 ? pal::kGrass : pal::kDeep);
      const Image frame = gfx.Frame(sheet::kHeroStand + i + row * sheet::kSwimOffset);
      img.Draw(frame.Resized(kCell, kCell), x, y);
    }
  }
  return img;
}
