// The font's pictures of controls: joypad buttons and sticks (frames 96..110)
// and keyboard key caps (frames 112..124), each no wider than the 56-pixel
// step the layout gives a button code.
#pragma once

#include "sheet_writer.h"

void PutControlGlyphs(Sheet& font);
