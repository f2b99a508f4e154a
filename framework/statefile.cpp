#include "statefile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files.h"

namespace sys {

namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinkHops = 8;
constexpr int kMaxKeptCopies = 1000;

std::string Reason(const std::string& what) { return what + ": " + std::strerror(errno); }

// Where the text really lives: a symbolic link keeps pointing where it did,
// and its target is replaced instead.
std::string LinkTarget(const std::string& path) {
  fs::path at = path;
  std::error_code error;
  for (int hop = 0; hop < kMaxLinkHops && fs::is_symlink(at, error); ++hop) {
    const fs::path next = fs::read_symlink(at, error);
    if (error) break;
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  return at.string();
}

std::string FolderOf(const std::string& path) {
  const std::string folder = fs::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

// The name the n-th kept copy of `path` gets: ".bak", then ".bak2", ...
std::string KeptName(const std::string& path, int n) {
  return path + ".bak" + (n > 1 ? std::to_string(n) : "");
}

// A second name for the old file costs no copy and needs no read permission;
// where the file system has no such links the file itself moves aside.
bool KeepAside(const std::string& path, std::string& why) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return true;
  for (int n = 1; n <= kMaxKeptCopies; ++n) {
    const std::string kept = KeptName(path, n);
    if (::link(path.c_str(), kept.c_str()) == 0) {
      std::fprintf(stderr, "Brondel: %s could not be used; its bytes are kept in %s\n",
                   path.c_str(), kept.c_str());
      return true;
    }
    if (errno == EEXIST) continue;
    std::error_code error;
    if (fs::exists(kept, error)) continue;
    if (std::rename(path.c_str(), kept.c_str()) == 0) {
      std::fprintf(stderr, "Brondel: %s could not be used; it was moved to %s\n", path.c_str(),
                   kept.c_str());
      return true;
    }
    why = Reason("cannot keep the unusable " + path + " aside as " + kept);
    return false;
  }
  why = "cannot keep the unusable " + path + " aside: too many kept copies beside it";
  return false;
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The stored file keeps its permissions; a new one stays private to its
// player, as mkstemp made it.
void KeepMode(int fd, const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
  ::fchmod(fd, (info.st_mode & 07777) | S_IRUSR | S_IWUSR);
}

// Without this the rename may not survive a power cut.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

void Report(const std::string& why) {
  std::fprintf(stderr, "Brondel: the settings and scores of this play were not saved: %s\n",
               why.c_str());
}

}  // namespace

bool WriteStateFile(const std::string& path, const std::string& text, std::string& why) {
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    why = Reason("cannot create a file in " + FolderOf(path));
    return false;
  }
  KeepMode(fd, path);
  if (!WriteAll(fd, text) || ::fsync(fd) != 0) why = Reason("cannot write " + temporary);
  if (::close(fd) != 0 && why.empty()) why = Reason("cannot write " + temporary);
  if (why.empty() && std::rename(temporary.c_str(), path.c_str()) != 0) {
    why = Reason("cannot replace " + path);
  }
  if (!why.empty()) {
    ::unlink(temporary.c_str());
    return false;
  }
  SyncFolder(FolderOf(path));
  return true;
}

std::string StateFile::Load() {
  std::error_code error;
  if (!fs::exists(path_, error)) return {};
  const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path_, kMaxStateBytes);
  if (!bytes) {
    keepAside_ = true;
    return {};
  }
  return std::string(bytes->begin(), bytes->end());
}

bool StateFile::Save(const std::string& text) {
  const std::string target = LinkTarget(path_);
  std::string why;
  if (keepAside_ && !KeepAside(target, why)) {
    Report(why);
    return false;
  }
  keepAside_ = false;
  if (!WriteStateFile(target, text, why)) {
    Report(why);
    return false;
  }
  return true;
}

}  // namespace sys
