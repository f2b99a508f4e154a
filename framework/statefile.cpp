#include "statefile.h"

#include <cstdio>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "files.h"

namespace sys {

std::string ReadStateFile(const std::string& path) {
  const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path, kMaxStateBytes);
  if (!bytes) return {};
  return std::string(bytes->begin(), bytes->end());
}

namespace {

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool WriteStateFile(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace sys
