// Files the framework reads: whole-file reads and the data folder that
// relative asset paths are looked up in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sys {

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, size_t maxBytes = SIZE_MAX);

// The folder that asset paths are relative to: "data" beside the executable,
// unless a host or test chose another.
const std::string& DataRoot();
void SetDataRoot(const std::string& root);
// "511/gfx.png" -> "<data root>/511/gfx.png"; absolute paths pass through.
std::string DataPath(const std::string& relative);

// One line on stderr naming a data file that is missing or does not decode;
// the game goes on without it, and each file is named once.
void WarnUnusableDataFile(const std::string& path);

}  // namespace sys
