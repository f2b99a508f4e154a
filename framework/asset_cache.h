// Decoding ahead of need. A PNG sheet takes up to tens of milliseconds to
// decode, longer than an update; the cache decodes every sheet of the data
// folder on background threads at start-up, so that the loading screen finds
// them ready. Tunes are not decoded ahead: they are decoded a piece at a time
// as they play.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "sheet.h"

namespace sys::cache {

// Starts decoding every .png under the data folder, smallest first.
void PrefetchDataFolder();

// The sheet at `path` with premultiplied alpha, in bands of rows: from the
// cache (waiting for a decode in flight) or decoded now. Nothing when it
// cannot be read. The cache
// lets go of it: once a texture is made the pixels are not wanted again, and
// a sheet loaded a second time is decoded again.
std::optional<SheetBands> TakePremultipliedPng(const std::string& path);

// Waits for the workers and forgets everything (tests boot many games).
void Reset();

}  // namespace sys::cache
