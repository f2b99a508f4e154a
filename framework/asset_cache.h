// Decoding ahead of need. A PNG sheet or an Ogg tune takes tens of
// milliseconds to decode, longer than an update; the cache decodes every
// sheet and tune of the data folder on background threads at start-up, so
// that the loading screen and a tune's start find them ready.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "pcm.h"
#include "sheet.h"

namespace sys::cache {

// Starts decoding every .png and .ogg under the data folder, smallest first.
void PrefetchDataFolder();

// The sheet at `path` with premultiplied alpha: from the cache (waiting for a
// decode in flight) or decoded now. Null when it cannot be read. The cache
// lets go of it: once a texture is made the pixels are not wanted again, and
// a sheet loaded a second time is decoded again.
std::shared_ptr<const Sheet> TakePremultipliedPng(const std::string& path);
// The whole tune at `path`, decoded once and kept.
std::shared_ptr<const Pcm> Ogg(const std::string& path);

// Waits for the workers and forgets everything (tests boot many games).
void Reset();

}  // namespace sys::cache
