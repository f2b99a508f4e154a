// 16-bit PCM mono WAV files.
#pragma once

#include <string>

#include "synth.h"

// Samples are clipped to -1..1; false when the file cannot be written.
bool WriteWav(const std::string& path, const Samples& samples, int rate);
