// Slot 99 "bandwidth": the game's one font. Frame = character code - 32;
// the glyphs are white on a dark outline, centred in their cells and narrow
// enough for the fixed advance table; frames 96..124 picture the controls.
#pragma once

#include "sheet_writer.h"
#include "typeface.h"

Sheet PaintFontSheet(const Typeface& face);

// The advance of a character at size 1, as the text layout steps it.
int GlyphAdvance(char ch);
