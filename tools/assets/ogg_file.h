// Ogg Vorbis files through libvorbisenc.
#pragma once

#include <string>

#include "synth.h"

// Mono, variable bit rate at `quality` (-0.1..1); false when the file cannot
// be written. The stream serial number is fixed so the bytes never change.
bool WriteOgg(const std::string& path, const Samples& samples, int rate, float quality);
