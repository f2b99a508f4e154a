/*
 * Builds small WAV files in memory and runs sys::DecodeWav and sys::ReadWav on them. It checks the
 * frame count and rate of plain PCM, a data chunk shorter than its header says, and inputs that
 * must be refused.
 */
#include <gtest/gtest.h>

#include "pcm.h"

namespace {

// Writes v as two bytes, low byte first, since RIFF fields are little-endian. Put32 uses it for
// the low half first, then the high half.
void Put16(std::vector<uint8_t>& out, int v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, static_cast<int>(v & 0xFFFF));
  Put16(out, static_cast<int>(v >> 16));
}
void Tag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// The RIFF size is left at 0. declaredBytes may differ from the dataBytes of 0x40 actually
// appended, which lets a test build a truncated chunk.
std::vector<uint8_t> Wav(int format, int channels, int bits, size_t dataBytes,
                         size_t declaredBytes) {
  std::vector<uint8_t> out;
  Tag(out, "RIFF");
  Put32(out, 0);
  Tag(out, "WAVE");
  Tag(out, "LIST");  // a chunk the reader must step over
  // The LIST chunk declares 3 bytes but takes 4, because the pad byte keeps RIFF chunks at even
  // length.
  Put32(out, 3);
  out.insert(out.end(), {1, 2, 3, 0});
  Tag(out, "fmt ");
  Put32(out, 16);
  Put16(out, format);
  Put16(out, channels);
  Put32(out, 22050);
  Put32(out, static_cast<uint32_t>(22050 * channels * bits / 8));
  Put16(out, channels * bits / 8);
  Put16(out, bits);
  Tag(out, "data");
  Put32(out, static_cast<uint32_t>(declaredBytes));
  out.insert(out.end(), dataBytes, 0x40);
  return out;
}

}  // namespace

TEST(WavTest, ReadsPcmOfEitherWidthAndChannelCount) {
  const struct {
    int channels, bits, frames;
  } cases[] = {{1, 16, 100}, {2, 8, 50}, {2, 16, 10}};
  for (const auto& c : cases) {
    const size_t bytes = static_cast<size_t>(c.frames * c.channels * c.bits / 8);
    const std::optional<sys::Pcm> pcm = sys::DecodeWav(Wav(1, c.channels, c.bits, bytes, bytes));
    ASSERT_TRUE(pcm) << c.channels << "x" << c.bits;
    EXPECT_EQ(pcm->Frames(), c.frames);
    EXPECT_EQ(pcm->rate, 22050);
  }
}

TEST(WavTest, ATruncatedDataChunkPlaysWhatIsThere) {
  const std::optional<sys::Pcm> pcm = sys::DecodeWav(Wav(1, 1, 16, 60, 1000));
  ASSERT_TRUE(pcm);
  // 60 bytes of 16-bit mono make 30 frames, although the header promises 1000 bytes.
  EXPECT_EQ(pcm->Frames(), 30);
}

TEST(WavTest, RejectsWhatItCannotPlay) {
  EXPECT_FALSE(sys::DecodeWav(Wav(3, 1, 32, 40, 40)));  // float samples
  EXPECT_FALSE(sys::DecodeWav(Wav(1, 6, 16, 48, 48)));  // surround
  EXPECT_FALSE(sys::DecodeWav({'R', 'I', 'F', 'F'}));
  EXPECT_FALSE(sys::ReadWav("/nonexistent/sound.wav"));
}
