// The display list and the draw style: nothing draws during an update; every
// drawing operation appends one entry stamped with the current style.
#pragma once

#include "runtime.h"

int bb_vorn_DrawImg(int slot, float x, float y, int frame);
// hx = hy = 0 places the rectangle by its top-left corner, 1 by its centre.
int bb_vorn_Rect(float x, float y, float w, float h, float hx = 0, float hy = 0);
int bb_vorn_Triangle(float x1, float y1, float x2, float y2, float x3, float y3);
int bb_vorn_Line(float x1, float y1, float x2, float y2);
int bb_vorn_SetSkew(float sx, float sy);

// a = -100 keeps the current alpha.
int bb_vorn_SetCol(float r, float g, float b, float a = -100.0f);
int bb_vorn_Alpha(float a);
// sy = -37171 (not given) makes both sizes sx.
int bb_vorn_SetSize(float sx, float sy = -37171.0f);
int bb_vorn_SetRot(float r);
int bb_vorn_SetCLSCol(int r, int g, int b, float a);
int bb_vorn_Ink(int n, float bright);
int bb_vorn_InkRot(float angle, float sat, float bright);
int bb_vorn_BGRot(float angle, float sat, float bright);
int bb_vorn_ResetDraw();

int bb_vorn_LoadImg(int slot, const String& name, int w, int h, int frames);

namespace vorn {

// Appends an entry of `kind` carrying the current style, or returns null when
// the list is full. The caller writes the parameters.
float* AppendEntry(int kind);
// The path of an image or font slot: "common/<name>.png" above 69, else under
// the game number.
String ImagePath(int slot, const String& name);
// The tiled backdrop shared by the options, credits and name-entry screens.
void OverlayBackdrop();

}  // namespace vorn
