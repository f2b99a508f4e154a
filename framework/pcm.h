// Decoded sound: interleaved little-endian PCM as it came from the file
// (WAV) or the decoder (Ogg, always 16-bit).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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

// Music handed to the sound device a piece at a time, as it plays:
// interleaved 16-bit PCM.
class MusicStream {
 public:
  virtual ~MusicStream() = default;
  virtual int Channels() const = 0;  // 1 or 2
  virtual int Rate() const = 0;      // frames per second
  // Fills `out` with up to `bytes` (whole frames) and says how many it wrote:
  // 0 at the end, or at damage it cannot read past.
  virtual size_t Read(uint8_t* out, size_t bytes) = 0;
  // Back to the start, for the next time round a loop; false when it cannot,
  // as after damage: a damaged tune stops there rather than play its start
  // over and over.
  virtual bool Rewind() = 0;
};

// An Ogg Vorbis file decoded as it plays, holding only the file's bytes.
// Nothing when the file is missing, its headers are damaged, it has more than
// two channels, or its start does not decode. Damage further in (bytes that
// stop short of the stream's end, or more than ten minutes of music) ends the
// music there. Either way `path` is named on stderr.
std::unique_ptr<MusicStream> ReadOggStream(const std::string& path);

// A whole Ogg Vorbis file decoded to 16-bit PCM. A damaged stream, one of more
// than two channels or one longer than ten minutes gives nothing.
std::optional<Pcm> ReadOgg(const std::string& path);
std::optional<Pcm> DecodeOgg(const std::vector<uint8_t>& bytes);

}  // namespace sys
