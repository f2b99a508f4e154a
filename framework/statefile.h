// The saved-state file: one text, written whole and read whole.
#pragma once

#include <string>

namespace sys {

constexpr const char* kStateFile = "./.dravelstate";
// A state larger than this is not ours (or is damaged) and counts as absent.
constexpr size_t kMaxStateBytes = 1u << 20;

// The stored text, or "" when there is none or it is too large.
std::string ReadStateFile(const std::string& path);
// Writes beside the file first, flushes, then renames over it, so a crash
// mid-write leaves the last good state in place. False when it failed.
bool WriteStateFile(const std::string& path, const std::string& text);

}  // namespace sys
