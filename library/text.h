// Bitmap-font text, laid out with a fixed advance table and queued as one
// image entry per visible glyph.
#pragma once

#include "runtime.h"

// Returns the final pen x, truncated toward zero (0 with no font loaded).
int bb_vorn_Text(float x, float y, const String& text, float ax, float ay, float wavePhase,
                 float waveAmp);
int bb_vorn_Text(float x, float y, const String& text, float ax, float ay);
int bb_vorn_LoadFont(int slot, const String& name);

namespace vorn {
// The advance table, filled into bb_vorn_VORN_FontKern at start-up.
void FillFontKern();
}  // namespace vorn
