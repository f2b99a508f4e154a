// Slot 2 "nme": the ten castle enemies, two frames each, growing bigger,
// darker and more menacing with their kind.
#pragma once

#include "sheet_writer.h"

Sheet PaintEnemySheet();
