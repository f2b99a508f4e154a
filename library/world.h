// The shared random generator, the world arrays' resets and small world
// helpers.
#pragma once

int bb_vorn_SeedRnd(int seed);
int bb_vorn_Rand(float lo, float hi);
int bb_vorn_Rand(float hi);
int bb_vorn_ResetGrid();
int bb_vorn_ResetPlrs();
int bb_vorn_ResetObjs();
int bb_vorn_ResetParticles();
int bb_vorn_ResetStars();
int bb_vorn_FlushGame(int grid, int players, int objects);
int bb_vorn_FreeObj(int max, int stride);
int bb_vorn_WhichWayDoIGo(float from, float to, int lo, int hi);
float bb_vorn_Dist(float x1, float y1, float x2, float y2);

namespace vorn {
// One step of the shared generator: a draw in 0 <= u < 1.
float NextRandom();

// The cells whose castle counter can be above zero: every castle of the
// world and any cell given a counter. Counting down only these gives what a
// sweep of the whole grid gives, at a thousandth of the cost. A cell stays
// listed once it is (a listed cell at zero is left alone by the count-down).
void ListCastleCell(int cell);
// Lists the castles of a row whose sites were just stored.
void ListCastlesInRow(int row);
// Takes one from every listed counter above zero.
void CountDownCastles();
}  // namespace vorn
