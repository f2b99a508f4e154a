// The overworld's ground as it is drawn cell by cell: the ground of the
// cell's height, its path, and a mark on each side where the height changes.
#pragma once

class c_MyGame;

namespace terrain {

// Draws the ground of cell (x, y) with its frame's handle at (sx, sy); the
// draw size must be set already.
void DrawCell(c_MyGame& game, int x, int y, float sx, float sy);

}  // namespace terrain
