// Slot 5 "tiles": the overworld ground, paths, height edges and every site
// object (castles, trees, buildings, the windmill and ground decorations).
#pragma once

#include "sheet_writer.h"

Sheet PaintOverworldSheet();
// Review pictures of small pieces of world laid out from `tiles` as the game
// draws them: every kind of ground meeting every other, and roads turning,
// climbing a step and reaching castles at their gates.
void WriteOverworldReviews(const OutputDirs& out, const Sheet& tiles);
