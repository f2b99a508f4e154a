// The credits overlay and its table of rows.
#pragma once

#include "runtime.h"

int bb_vorn_AddCredit(const String& heading, const String& line1, const String& line2,
                      const String& line3, const String& line4);
int bb_vorn_DefaultCredits();
int bb_vorn_Credits();
