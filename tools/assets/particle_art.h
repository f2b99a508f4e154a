// The particle sheets (slots 70..74). Particles are tinted by the game, so
// everything here is white and grey, shaped by alpha.
#pragma once

#include "sheet_writer.h"

Sheet PaintFilledShapes();
Sheet PaintOutlinedShapes();
Sheet PaintSmokePuffs();
Sheet PaintDotClusters();
Sheet PaintStars();
