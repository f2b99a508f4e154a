// cmap: the world map as packed rows, handed out one row at a time.
#pragma once

#include "runtime.h"

// The packed site-layer and height-layer texts of the row fetched last.
extern String bb_cmap_cmpa;
extern String bb_cmap_cmpb;

// Fetches a row into bb_cmap_cmpa and bb_cmap_cmpb; a row outside 0..1023
// leaves them as they are. Always 0.
int bb_cmap_GetCmp(int row);
