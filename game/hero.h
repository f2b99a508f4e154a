// What the overworld, the castle and the run control share about the hero:
// player 1's record, the stick that steers it, its walking frame and aim.
#pragma once

#include "vorn.h"

namespace hero {

// The "gfx" sheet: the hero, its shots and the pickups.
constexpr int kImageSlot = 1;

// Where the hero is (its record's place field).
constexpr float kPlaceWorld = 0;
constexpr float kPlaceCastle = 1;

// One overworld cell is 63 world pixels; one arena cell 64.
constexpr float kWorldCell = 63.0f;
constexpr float kArenaCell = 64.0f;

// Field `field` of player 1's record.
inline float& Plr(int field) { return bb_vorn_plr[static_cast<size_t>(field)]; }

struct Stick {
  float x, y;
};

// Player 1's left stick, or the pointer pad while a pointer is down.
Stick ReadStick();

// Stand, or the walking frames of the way the hero faces.
int WalkFrame();

// Updates the walk animation: on while the stick is pushed, back to 0 at rest.
void Walk(Stick stick);

// Faces left or right by the stick, leaving it alone near the middle.
void Face(Stick stick);

// Turns the aim at most 16 degrees toward the stick's direction (0 points down).
void TurnAim(Stick stick, int aimField, int targetField);

// Where the hero stands: the record fields of a whole cell and the offset
// within it, on the overworld or in the arena.
struct Place {
  int cellX, cellY, offX, offY;
};
constexpr Place kOnWorld{kPlrCellX, kPlrCellY, kPlrOffX, kPlrOffY};
constexpr Place kInArena{kPlrCastleCellX, kPlrCastleCellY, kPlrCastleOffX, kPlrCastleOffY};

inline float PositionX(const Place& p) { return Plr(p.cellX) + Plr(p.offX); }
inline float PositionY(const Place& p) { return Plr(p.cellY) + Plr(p.offY); }

// Moves the offsets by the stick, a twentieth of a cell at full stick.
void Move(Stick stick, const Place& place);

// Carries an offset beyond half a cell into the cell number, x first.
void CarryCells(const Place& place);

// Points the camera target, and with `jump` the camera, at the hero's cell.
void AimCameraAtHero(bool jump);

}  // namespace hero
