// The game's sound effects, each short and with its own character.
#pragma once

#include <string>
#include <vector>

#include "synth.h"

constexpr int kEffectRate = 22050;

struct SoundEffect {
  int id;
  Samples samples;
};

std::vector<SoundEffect> MakeSoundEffects();

// Where the game looks for effect `id` under its data folder.
std::string EffectPath(int id);
