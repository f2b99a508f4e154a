/*
 * Paints the icon sheet: each helper returns one 128-pixel square frame, starting from a clear
 * Blank() and laying vector shapes from the shape:: and symbol:: helpers around the centre kC.
 * PaintIconSheet calls each helper once and puts its frame into a named slot of the icons layout.
 * The round buttons share ButtonWith, which paints a coloured face and a symbol over it. The two
 * emblems are painted at full frame size and then shrunk and centred by Emblem. The cog is split
 * across three frames so that each layer can be turned on its own.
 */
#include <cmath>
#include <numbers>

#include "button_face.h"
#include "interface_art.h"
#include "palette.h"
#include "symbols.h"

namespace {

constexpr int kSize = 128;
// The frame's centre, 64.0; every shape below is placed relative to it.
constexpr float kC = kSize / 2.0f;
// The same size is passed to PaintButtonFace for the coloured buttons and for the plain base, so
// all button frames line up.
constexpr float kFace = 58.0f;
constexpr float kInkWidth = 5.0f;

Image Blank() { return Image(kSize, kSize); }

// The emblems share their screens with text just above and below them, so
// they stand smaller than their frame, centred in it.
constexpr int kEmblemSize = 76;

Image Emblem(const Image& full) {
  Image img = Blank();
  // Shrunk averages areas rather than dropping pixels, so the thin outlines survive; the offset
  // (128 - 76) / 2 = 26 leaves the emblem on pixels 26 to 101.
  img.Paste(full.Shrunk(kEmblemSize, kEmblemSize), (kSize - kEmblemSize) / 2, (kSize - kEmblemSize) / 2);
  return img;
}

Image PauseIcon() {
  Image img = Blank();
  PaintSymbol(img, shape::Ring(kC, kC, 52, 5), kInkWidth);
  PaintSymbol(img, symbol::PauseBars(kC, kC, 34), kInkWidth);
  return img;
}

Image ButtonWith(Rgba face, const Shape& symbol) {
  Image img = Blank();
  PaintButtonFace(img, kC, kC, kFace, face);
  PaintSymbol(img, symbol, kInkWidth);
  return img;
}

// The options button is a cog in three layers that the pause screen turns at
// different rates; each layer has a mark so its turning shows.
Image CogOuter() {
  Image img = Blank();
  PaintOutlined(img, symbol::Cog(kC, kC, 60, 49, 10, 30), pal::kAsh, pal::kInk, kInkWidth);
  // The dot sits 43 pixels straight above the centre, so the layer's rotation can be seen.
  Paint(img, shape::Circle(kC, kC - 43, 3.5f), pal::kInk);
  return img;
}

Image CogMiddle() {
  Image img = Blank();
  Shape ring = shape::Subtract(shape::Circle(kC, kC, 34), shape::Circle(kC, kC, 14));
  for (int i = 0; i < 3; ++i) {
    // With a at 0, 120 and 240 degrees, sin for x and minus cos for y put the first hole straight
    // above the centre and the others clockwise on screen; for i = 1, the hole is at (84.8, 76).
    const float a = i * 120.0f * std::numbers::pi_v<float> / 180.0f;
    ring = shape::Subtract(ring, shape::Circle(kC + 24 * std::sin(a), kC - 24 * std::cos(a), 5.5f));
  }
  PaintOutlined(img, ring, pal::kMist, pal::kInk, kInkWidth);
  return img;
}

Image CogHub() {
  Image img = Blank();
  PaintOutlined(img, shape::Circle(kC, kC, 13), pal::kGold, pal::kInk, kInkWidth);
  // A small upright bar just above the centre is the hub's mark.
  Paint(img, shape::Box(kC, kC - 5, 2.5f, 6), pal::kInk);
  return img;
}

Image CursorRing() {
  Image img = Blank();
  // A wide, half-clear soft ring is painted first as a glow, then a crisp ring of the same radius
  // goes over it.
  PaintSoft(img, shape::Ring(kC, kC, 58, 4), WithAlpha(pal::kWhite, 0.5f), 6.0f);
  Paint(img, shape::Ring(kC, kC, 58, 3), pal::kWhite);
  for (int i = 0; i < 4; ++i) {
    // The triangle's tip points inward, 50 pixels from the centre, with its base at 62; turning it
    // by 45 + 90i degrees puts one notch on each diagonal.
    const Shape notch = shape::Polygon({{kC, kC - 50}, {kC - 7, kC - 62}, {kC + 7, kC - 62}});
    Paint(img, shape::Turned(notch, kC, kC, 45.0f + i * 90.0f), pal::kWhite);
  }
  return img;
}

Image LifeHeart() {
  Image img = Blank();
  // The heart is shown at about 19 pixels, so its outline is heavy.
  PaintOutlined(img, symbol::Heart(kC, kC + 4, 50), pal::kRed, pal::kInk, 9.0f);
  // The part of the heart inside a circle to the upper left is repainted scarlet, and a white dot
  // sits over it as a glint.
  Paint(img, shape::Intersect(symbol::Heart(kC, kC + 4, 50), shape::Circle(kC - 22, kC - 18, 16)), pal::kScarlet);
  Paint(img, shape::Circle(kC - 26, kC - 20, 6), pal::kWhite);
  return img;
}

// "Created using": a badge of code brackets.
Image ToolEmblem() {
  Image img = Blank();
  PaintOutlined(img, symbol::RegularPolygon(kC, kC, 60, 6, 30), pal::kDeep, pal::kInk, kInkWidth);
  // A thin sky-coloured line runs just inside the badge's outline, at radius 53 against the
  // outline's 60.
  Paint(img, shape::Stroke(symbol::RegularPolygon(kC, kC, 53, 6, 30), 2.5f), pal::kSky);
  // Four segments form two chevrons, left and right, and a fifth slants between them.
  const Shape code = shape::Union(
      shape::Union(shape::Union(shape::Segment(kC - 22, kC - 20, kC - 42, kC, 5),
                                shape::Segment(kC - 42, kC, kC - 22, kC + 20, 5)),
                   shape::Union(shape::Segment(kC + 22, kC - 20, kC + 42, kC, 5),
                                shape::Segment(kC + 42, kC, kC + 22, kC + 20, 5))),
      shape::Segment(kC + 8, kC - 26, kC - 8, kC + 26, 5));
  PaintSymbol(img, code, 4.0f);
  return img;
}

// Brondel's crest: a red shield with a golden rim and an upright sword.
Image GameEmblem() {
  Image img = Blank();
  const Shape shield = shape::Polygon({{kC - 48, kC - 52}, {kC + 48, kC - 52}, {kC + 48, kC - 4}, {kC + 30, kC + 34},
                                       {kC, kC + 58}, {kC - 30, kC + 34}, {kC - 48, kC - 4}});
  PaintOutlined(img, shield, pal::kGold, pal::kInk, kInkWidth);
  // Grow with -8 shrinks the shield inward, so the gold painted first is left showing as an
  // 8-pixel rim.
  Paint(img, shape::Grow(shield, -8), pal::kRed);
  Paint(img, shape::Intersect(shape::Grow(shield, -8), shape::Box(kC - 40, kC, 40, 70)), pal::kScarlet);
  const Shape blade = shape::Polygon({{kC - 6, kC - 20}, {kC + 6, kC - 20}, {kC + 6, kC + 30}, {kC, kC + 42}, {kC - 6, kC + 30}});
  const Shape guard = shape::Box(kC, kC - 22, 22, 5, 2);
  const Shape grip = shape::Box(kC, kC - 36, 4.5f, 10);
  const Shape pommel = shape::Circle(kC, kC - 48, 6);
  PaintOutlined(img, blade, pal::kMist, pal::kInk, 3.0f);
  // A thin white stroke down the blade serves as its shine.
  Paint(img, shape::Box(kC - 1, kC + 5, 1.5f, 24), pal::kWhite);
  // Guard, pommel and grip are joined before painting, so a single outline goes around them all.
  PaintOutlined(img, shape::Union(shape::Union(guard, pommel), grip), pal::kGold, pal::kInk, 3.0f);
  return img;
}

}  // namespace

Sheet PaintIconSheet() {
  Sheet s(sheet::kIconsLayout);
  s.Put(sheet::kIconPause, PauseIcon());
  s.Put(sheet::kPauseQuit, ButtonWith(pal::kRed, symbol::Cross(kC, kC, 26, 14)));
  s.Put(sheet::kPauseResume, ButtonWith(pal::kLeaf, symbol::Play(kC + 5, kC, 34)));
  s.Put(sheet::kPauseOptionsOuter, CogOuter());
  s.Put(sheet::kPauseOptionsMiddle, CogMiddle());
  s.Put(sheet::kPauseOptionsHub, CogHub());
  s.Put(sheet::kPauseCursor, CursorRing());
  // The base is a button face in the shadow colour with no symbol on it.
  Image base = Blank();
  PaintButtonFace(base, kC, kC, kFace, pal::kShadow);
  s.Put(sheet::kButtonBase, base);
  s.Put(sheet::kIconLife, LifeHeart());
  s.Put(sheet::kIconToolEmblem, Emblem(ToolEmblem()));
  s.Put(sheet::kIconGameEmblem, Emblem(GameEmblem()));
  s.Put(sheet::kIconBack, ButtonWith(pal::kDeep, symbol::ReturnArrow(kC, kC, 40)));
  return s;
}
