// The objects that stand on overworld cells. Standing objects rest their foot
// on the bottom rows of the frame; flat decorations lie centred in it.
#pragma once

#include "image.h"

// `flagStep` 0..3 waves the flag; a visited castle is shut and flies the hero's colours.
Image PaintCastle(int flagStep, bool visited);
Image PaintOak();
Image PaintPine();
Image PaintBush();
Image PaintBoulder();
Image PaintCottage();
Image PaintRuinedTower();
Image PaintStandingStone();
Image PaintTent();
// `step` turns the sails by a third of a quarter turn.
Image PaintWindmill(int step);
Image PaintFlowers();
Image PaintMushrooms();
Image PaintPebbles();
Image PaintReeds();
