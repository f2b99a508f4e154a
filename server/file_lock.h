// A file held by this process alone while the object lives, so a second
// server given the same file is refused at once rather than after waiting.
//
// The lock is flock(2) on the file itself: it follows the file whatever path
// or link names it, leaves nothing beside it, and on Linux never meets the
// record locks SQLite takes on the same file. Closing any descriptor of a file
// drops the process's record locks on it, so the lock must outlive every
// connection to the file.
#pragma once

#include <string>

namespace scoreserver {

class FileLock {
 public:
  // Creates the file when it is missing; throws std::runtime_error when it
  // cannot be opened or another process holds it.
  explicit FileLock(const std::string& path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // The file's size when it was taken: 0 for a new file.
  long long size() const { return size_; }

 private:
  int fd_ = -1;
  long long size_ = 0;
};

}  // namespace scoreserver
