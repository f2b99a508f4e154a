/*
 * Finds and reads the game's data files. The data root is worked out once from where the
 * executable is, unless it has been set. Relative paths are joined to that root. Whole files are
 * read up to a size limit, and each unusable file is named on stderr only once.
 */
#include "files.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

namespace sys {

namespace {

// A function-local static that stays empty until DataRoot or SetDataRoot fills it.
std::string& RootStorage() {
  static std::string root;
  return root;
}

// Set by the build from its install directories.
#ifndef BRONDEL_INSTALLED_DATA
#define BRONDEL_INSTALLED_DATA "../share/games/brondel/data"
#endif

std::string ForRunningExecutable() {
  std::error_code error;
  // On Linux /proc/self/exe links to the running program. If it cannot be read, the fallback is
  // "data", taken relative to the working directory.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "data";
  return DataRootFor(exe.parent_path().string());
}

bool IsFolder(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

}  // namespace

// Reads in 64 KiB chunks. With maxBytes 100000 and a 131072-byte file, the second chunk would
// bring the total to 131072, so nothing is returned. An empty file gives an empty vector.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, size_t maxBytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::vector<uint8_t> bytes;
  uint8_t buffer[65536];
  bool tooLarge = false;
  for (;;) {
    const size_t n = std::fread(buffer, 1, sizeof buffer, file);
    if (n == 0) break;
    if (bytes.size() + n > maxBytes) {
      tooLarge = true;
      break;
    }
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  // fread returns 0 both at the end of the file and on an error, so the error flag is checked
  // after the loop.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed || tooLarge) return std::nullopt;
  return bytes;
}

const std::string& DataRoot() {
  std::string& root = RootStorage();
  // An empty root counts as not set, so SetDataRoot("") makes the next call work the root out
  // again.
  if (root.empty()) root = ForRunningExecutable();
  return root;
}

const char* InstalledDataFromExecutable() { return BRONDEL_INSTALLED_DATA; }

// For executable dir /opt/g/bin, this tries /opt/g/bin/data first, then the normalised installed
// path. If neither folder exists it returns the first path anyway.
std::string DataRootFor(const std::string& executableDir) {
  const std::filesystem::path dir(executableDir);
  const std::filesystem::path beside = dir / "data";
  if (IsFolder(beside)) return beside.string();
  const std::filesystem::path installed = (dir / InstalledDataFromExecutable()).lexically_normal();
  if (IsFolder(installed)) return installed.string();
  return beside.string();
}

void SetDataRoot(const std::string& root) { RootStorage() = root; }

void WarnUnusableDataFile(const std::string& path) {
  static std::mutex mutex;
  static std::set<std::string> named;
  std::lock_guard<std::mutex> lock(mutex);
  // The set's insert reports false when the path is already there, so each path is printed once.
  if (!named.insert(path).second) return;
  std::error_code error;
  const char* what = std::filesystem::exists(path, error) ? "cannot be decoded" : "is missing";
  std::fprintf(stderr, "Brondel: data file %s %s\n", path.c_str(), what);
}

std::string DataPath(const std::string& relative) {
  if (!relative.empty() && relative[0] == '/') return relative;
  return DataRoot() + "/" + relative;
}

}  // namespace sys
