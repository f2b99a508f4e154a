// The saved-state file: one text, written whole and read whole. A file that
// could not be used is never replaced without keeping its bytes, and every
// failed save says why on stderr.
#pragma once

#include <string>

namespace sys {

constexpr const char* kStateFile = "./.dravelstate";
// A state larger than this is not ours (or is damaged) and counts as absent.
constexpr size_t kMaxStateBytes = 1u << 20;

class StateFile {
 public:
  explicit StateFile(std::string path) : path_(std::move(path)) {}

  // The stored text, or "" when there is none, or when it cannot be read or
  // is too large (the file is then kept aside before the next save).
  std::string Load();
  // The game's own checks refused the text that Load gave.
  void KeepAsideBeforeSave() { keepAside_ = true; }
  // Replaces the stored text, through a symbolic link to its target. False,
  // with one line on stderr saying why, when it was not stored.
  bool Save(const std::string& text);

 private:
  std::string path_;
  bool keepAside_ = false;
};

// Writes a file unique to this writer beside `path`, flushes it and its
// folder, then renames it over `path`: a crash or a second writer never
// leaves a short file. On failure `why` says what went wrong.
bool WriteStateFile(const std::string& path, const std::string& text, std::string& why);

}  // namespace sys
