// The title screen's pictures: the backdrop in three layers (slot 68), the
// "Brondel" wordmark (slot 69) and the library logo of the loading screen
// (slots 95 and 96, one file).
#pragma once

#include "sheet_writer.h"

Sheet PaintTitleBackdrop();
Sheet PaintWordmark();
Sheet PaintLibraryLogo();
