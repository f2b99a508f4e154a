// Slot 6 "tiles2": the castle arena's walls, floor and gate. The game draws
// them at half alpha over a coloured background, so they are light greys
// that let the colour through.
#pragma once

#include "sheet_writer.h"

Sheet PaintArenaSheet();
