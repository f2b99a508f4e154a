// The two tunes: "Homeward" for the overworld and "Intense" for the castle
// fights. Both are seamless loops of more than thirty seconds.
#pragma once

#include "synth.h"

constexpr int kMusicRate = 44100;

Samples ComposeHomeward();
Samples ComposeIntense();
