// The particle sheets (slots 70..74). Particles are tinted by the game, so
// everything here is white and grey, shaped by alpha. The game throws chips
// (slot 70) when an enemy bursts and glints (slot 71) where a bullet strikes,
// both in hard pixels; the smoke, dots and stars are spares.
#pragma once

#include "sheet_writer.h"

Sheet PaintFilledShapes();
Sheet PaintOutlinedShapes();
Sheet PaintSmokePuffs();
Sheet PaintDotClusters();
Sheet PaintStars();
