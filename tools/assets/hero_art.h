// Slot 1 "gfx": the hero on land and swimming, the shot and the pickups.
#pragma once

#include "sheet_writer.h"

Sheet PaintHeroSheet();
// The hero standing, at frame size: the title picture enlarges it.
Image PaintHeroStanding();
// The hero's frames of `gfx` enlarged side by side, for people to review.
Image PaintHeroReview(const Sheet& gfx);
