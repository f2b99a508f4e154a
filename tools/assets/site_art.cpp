/*
 * Paints the map-site sprites into fresh kFrame-square images from palette colours: castle, trees,
 * rocks, buildings and ground dressings. Most start from stone blocks, shaded balls and polygons,
 * then call Outline once so ink rings everything drawn so far. Details painted after that call,
 * such as gates, doors and windows, sit inside without their own ring. Standing pieces end on
 * kFootRow, and several clear every row below it so spilling shapes are cut flat. Castle and
 * windmill take a step count for animation frames. Scattered moss and grass come from thresholding
 * Hash2 at fixed coordinates.
 */
#include "site_art.h"

#include <cmath>
#include <numbers>

#include "noise.h"
#include "sheet_frames.h"
#include "palette.h"
#include "pixel_art.h"

namespace {

constexpr int kFrame = sheet::kTilesLayout.frameWidth;
constexpr int kFootRow = 33;

// Stone courses lit from the left: a bright left edge, staggered joints and a
// shaded right side.
void StoneBlock(Image& img, int x, int y, int w, int h) {
  for (int v = 0; v < h; ++v) {
    for (int u = 0; u < w; ++u) {
      const int course = v / 3;
      // Every third row is mortar, and each course has a joint every fourth column, shifted two on
      // odd courses: course 0 at u = 3 and 7, course 1 at u = 1 and 5. The end columns override
      // this.
      const bool joint = v % 3 == 2 || (u + (course % 2) * 2) % 4 == 3;
      Rgba c = joint ? pal::kStone : pal::kAsh;
      if (u == 0) c = pal::kMist;
      else if (u == w - 1) c = pal::kSlate;
      else if (u == w - 2) c = pal::kStone;
      img.Set(x + u, y + v, c);
    }
  }
}

// Merlons two pixels wide with one-pixel gaps, standing on row y.
void Battlements(Image& img, int x, int y, int w) {
  for (int u = 0; u < w; ++u) {
    // With w = 16, the gaps fall at u = 2, 5, 8, 11 and 14. Each merlon is two rows high, with the
    // lighter row on top.
    if (u % 3 == 2) continue;
    img.Set(x + u, y - 1, pal::kAsh);
    img.Set(x + u, y - 2, pal::kMist);
  }
}

// A cone roof lit from the left.
void ConeRoof(Image& img, float apexX, int apexY, int baseY, float halfWidth, Rgba light, Rgba mid, Rgba dark) {
  const Point cone[] = {{apexX, static_cast<float>(apexY)},
                        {apexX + halfWidth, static_cast<float>(baseY)},
                        {apexX - halfWidth, static_cast<float>(baseY)}};
  // The bottom filled row, baseY - 1, is the dark eave. Columns whose centre lies left of the apex
  // are light, and the rest are mid.
  FillPolygonShaded(img, cone, [&](int x, int y, const Image&) {
    if (y == baseY - 1) return dark;
    return x + 0.5f < apexX ? light : mid;
  });
}

// A flag on a pole: the cloth ripples one pixel up or down along its length.
void Flag(Image& img, int poleX, int topY, int step, Rgba cloth, Rgba shine) {
  constexpr int kLength = 7;
  constexpr int kDepth = 4;
  for (int y = topY; y < topY + 9; ++y) img.Set(poleX, y, pal::kBark);
  for (int i = 1; i <= kLength; ++i) {
    const float phase = i * 0.9f - step * std::numbers::pi_v<float> / 2.0f;
    // dy is sin(i·0.9 − step·π/2) damped by min(1, i/3). Column 1 never moves, because |dy| ≤ 1/3
    // rounds to 0. Each step shifts the wave a quarter turn, so it repeats every four steps.
    const int dy = static_cast<int>(std::lround(std::sin(phase) * std::min(1.0f, i / 3.0f)));
    // The last column is two pixels shorter and one lower, which tapers the tip.
    const int depth = i == kLength ? kDepth - 2 : kDepth;
    for (int d = 0; d < depth; ++d)
      img.Set(poleX + i, topY + 1 + dy + d + (i == kLength ? 1 : 0), d == 0 ? shine : cloth);
  }
}

// The sails of the windmill, turned by `degrees` about the hub.
Image Sails(float hubX, float hubY, float degrees) {
  constexpr float kSpar = 13.0f;
  constexpr float kSailStart = 3.0f;
  constexpr float kSailWidth = 3.5f;
  Image sails(kFrame, kFrame);
  for (int blade = 0; blade < 4; ++blade) {
    const float a = (degrees + blade * 90.0f) * std::numbers::pi_v<float> / 180.0f;
    // The angle 0 points straight up, and larger angles turn clockwise on screen. The sail is
    // widened along the perpendicular (cos a, sin a), so at 0° it lies to the right of its spar.
    const float dx = std::sin(a), dy = -std::cos(a);
    const float px = -dy, py = dx;
    const Point sail[] = {{hubX + dx * kSailStart, hubY + dy * kSailStart},
                          {hubX + dx * kSpar, hubY + dy * kSpar},
                          {hubX + dx * kSpar + px * kSailWidth, hubY + dy * kSpar + py * kSailWidth},
                          {hubX + dx * kSailStart + px * kSailWidth, hubY + dy * kSailStart + py * kSailWidth}};
    FillPolygon(sails, sail, pal::kCream);
    DrawLine(sails, static_cast<int>(hubX), static_cast<int>(hubY),
             static_cast<int>(std::lround(hubX + dx * kSpar)), static_cast<int>(std::lround(hubY + dy * kSpar)),
             pal::kWood);
  }
  // The sails are outlined on their own image, so the ring follows the sails alone. The hub pixel
  // is set afterwards and stays uncovered.
  Outline(sails, pal::kInk);
  sails.Set(static_cast<int>(hubX), static_cast<int>(hubY), pal::kBark);
  return sails;
}

}  // namespace

Image PaintCastle(int flagStep, bool visited) {
  Image img(kFrame, kFrame);
  StoneBlock(img, 2, 13, 8, kFootRow - 12);
  StoneBlock(img, 26, 13, 8, kFootRow - 12);
  StoneBlock(img, 10, 17, 16, kFootRow - 16);
  Battlements(img, 10, 17, 16);
  StoneBlock(img, 14, 9, 8, 8);
  Battlements(img, 14, 9, 8);
  ConeRoof(img, 6.0f, 3, 14, 5.0f, pal::kScarlet, pal::kRed, pal::kBlood);
  ConeRoof(img, 30.0f, 3, 14, 5.0f, pal::kScarlet, pal::kRed, pal::kBlood);
  const Rgba cloth = visited ? pal::kGold : pal::kPurple;
  const Rgba shine = visited ? pal::kCream : pal::kViolet;
  Flag(img, 17, 0, flagStep, cloth, shine);
  // Outline runs here, so the gate and windows below are painted inside the walls without an ink
  // ring.
  Outline(img, pal::kInk);

  // The gate: an open dark arch, or a barred wooden door once the castle is won.
  FillRect(img, 16, 25, 4, 1, pal::kInk);
  // The door fills rows 26 to kFootRow inclusive, which is 8 rows.
  FillRect(img, 15, 26, 6, kFootRow - 25, visited ? pal::kWood : pal::kInk);
  if (visited) {
    // The won door gets planks at x 16 and 19 and a slate bar on row 29. The open arch instead
    // gets slate teeth at x 15, 17 and 19.
    for (int x = 16; x <= 19; x += 3) FillRect(img, x, 26, 1, kFootRow - 25, pal::kBark);
    FillRect(img, 15, 29, 6, 1, pal::kSlate);
  } else {
    for (int x = 15; x <= 20; x += 2) img.Set(x, 26, pal::kSlate);
  }
  // Windows glow gold while the castle is unvisited and take kShadow once it is visited.
  const Rgba lamp = visited ? pal::kShadow : pal::kGold;
  FillRect(img, 5, 18, 2, 3, pal::kInk);
  FillRect(img, 29, 18, 2, 3, pal::kInk);
  FillRect(img, 17, 11, 2, 3, lamp);
  FillRect(img, 12, 20, 2, 2, lamp);
  FillRect(img, 22, 20, 2, 2, lamp);
  return img;
}

Image PaintOak() {
  Image img(kFrame, kFrame);
  // The trunk runs from row 22 down to kFootRow, with a light left column and a dark right one.
  FillRect(img, 16, 22, 4, kFootRow - 21, pal::kWood);
  FillRect(img, 16, 22, 1, kFootRow - 21, pal::kTan);
  FillRect(img, 19, 22, 1, kFootRow - 21, pal::kBark);
  img.Set(15, kFootRow, pal::kWood);
  img.Set(20, kFootRow, pal::kBark);
  struct Clump {
    float x, y, rx, ry;
  };
  constexpr Clump kClumps[] = {{15, 9, 6, 5}, {22, 10, 6, 5}, {18, 16, 11, 8}, {10, 19, 6, 5}, {26, 19, 6, 5}};
  for (const Clump& c : kClumps) ShadedBall(img, c.x, c.y, c.rx, c.ry, pal::kForest, pal::kLeaf, pal::kGrass);
  // Highlights are set after every clump is painted, so later clumps cannot cover them. The first
  // clump's highlight lands at (12, 6).
  for (const Clump& c : kClumps) img.Set(static_cast<int>(c.x - c.rx / 2), static_cast<int>(c.y - c.ry / 2), pal::kLime);
  Outline(img, pal::kInk);
  return img;
}

Image PaintPine() {
  Image img(kFrame, kFrame);
  FillRect(img, 16, 28, 4, kFootRow - 27, pal::kWood);
  FillRect(img, 19, 28, 1, kFootRow - 27, pal::kBark);
  // Tiers are drawn from the bottom (tier 3, base 29, half-width 12.5) up to the top (tier 0, base
  // 11, half-width 5). Each higher tier therefore overlaps the one below.
  for (int tier = 3; tier >= 0; --tier) {
    const float apexY = 1.0f + tier * 6.0f;
    const float baseY = 11.0f + tier * 6.0f;
    const float half = 5.0f + tier * 2.5f;
    const Point cone[] = {{18.0f, apexY}, {18.0f + half, baseY}, {18.0f - half, baseY}};
    FillPolygonShaded(img, cone, [](int x, int y, const Image& shape) {
      // shape holds only the current tier, so its bottom row and left edge are found even where it
      // overlaps the tier below.
      if (shape.Get(x, y + 1).a == 0) return pal::kForest;
      if (x >= 18) return pal::kForest;
      return shape.Get(x - 1, y).a == 0 ? pal::kGrass : pal::kLeaf;
    });
  }
  Outline(img, pal::kInk);
  return img;
}

Image PaintBush() {
  Image img(kFrame, kFrame);
  ShadedBall(img, 18, 23, 6, 5, pal::kForest, pal::kLeaf, pal::kGrass);
  ShadedBall(img, 11, 28, 6, 5, pal::kForest, pal::kLeaf, pal::kGrass);
  ShadedBall(img, 25, 28, 6, 5, pal::kForest, pal::kLeaf, pal::kGrass);
  // The widest ball is drawn last and forms the front of the bush over the other three.
  ShadedBall(img, 18, 28, 9, 5.5f, pal::kForest, pal::kLeaf, pal::kGrass);
  constexpr Point kBerries[] = {{12, 26}, {17, 22}, {21, 27}, {25, 25}, {15, 30}, {23, 31}};
  for (const Point& p : kBerries) {
    img.Set(static_cast<int>(p.x), static_cast<int>(p.y), pal::kScarlet);
    img.Set(static_cast<int>(p.x) + 1, static_cast<int>(p.y), pal::kRed);
  }
  Outline(img, pal::kInk);
  return img;
}

Image PaintBoulder() {
  Image img(kFrame, kFrame);
  ShadedBall(img, 12, 28, 7, 5.5f, pal::kSlate, pal::kStone, pal::kAsh);
  ShadedBall(img, 19, 25, 12, 9, pal::kSlate, pal::kStone, pal::kAsh);
  // The larger ball reaches past kFootRow, and clearing the rows below flattens its base.
  FillRect(img, 0, kFootRow + 1, kFrame, kFrame - kFootRow - 1, kClear);
  DrawLine(img, 21, 20, 24, 25, pal::kSlate);
  DrawLine(img, 24, 25, 23, 29, pal::kSlate);
  for (int x = 12; x <= 22; ++x)
    if (Hash2(x, 0, 7) < 0.7f) img.Set(x, 16 + (x < 15 ? 1 : 0), x % 2 ? pal::kGrass : pal::kLeaf);
  Outline(img, pal::kInk);
  return img;
}

Image PaintCottage() {
  Image img(kFrame, kFrame);
  FillRect(img, 8, 20, 20, kFootRow - 19, pal::kSand);
  FillRect(img, 8, 20, 1, kFootRow - 19, pal::kWood);
  FillRect(img, 27, 20, 1, kFootRow - 19, pal::kWood);
  FillRect(img, 8, 26, 20, 1, pal::kWood);
  // The chimney is painted before the roof, so the roof covers its foot.
  FillRect(img, 22, 8, 3, 7, pal::kStone);
  FillRect(img, 24, 8, 1, 7, pal::kSlate);
  const Point roof[] = {{4, 22}, {18, 7}, {32, 22}};
  FillPolygonShaded(img, roof, [](int x, int y, const Image&) {
    // Every third row is a dark course, and the rest is light left of the ridge at x 18 and mid
    // right of it.
    return y % 3 == 2 ? pal::kBlood : x < 18 ? pal::kScarlet : pal::kRed;
  });
  Outline(img, pal::kInk);
  // The door, knob and windows come after Outline, so they sit inside the walls without ink.
  FillRect(img, 15, 27, 5, kFootRow - 26, pal::kWood);
  FillRect(img, 17, 27, 1, kFootRow - 26, pal::kBark);
  img.Set(19, 30, pal::kGold);
  for (int wx : {10, 22}) {
    FillRect(img, wx, 22, 4, 3, pal::kSky);
    img.Set(wx, 22, pal::kFoam);
    FillRect(img, wx + 2, 22, 1, 3, pal::kWood);
  }
  return img;
}

Image PaintRuinedTower() {
  Image img(kFrame, kFrame);
  StoneBlock(img, 11, 9, 14, kFootRow - 8);
  // Crumbled top: merlons of uneven height, one fallen away.
  constexpr int kMerlonTops[] = {5, 6, 9, 7, 4};
  // Each merlon reaches down to row 9. The one with top 9 is a single row level with the wall top.
  for (int m = 0; m < 5; ++m) StoneBlock(img, 11 + m * 3, kMerlonTops[m], 2, 9 - kMerlonTops[m] + 1);
  Outline(img, pal::kInk);
  // The slit windows and ivy are painted after Outline, so they carry no ink ring.
  FillRect(img, 17, 14, 2, 4, pal::kInk);
  FillRect(img, 17, 22, 2, 4, pal::kInk);
  for (int y = 18; y <= kFootRow; ++y)
    if (Hash2(0, y, 3) < 0.6f) img.Set(11 + (y % 3 == 0 ? 1 : 0), y, y % 2 ? pal::kLeaf : pal::kGrass);
  for (int x = 12; x < 24; ++x)
    if (Hash2(x, 1, 4) < 0.5f) img.Set(x, kFootRow, pal::kLeaf);
  return img;
}

Image PaintStandingStone() {
  Image img(kFrame, kFrame);
  const Point stone[] = {{12, 34}, {12, 14}, {14, 6}, {19, 4}, {23, 9}, {24, 34}};
  FillPolygonShaded(img, stone, [](int x, int, const Image&) {
    // Shading uses column bands only: light left of x 15, mid up to x 20, and dark from x 21.
    return x < 15 ? pal::kAsh : x < 21 ? pal::kStone : pal::kSlate;
  });
  constexpr Point kRunes[] = {{17, 11}, {17, 12}, {17, 13}, {16, 12}, {18, 15}, {17, 17}, {17, 18},
                              {18, 19}, {16, 19}, {17, 22}, {17, 23}, {16, 24}, {18, 24}};
  for (const Point& p : kRunes) img.Set(static_cast<int>(p.x), static_cast<int>(p.y), pal::kMint);
  for (int x = 12; x < 24; ++x)
    if (Hash2(x, 2, 5) < 0.6f) img.Set(x, kFootRow - (x % 3 == 0 ? 1 : 0), pal::kLeaf);
  FillRect(img, 0, kFootRow + 1, kFrame, kFrame - kFootRow - 1, kClear);
  // A small pebble is placed at the stone's foot after the clear, so it keeps its full outline.
  ShadedBall(img, 27, 31, 3, 2.5f, pal::kSlate, pal::kStone, pal::kAsh);
  Outline(img, pal::kInk);
  return img;
}

Image PaintTent() {
  Image img(kFrame, kFrame);
  const Point tent[] = {{4, 34}, {18, 9}, {32, 34}};
  FillPolygonShaded(img, tent, [](int x, int, const Image&) {
    // Stripes are three columns wide, offset by one: x 0–1 are striped, 2–4 plain, 5–7 striped.
    const bool stripe = ((x + 1) / 3) % 2 == 0;
    const bool shaded = x >= 18;
    return stripe ? (shaded ? pal::kBlood : pal::kRed) : (shaded ? pal::kSand : pal::kCream);
  });
  const Point door[] = {{15, 34}, {18, 22}, {21, 34}};
  // The door triangle is drawn over the canvas, so the stripes stop at its edges.
  FillPolygon(img, door, pal::kShadow);
  FillRect(img, 18, 4, 1, 6, pal::kWood);
  const Point pennant[] = {{19, 4}, {24, 5.5f}, {19, 7}};
  FillPolygon(img, pennant, pal::kGold);
  Outline(img, pal::kInk);
  return img;
}

Image PaintWindmill(int step) {
  constexpr float kHubX = 18.0f;
  constexpr float kHubY = 15.0f;
  Image img(kFrame, kFrame);
  const Point body[] = {{12, 34}, {14.5f, 15}, {21.5f, 15}, {24, 34}};
  FillPolygonShaded(img, body, [](int x, int y, const Image& shape) {
    // Columns with a clear left neighbour are light. Columns within two of the right edge take
    // tan, as does every fourth row elsewhere.
    if (shape.Get(x - 1, y).a == 0) return pal::kCream;
    if (shape.Get(x + 2, y).a == 0) return pal::kTan;
    return y % 4 == 0 ? pal::kTan : pal::kSand;
  });
  // The roof base, row 16, overlaps the body's top edge, row 15, so no gap shows.
  ConeRoof(img, 18.0f, 9, 16, 5.5f, pal::kScarlet, pal::kRed, pal::kBlood);
  FillRect(img, 0, kFootRow + 1, kFrame, kFrame - kFootRow - 1, kClear);
  Outline(img, pal::kInk);
  FillRect(img, 17, 28, 3, kFootRow - 27, pal::kWood);
  FillRect(img, 17, 21, 2, 2, pal::kInk);
  // The sails are drawn last, over the body, roof and ink. At 30° per step, step 3 turns 90° and
  // matches step 0.
  img.Draw(Sails(kHubX, kHubY, step * 30.0f), 0, 0);
  return img;
}

Image PaintFlowers() {
  Image img(kFrame, kFrame);
  struct Bloom {
    int x, y;
    Rgba petal;
  };
  const Bloom blooms[] = {{10, 12, pal::kPink},  {18, 9, pal::kWhite}, {25, 13, pal::kGold},
                          {14, 19, pal::kGold},  {22, 20, pal::kPink}, {28, 19, pal::kWhite},
                          {8, 20, pal::kWhite}, {18, 25, pal::kPink}};
  for (const Bloom& b : blooms) {
    img.Set(b.x, b.y + 2, pal::kLeaf);
    img.Set(b.x + 1, b.y + 2, pal::kGrass);
    // The four petals form a plus around the centre, and the stem sits one row below the lowest
    // petal.
    for (const auto& [dx, dy] : {std::pair{0, -1}, {-1, 0}, {1, 0}, {0, 1}}) img.Set(b.x + dx, b.y + dy, b.petal);
    // Gold blooms get a rust centre, so the centre stays distinct from the petals.
    img.Set(b.x, b.y, b.petal == pal::kGold ? pal::kRust : pal::kGold);
  }
  // Flowers are ringed in forest green rather than ink, so they read as ground dressing.
  Outline(img, pal::kForest);
  return img;
}

Image PaintMushrooms() {
  Image img(kFrame, kFrame);
  struct Cap {
    float x, y, r;
  };
  constexpr Cap kCaps[] = {{12, 15, 4}, {22, 11, 5}, {23, 21, 3.5f}};
  for (const Cap& c : kCaps) {
    FillRect(img, static_cast<int>(c.x) - 1, static_cast<int>(c.y), 3, static_cast<int>(c.r) + 2, pal::kCream);
    img.Set(static_cast<int>(c.x) + 1, static_cast<int>(c.y) + 1, pal::kSand);
    // The cap is a flattened ball, one wider than r and 0.7 r high, centred half a pixel right of
    // the stem.
    ShadedBall(img, c.x + 0.5f, c.y, c.r + 1.0f, c.r * 0.7f, pal::kBlood, pal::kRed, pal::kScarlet);
    FillRect(img, static_cast<int>(c.x - c.r), static_cast<int>(c.y) + 1, static_cast<int>(c.r * 2) + 2, 1, kClear);
    img.Set(static_cast<int>(c.x) - 1, static_cast<int>(c.y) - 1, pal::kWhite);
    img.Set(static_cast<int>(c.x) + 2, static_cast<int>(c.y) - 2, pal::kWhite);
  }
  Outline(img, pal::kInk);
  return img;
}

Image PaintPebbles() {
  Image img(kFrame, kFrame);
  struct Pebble {
    float x, y, rx, ry;
  };
  constexpr Pebble kPebbles[] = {{11, 13, 3.5f, 2.5f}, {20, 10, 2.5f, 2}, {24, 17, 4, 3}, {14, 21, 3, 2.2f}, {20, 24, 2, 1.6f}};
  for (const Pebble& p : kPebbles) ShadedBall(img, p.x, p.y, p.rx, p.ry, pal::kSlate, pal::kStone, pal::kMist);
  Outline(img, pal::kInk);
  return img;
}

Image PaintReeds() {
  Image img(kFrame, kFrame);
  constexpr int kBaseRow = 24;
  constexpr int kStems[][2] = {{10, 14}, {13, 9}, {15, 12}, {18, 7}, {20, 11}, {23, 8}, {25, 13}, {27, 16}};
  for (const auto& stem : kStems) {
    const int x = stem[0], top = stem[1];
    FillRect(img, x, top, 1, kBaseRow - top, x % 2 ? pal::kGrass : pal::kLeaf);
    // Stems whose top is above row 10 get a three-pixel wood head starting one below the tip.
    if (top < 10) FillRect(img, x, top + 1, 1, 3, pal::kWood);
  }
  Outline(img, pal::kForest);
  return img;
}
