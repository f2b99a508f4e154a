// The WAV, PNG and Ogg loaders, picked by the build (BRONDEL_FUZZ_MEDIA).
#include <cstdint>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "pcm.h"
#include "sheet.h"

namespace {

// The PNG loader reads a path: the bytes go to a file that lives in memory.
void LoadPng(const uint8_t* data, size_t size) {
  const int fd = ::memfd_create("fuzz.png", 0);
  if (fd < 0) return;
  if (::write(fd, data, size) == static_cast<ssize_t>(size)) {
    sys::ReadPng("/proc/self/fd/" + std::to_string(fd));
  }
  ::close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  const std::string media = BRONDEL_FUZZ_MEDIA;
  if (media == "wav") sys::DecodeWav(bytes);
  if (media == "ogg") sys::DecodeOgg(bytes);
  if (media == "png") LoadPng(data, size);
  return 0;
}
