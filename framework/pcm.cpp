#include "pcm.h"

#include <algorithm>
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
constexpr uint64_t kMaxTuneSeconds = 600;
constexpr long kMaxOggRate = 192000;
constexpr size_t kMaxOggFileBytes = 64u << 20;
// How much of a tune is decoded before it is handed over to play.
constexpr size_t kStartBytes = 4096;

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

// One Ogg Vorbis stream over bytes in memory, decoded front to back. No
// seeking: the decoder reads the stream once and never bisects a damaged file
// looking for its end; going round again opens it afresh.
class OggStream final : public MusicStream {
 public:
  OggStream(std::vector<uint8_t> bytes, std::string name)
      : bytes_(std::move(bytes)), name_(std::move(name)), source_{bytes_} {}
  OggStream(const OggStream&) = delete;
  OggStream& operator=(const OggStream&) = delete;
  ~OggStream() override { Close(); }

  // False when the headers are damaged or describe audio we do not play.
  bool Open() {
    Close();
    source_.at = 0;
    start_.clear();
    startAt_ = 0;
    frames_ = 0;
    const ov_callbacks streamOnly = {ReadFromMemory, nullptr, nullptr, nullptr};
    if (ov_open_callbacks(&source_, &file_, nullptr, 0, streamOnly) != 0) return false;
    open_ = true;
    failed_ = false;
    const vorbis_info* info = ov_info(&file_, -1);
    if (info == nullptr || !Playable(*info)) return false;
    if (channels_ == 0) {
      channels_ = info->channels;
      rate_ = static_cast<int>(info->rate);
    }
    return info->channels == channels_ && info->rate == rate_;
  }

  // Decodes the start ahead of the first Read; false when it gives nothing.
  bool DecodeStart() {
    start_.resize(kStartBytes - kStartBytes % FrameBytes());
    start_.resize(Decode(start_.data(), start_.size()));
    startAt_ = 0;
    return !start_.empty();
  }

  int Channels() const override { return channels_; }
  int Rate() const override { return rate_; }
  bool Failed() const { return failed_; }

  size_t Read(uint8_t* out, size_t bytes) override {
    bytes -= bytes % FrameBytes();
    const size_t early = std::min(bytes, start_.size() - startAt_);
    if (early > 0) std::memcpy(out, start_.data() + startAt_, early);
    startAt_ += early;
    return early + Decode(out + early, bytes - early);
  }

  bool Rewind() override { return !failed_ && Open(); }

 private:
  static bool Playable(const vorbis_info& info) {
    return (info.channels == 1 || info.channels == 2) && info.rate > 0 && info.rate <= kMaxOggRate;
  }
  size_t FrameBytes() const { return static_cast<size_t>(channels_) * 2; }

  size_t Decode(uint8_t* out, size_t bytes) {
    const size_t frameBytes = FrameBytes();
    const uint64_t maxFrames = kMaxTuneSeconds * static_cast<uint64_t>(rate_);
    size_t written = 0;
    while (open_ && !failed_ && written < bytes) {
      const int wanted = static_cast<int>(std::min<size_t>(bytes - written, 1 << 16));
      int section = 0;
      const long n = ov_read(&file_, reinterpret_cast<char*>(out + written), wanted, 0, 2, 1, &section);
      if (n == OV_HOLE) continue;  // a lost page: play on after the gap
      if (n == 0) {
        // Bytes that run out before the stream's last page are damage, not its end.
        if (!ogg_stream_eos(&file_.os)) Fail();
        break;
      }
      // A later link of a chained stream must keep the first one's shape.
      const vorbis_info* info = ov_info(&file_, -1);
      if (n < 0 || info == nullptr || info->channels != channels_ || info->rate != rate_) {
        Fail();
        break;
      }
      written += static_cast<size_t>(n);
      frames_ += static_cast<uint64_t>(n) / frameBytes;
      if (frames_ > maxFrames) {
        written -= static_cast<size_t>(frames_ - maxFrames) * frameBytes;
        Fail();
      }
    }
    return written - written % frameBytes;
  }

  void Fail() {
    failed_ = true;
    if (!name_.empty()) WarnUnusableDataFile(name_);
  }

  void Close() {
    if (open_) ov_clear(&file_);
    open_ = false;
  }

  std::vector<uint8_t> bytes_;
  std::string name_;
  OggSource source_;
  OggVorbis_File file_{};
  bool open_ = false;
  bool failed_ = false;
  int channels_ = 0;
  int rate_ = 0;
  uint64_t frames_ = 0;  // decoded since the start
  std::vector<uint8_t> start_;
  size_t startAt_ = 0;
};

std::unique_ptr<OggStream> OpenOgg(std::vector<uint8_t> bytes, std::string name) {
  auto stream = std::make_unique<OggStream>(std::move(bytes), std::move(name));
  if (!stream->Open()) return nullptr;
  return stream;
}

}  // namespace

std::optional<Pcm> DecodeOgg(const std::vector<uint8_t>& bytes) {
  const std::unique_ptr<OggStream> stream = OpenOgg(bytes, "");
  if (!stream) return std::nullopt;
  Pcm pcm;
  pcm.channels = stream->Channels();
  pcm.bits = 16;
  pcm.rate = stream->Rate();
  uint8_t chunk[16384];
  // Until the end, the length cap or the first damage that is not a mere gap
  // in the stream.
  while (const size_t n = stream->Read(chunk, sizeof chunk)) {
    pcm.data.insert(pcm.data.end(), chunk, chunk + n);
  }
  if (stream->Failed() || pcm.data.empty()) return std::nullopt;
  return pcm;
}

std::unique_ptr<MusicStream> ReadOggStream(const std::string& path) {
  std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path, kMaxOggFileBytes);
  std::unique_ptr<OggStream> stream = bytes ? OpenOgg(std::move(*bytes), path) : nullptr;
  // The start must decode, so a tune that cannot play at all is refused here.
  if (!stream || !stream->DecodeStart()) {
    WarnUnusableDataFile(path);
    return nullptr;
  }
  return stream;
}

std::optional<Pcm> ReadOgg(const std::string& path) {
  const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path, kMaxOggFileBytes);
  if (!bytes) return std::nullopt;
  return DecodeOgg(*bytes);
}

}  // namespace sys
