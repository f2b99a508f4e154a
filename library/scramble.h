// The score scrambler: a position-dependent substitution driven by a table
// built from a key phrase and the game number.
#pragma once

#include "runtime.h"

int bb_vorn_Rescramble();
int bb_vorn_SetKeyword(const String& keyPhrase);
int bb_vorn_SetGameNumber(int number);
String bb_vorn_Scramble(const String& text);
