// Sound effects by number on 32 channels in turn, and one music tune by name.
#pragma once

#include "runtime.h"

int bb_vorn_LoadSFX(int n);
// rate -1 draws a random pitch (0.7..1.3 below id 91, 1 from 91).
int bb_vorn_PlaySFX(int id, float rate = -1.0f, float volume = 1.0f, float pan = 0.0f);
int bb_vorn_PlayTune(const String& name, int flags);
int bb_vorn_StopTune();
int bb_vorn_PauseTune();
int bb_vorn_ResumeTune();

namespace vorn {
// Clamps the music setting to 0..10 in place and gives the volume it stands for.
float MusicVolume();
}  // namespace vorn
