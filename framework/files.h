// Files the framework reads: whole-file reads and the data folder that
// relative asset paths are looked up in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sys {

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, size_t maxBytes = SIZE_MAX);

// The folder that asset paths are relative to, unless a host or test chose
// another: DataRootFor the running executable's folder.
const std::string& DataRoot();
void SetDataRoot(const std::string& root);
// "data" beside the executable where that folder exists (a build folder),
// else the installed data folder reached from the executable's folder by the
// install layout's relative path; "data" beside it when neither exists, so a
// missing file is named where a build would have put it.
std::string DataRootFor(const std::string& executableDir);
// The install layout's path from the executable's folder to its data folder,
// e.g. "../share/games/brondel/data".
const char* InstalledDataFromExecutable();
// "511/gfx.png" -> "<data root>/511/gfx.png"; absolute paths pass through.
std::string DataPath(const std::string& relative);

// One line on stderr naming a data file that is missing or does not decode;
// the game goes on without it, and each file is named once.
void WarnUnusableDataFile(const std::string& path);

}  // namespace sys
