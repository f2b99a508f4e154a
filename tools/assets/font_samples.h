// Review pictures of the font as the game sets it: a sentence, the digits
// and the menu words laid out with the advance table at the sizes the game
// uses (0.25 and 0.5 on the credits and the scoreboard, 1 in menus, 2 in
// banners), and the score tinted over grass as a small window shows it.
#pragma once

#include "sheet_writer.h"

void WriteFontSamples(const OutputDirs& out, const Sheet& font);
