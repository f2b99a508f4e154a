// The interface sheets: pause and menu icons (slot 90), option icons and the
// overlay backdrop (slot 81), spare round buttons (slot 80), the score panel
// (slot 82) and the turning circles (slot 91).
#pragma once

#include "sheet_writer.h"

Sheet PaintIconSheet();
Sheet PaintOptionSheet();
Sheet PaintButtonSheet();
Sheet PaintScoreboardSheet();
Sheet PaintCircleSheet();
