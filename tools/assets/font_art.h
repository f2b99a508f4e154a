// Slot 99 "bandwidth": the game's one font. Frame = character code - 32;
// the glyphs are pixel letters, white on a dark outline, each within the
// columns its advance gives it; frames 96..124 picture the controls.
#pragma once

#include "sheet_writer.h"

Sheet PaintFontSheet();

// The advance of a character at size 1, as the text layout steps it.
int GlyphAdvance(char ch);
