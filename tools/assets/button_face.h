// The round face shared by the interface buttons: a coloured disc with a
// light rim and a dark outline.
#pragma once

#include "smooth_art.h"

void PaintButtonFace(Image& img, float cx, float cy, float r, Rgba face);
// A white symbol with a dark outline, the way every interface symbol is finished.
void PaintSymbol(Image& img, const Shape& s, float inkWidth);
