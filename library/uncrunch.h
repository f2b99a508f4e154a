// The run-length unpacker for the packed texts the game carries (the world rows).
#pragma once

#include "runtime.h"

// Unpacks runs of a count letter and the character it repeats; anything that
// stands where a count letter belongs and is none is skipped.
String bb_vorn_Uncrunch(const String& packed);
