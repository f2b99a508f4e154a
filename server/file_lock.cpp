/*
 * Opens or creates the file, takes an exclusive non-blocking flock on it and records its size,
 * throwing with the system's reason when any step fails; the destructor closes the descriptor,
 * which releases the lock.
 */
#include "file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace scoreserver {

FileLock::FileLock(const std::string& path) {
  fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
  if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    // errno is saved before close, which may overwrite it.
    const int error = errno;
    close(fd_);
    if (error == EWOULDBLOCK) {
      throw std::runtime_error(path + " is in use by another score server");
    }
    throw std::runtime_error("cannot lock " + path + ": " + std::strerror(error));
  }
  struct stat status {};
  if (fstat(fd_, &status) != 0) {
    const int error = errno;
    close(fd_);
    throw std::runtime_error("cannot read " + path + ": " + std::strerror(error));
  }
  size_ = status.st_size;
}

FileLock::~FileLock() { close(fd_); }

}  // namespace scoreserver
