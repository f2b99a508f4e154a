// The options overlay: a scrolling list of setting rows.
#pragma once

#include "runtime.h"

int bb_vorn_Options();
int bb_vorn_Option(int y, int setting, int row, int icon, const String& label, int min, int max,
                   int style);
