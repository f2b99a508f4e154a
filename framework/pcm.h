// Decoded sound: interleaved little-endian PCM as it came from the file
// (WAV) or the decoder (Ogg, always 16-bit).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sys {

struct Pcm {
  int channels = 0;  // 1 or 2
  int bits = 0;      // 8 or 16
  int rate = 0;      // frames per second
  std::vector<uint8_t> data;

  int Frames() const {
    const int frameBytes = channels * bits / 8;
    return frameBytes > 0 ? static_cast<int>(data.size()) / frameBytes : 0;
  }
};

// A RIFF/WAVE file holding PCM of 8 or 16 bits, mono or stereo. Anything
// else, a missing file or a damaged header gives nothing.
std::optional<Pcm> ReadWav(const std::string& path);
std::optional<Pcm> DecodeWav(const std::vector<uint8_t>& bytes);

// A whole Ogg Vorbis file decoded to 16-bit PCM. A damaged stream, one of more
// than two channels or one longer than any tune of ours gives nothing.
std::optional<Pcm> ReadOgg(const std::string& path);
std::optional<Pcm> DecodeOgg(const std::vector<uint8_t>& bytes);

}  // namespace sys
