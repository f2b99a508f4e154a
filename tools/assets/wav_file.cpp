/*
 * Writes samples as a mono 16-bit PCM WAV file. It builds a 44-byte RIFF header with Put16 and
 * Put32, which write little-endian, then adds each sample after clamping and rounding. Returns
 * false if the file cannot be opened or any write fails.
 */
#include "wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace {

void Put16(std::ofstream& f, uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  f.write(b, 2);
}

void Put32(std::ofstream& f, uint32_t v) {
  Put16(f, static_cast<uint16_t>(v & 0xFFFF));
  Put16(f, static_cast<uint16_t>(v >> 16));
}

}  // namespace

bool WriteWav(const std::string& path, const Samples& samples, int rate) {
  constexpr uint16_t kChannels = 1;
  constexpr uint16_t kBits = 16;
  constexpr uint16_t kPcm = 1;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream f(path, std::ios::binary);
  if (!f) return false;
  // Two bytes per sample; past about two billion samples the 32-bit size wraps.
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * kBits / 8);
  f.write("RIFF", 4);
  // 36 counts the header after this field: "WAVE", the 8-byte fmt header, its 16-byte body and the
  // 8-byte data header.
  Put32(f, 36 + dataBytes);
  f.write("WAVEfmt ", 8);
  Put32(f, 16);
  Put16(f, kPcm);
  Put16(f, kChannels);
  Put32(f, static_cast<uint32_t>(rate));
  Put32(f, static_cast<uint32_t>(rate) * kChannels * kBits / 8);
  Put16(f, kChannels * kBits / 8);
  Put16(f, kBits);
  f.write("data", 4);
  Put32(f, dataBytes);
  for (float v : samples) {
    // 0.5 becomes 16383.5, which rounds to 16384, and -1 becomes -32767.
    const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    Put16(f, static_cast<uint16_t>(static_cast<int16_t>(q)));
  }
  return static_cast<bool>(f);
}
