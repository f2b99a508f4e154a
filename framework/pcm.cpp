#include "pcm.h"

#include <cstdio>
#include <cstring>

#include "files.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace sys {

namespace {

uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

constexpr uint16_t kFormatPcm = 1;

}  // namespace

std::optional<Pcm> DecodeWav(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  Pcm pcm;
  bool haveFormat = false;
  size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + pos;
    const size_t size = Le32(chunk + 4);
    const size_t body = pos + 8;
    if (size > bytes.size() - body) {
      // A truncated data chunk still plays what is there; anything else is damage.
      if (std::memcmp(chunk, "data", 4) != 0 || !haveFormat) return std::nullopt;
    }
    const size_t available = size < bytes.size() - body ? size : bytes.size() - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (available < 16) return std::nullopt;
      if (Le16(chunk + 8) != kFormatPcm) return std::nullopt;
      pcm.channels = Le16(chunk + 10);
      pcm.rate = static_cast<int>(Le32(chunk + 12));
      pcm.bits = Le16(chunk + 22);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return std::nullopt;
      pcm.data.assign(bytes.begin() + static_cast<long>(body),
                      bytes.begin() + static_cast<long>(body + available));
      const bool supported = (pcm.channels == 1 || pcm.channels == 2) &&
                             (pcm.bits == 8 || pcm.bits == 16) && pcm.rate > 0;
      if (!supported) return std::nullopt;
      pcm.data.resize(static_cast<size_t>(pcm.Frames()) * static_cast<size_t>(pcm.channels) *
                      static_cast<size_t>(pcm.bits / 8));
      return pcm;
    }
    pos = body + size + (size & 1);
  }
  return std::nullopt;
}

std::optional<Pcm> ReadWav(const std::string& path) {
  const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return DecodeWav(*bytes);
}

std::optional<Pcm> ReadOgg(const std::string& path) {
  int error = 0;
  stb_vorbis* vorbis = stb_vorbis_open_filename(path.c_str(), &error, nullptr);
  if (vorbis == nullptr) return std::nullopt;
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
  if (info.channels < 1 || info.channels > 2) {
    stb_vorbis_close(vorbis);
    return std::nullopt;
  }
  Pcm pcm;
  pcm.channels = info.channels;
  pcm.bits = 16;
  pcm.rate = static_cast<int>(info.sample_rate);
  constexpr int kChunkFrames = 4096;
  std::vector<short> chunk(static_cast<size_t>(kChunkFrames * info.channels));
  for (;;) {
    const int frames = stb_vorbis_get_frame_short_interleaved(
        vorbis, info.channels, chunk.data(), static_cast<int>(chunk.size()));
    if (frames <= 0) break;
    const size_t bytes = static_cast<size_t>(frames) * static_cast<size_t>(info.channels) * 2;
    const size_t at = pcm.data.size();
    pcm.data.resize(at + bytes);
    std::memcpy(pcm.data.data() + at, chunk.data(), bytes);
  }
  stb_vorbis_close(vorbis);
  if (pcm.data.empty()) return std::nullopt;
  return pcm;
}

}  // namespace sys
