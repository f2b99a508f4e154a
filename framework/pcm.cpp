#include "pcm.h"

#include <cstdio>
#include <cstring>

#include "files.h"

#include <vorbis/vorbisfile.h>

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

namespace {

// Our tunes are under a minute; anything claiming far more is damage, and
// decoding it whole would take the memory of the machine.
constexpr double kMaxTuneSeconds = 600;
constexpr long kMaxOggRate = 192000;
constexpr size_t kMaxOggFileBytes = 64u << 20;

struct OggSource {
  const std::vector<uint8_t>& bytes;
  size_t at = 0;
};

size_t ReadFromMemory(void* out, size_t size, size_t count, void* source) {
  OggSource& from = *static_cast<OggSource*>(source);
  const size_t wanted = size * count;
  const size_t left = from.bytes.size() - from.at;
  const size_t n = wanted < left ? wanted : left;
  if (n == 0) return 0;
  std::memcpy(out, from.bytes.data() + from.at, n);
  from.at += n;
  return size > 0 ? n / size : 0;
}

// Decodes until the end, the length cap or the first error that is not a
// mere gap in the stream; false when the stream gave up before its end.
bool DecodeAll(OggVorbis_File& file, Pcm& pcm) {
  const size_t frameBytes = static_cast<size_t>(pcm.channels) * 2;
  const size_t maxBytes = static_cast<size_t>(kMaxTuneSeconds * pcm.rate) * frameBytes;
  char chunk[16384];
  for (;;) {
    int section = 0;
    const long n = ov_read(&file, chunk, sizeof chunk, 0, 2, 1, &section);
    if (n == 0) return true;
    if (n == OV_HOLE) continue;
    if (n < 0) return false;
    if (pcm.data.size() + static_cast<size_t>(n) > maxBytes) return false;
    pcm.data.insert(pcm.data.end(), chunk, chunk + n);
  }
}

}  // namespace

std::optional<Pcm> DecodeOgg(const std::vector<uint8_t>& bytes) {
  OggSource source{bytes};
  // No seeking: the decoder reads the stream once, front to back, and never
  // bisects a damaged file looking for its end.
  const ov_callbacks streamOnly = {ReadFromMemory, nullptr, nullptr, nullptr};
  OggVorbis_File file;
  if (ov_open_callbacks(&source, &file, nullptr, 0, streamOnly) != 0) return std::nullopt;
  std::optional<Pcm> result;
  const vorbis_info* info = ov_info(&file, -1);
  if (info != nullptr && (info->channels == 1 || info->channels == 2) && info->rate > 0 &&
      info->rate <= kMaxOggRate) {
    Pcm pcm;
    pcm.channels = info->channels;
    pcm.bits = 16;
    pcm.rate = static_cast<int>(info->rate);
    if (DecodeAll(file, pcm) && !pcm.data.empty()) result = std::move(pcm);
  }
  ov_clear(&file);
  return result;
}

std::optional<Pcm> ReadOgg(const std::string& path) {
  const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path, kMaxOggFileBytes);
  if (!bytes) return std::nullopt;
  return DecodeOgg(*bytes);
}

}  // namespace sys
