#include "arena_art.h"

#include <algorithm>

#include "noise.h"
#include "palette.h"

namespace {

constexpr int kFrame = sheet::kTiles2Layout.frameWidth;
// Arena cells are 32 frame pixels apart; every pattern repeats at that period.
constexpr int kPeriod = 32;

enum Side { kTop = 1, kRight = 2, kBottom = 4, kLeft = 8 };

constexpr int kCapDepth = 4;
constexpr int kFaceDepth = 15;
constexpr int kShadowDepth = 3;
constexpr int kBrickLength = 8;
constexpr int kBrickHeight = 5;
// The door of the gate, across the wall.
constexpr int kDoorFrom = 10;
constexpr int kDoorTo = 25;

Rgba FloorPixel(int x, int y) {
  constexpr int kSlab = 16;
  const int row = (y % kPeriod) / kSlab;
  const int u = (x + row * kSlab / 2) % kSlab;
  const int v = y % kSlab;
  if (u == kSlab - 1 || v == kSlab - 1) return pal::kStone;
  if (v == 0) return pal::kWhite;
  const int slab = ((x + row * kSlab / 2) % kPeriod) / kSlab + row * 2;
  return Hash2(x % kPeriod, y % kPeriod, 90 + slab) < 0.12f ? pal::kAsh : pal::kMist;
}

// A wall seen from the room: its cap at the outer edge, then a face of
// bricks, then its shadow on the floor. `along` runs with the wall, `depth`
// counts in from the outer edge.
Rgba WallPixel(int along, int depth, int x, int y) {
  if (depth < kCapDepth) return depth == kCapDepth - 1 ? pal::kStone : pal::kMist;
  const int face = depth - kCapDepth;
  if (face < kFaceDepth) {
    const int course = face / kBrickHeight;
    const int u = (along + (course % 2) * kBrickLength / 2) % kBrickLength;
    const int v = face % kBrickHeight;
    if (v == kBrickHeight - 1 || u == kBrickLength - 1) return pal::kStone;
    return v == 0 ? pal::kMist : pal::kAsh;
  }
  if (face < kFaceDepth + kShadowDepth) {
    const bool near = face < kFaceDepth + kShadowDepth / 2;
    return near || ((x + y) & 1) ? pal::kStone : FloorPixel(x, y);
  }
  return FloorPixel(x, y);
}

Rgba DoorPixel(int along, int depth) {
  constexpr int kArchTop = kCapDepth + 2;
  const int centre2 = kDoorFrom + kDoorTo;
  const int half = (kDoorTo - kDoorFrom) / 2;
  const int dx2 = std::abs(2 * along - centre2);
  // The arch: the door's top corners are rounded off.
  if (depth < kArchTop + 3 && dx2 > 2 * half - 2 * (depth - kArchTop)) return pal::kSlate;
  if (along == kDoorFrom || along == kDoorTo) return pal::kSlate;
  if (depth == kArchTop + 4 || depth == kArchTop + 10) return pal::kShadow;
  return (along - kDoorFrom) % 3 == 0 ? pal::kWood : pal::kTan;
}

// The distance from the outer edge of the nearest walled side, and the
// coordinate that runs along that side.
struct WallSpot {
  int along;
  int depth;
  int side;
};

WallSpot NearestWall(int sides, int x, int y) {
  // Walls on the far sides are measured from the frame's last row or
  // column, which stays visible there because no cell is drawn beyond.
  const WallSpot spots[] = {{x, y, kTop}, {y, kFrame - 1 - x, kRight}, {x, kFrame - 1 - y, kBottom}, {y, x, kLeft}};
  WallSpot best{0, 1 << 20, 0};
  for (const WallSpot& s : spots)
    if ((sides & s.side) && s.depth < best.depth) best = s;
  return best;
}

Image ArenaTile(int sides, bool gate) {
  Image img(kFrame, kFrame);
  for (int y = 0; y < kFrame; ++y) {
    for (int x = 0; x < kFrame; ++x) {
      const WallSpot w = NearestWall(sides, x, y);
      Rgba c = w.side == 0 ? FloorPixel(x, y) : WallPixel(w.along, w.depth, x, y);
      // The door is cut into the bottom wall's face wherever the corner mitre falls.
      const int doorDepth = kFrame - 1 - y;
      const bool inDoor = gate && doorDepth >= kCapDepth + 2 && doorDepth < kCapDepth + kFaceDepth &&
                          x >= kDoorFrom && x <= kDoorTo;
      if (inDoor) c = DoorPixel(x, doorDepth);
      // The floor is drawn see-through, so where the next cell overlaps this
      // one only the next cell paints, or the overlap would show as a grid.
      const bool underNext = (x >= kPeriod && !(sides & kRight)) || (y >= kPeriod && !(sides & kBottom));
      img.Set(x, y, underNext ? kClear : c);
    }
  }
  return img;
}

}  // namespace

Sheet PaintArenaSheet() {
  Sheet s(sheet::kTiles2Layout);
  struct Tile {
    int frame;
    int sides;
    bool gate;
  };
  constexpr Tile kTiles[] = {
      {sheet::kArenaTopLeft, kTop | kLeft, false},
      {sheet::kArenaTop, kTop, false},
      {sheet::kArenaTopNarrow, kTop | kLeft | kRight, false},
      {sheet::kArenaTopRight, kTop | kRight, false},
      {sheet::kArenaLeft, kLeft, false},
      {sheet::kArenaFloor, 0, false},
      {sheet::kArenaMiddleNarrow, kLeft | kRight, false},
      {sheet::kArenaRight, kRight, false},
      {sheet::kArenaBottomLeft, kBottom | kLeft, false},
      {sheet::kArenaBottom, kBottom, false},
      {sheet::kArenaGate, kBottom, true},
      {sheet::kArenaBottomRight, kBottom | kRight, false},
      {sheet::kArenaGateInCorner, kBottom | kRight, true},
  };
  for (const Tile& t : kTiles) s.Put(t.frame, ArenaTile(t.sides, t.gate));
  return s;
}
