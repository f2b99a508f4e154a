// A throwaway data folder for sound tests: the framework looks asset paths up
// under it while it lives, and it holds whatever sound files a test writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../temp_folder.h"
#include "files.h"

namespace sound_test {

class ScratchDataRoot {
 public:
  ScratchDataRoot() { sys::SetDataRoot(folder_.path().string()); }
  ~ScratchDataRoot() { sys::SetDataRoot(""); }  // back to the folder beside the executable
  ScratchDataRoot(const ScratchDataRoot&) = delete;
  ScratchDataRoot& operator=(const ScratchDataRoot&) = delete;

  // A short mono 16-bit click at `path` under the root.
  void WriteWav(const std::string& path) const {
    const std::vector<int16_t> samples = {0, 12000, -12000, 0};
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
    std::ofstream out = Create(path);
    out.write("RIFF", 4);
    Le32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Le32(out, 16);
    Le16(out, 1);      // PCM
    Le16(out, 1);      // mono
    Le32(out, 22050);  // frames per second
    Le32(out, 22050 * 2);
    Le16(out, 2);   // bytes per frame
    Le16(out, 16);  // bits
    out.write("data", 4);
    Le32(out, dataBytes);
    for (int16_t s : samples) Le16(out, static_cast<uint16_t>(s));
  }

  void WriteGarbage(const std::string& path) const { Create(path) << "not a sound at all"; }

 private:
  std::ofstream Create(const std::string& path) const {
    const std::filesystem::path full = folder_.path() / path;
    std::filesystem::create_directories(full.parent_path());
    return std::ofstream(full, std::ios::binary);
  }
  static void Le16(std::ofstream& out, uint16_t v) {
    const char bytes[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
  }
  static void Le32(std::ofstream& out, uint32_t v) {
    Le16(out, static_cast<uint16_t>(v & 0xffff));
    Le16(out, static_cast<uint16_t>(v >> 16));
  }

  scratch::TempFolder folder_;
};

}  // namespace sound_test
