// Slot 5 "tiles": the overworld ground, paths, height edges and every site
// object (castles, trees, buildings, the windmill and ground decorations).
#pragma once

#include "sheet_writer.h"

Sheet PaintOverworldSheet();
