// Damaged copies of a generated tune: the decoder refuses them or plays what
// it can, and never crashes or hangs. A tune that does not decode is silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pcm.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes GeneratedTune() {
  std::ifstream in(std::string(BRONDEL_DATA_DIR) + "/511/sfx/Homeward.ogg", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

size_t Find(const Bytes& bytes, const std::string& what, size_t from = 0) {
  const auto at = std::search(bytes.begin() + static_cast<long>(from), bytes.end(), what.begin(),
                              what.end());
  return static_cast<size_t>(at - bytes.begin());
}

void PutLe32(Bytes& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

// Ogg pages carry a CRC; a damaged field only reaches the Vorbis decoder
// when its page's CRC is made right again.
uint32_t OggCrc(const uint8_t* data, size_t size) {
  uint32_t crc = 0;
  for (size_t i = 0; i < size; ++i) {
    crc ^= static_cast<uint32_t>(data[i]) << 24;
    for (int bit = 0; bit < 8; ++bit) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  return crc;
}

void FixPageCrc(Bytes& bytes, size_t inside) {
  size_t page = 0;
  for (size_t at = Find(bytes, "OggS"); at < inside; at = Find(bytes, "OggS", at + 1)) page = at;
  const size_t segments = bytes[page + 26];
  size_t size = 27 + segments;
  for (size_t i = 0; i < segments; ++i) size += bytes[page + 27 + i];
  PutLe32(bytes, page + 22, 0);
  PutLe32(bytes, page + 22, OggCrc(bytes.data() + page, size));
}

// The comment header: packet type 3, "vorbis", the vendor string's length
// and bytes, then the number of comments.
Bytes WithCommentField(bool count, uint32_t value) {
  Bytes tune = GeneratedTune();
  const size_t header = Find(tune, "\x03vorbis");
  const size_t vendorLength = header + 7;
  uint32_t vendor = 0;
  std::memcpy(&vendor, tune.data() + vendorLength, 4);
  PutLe32(tune, count ? vendorLength + 4 + vendor : vendorLength, value);
  FixPageCrc(tune, header);
  return tune;
}

// The same tune said to play at a tenth of its rate, so that a few copies of
// it last longer than any tune of ours: the rate is only a header field.
Bytes Slowed(const Bytes& tune) {
  Bytes slow = tune;
  const size_t header = Find(slow, "\x01vorbis");
  const size_t rateField = header + 12;  // after the version and the channel count
  uint32_t rate = 0;
  std::memcpy(&rate, slow.data() + rateField, 4);
  PutLe32(slow, rateField, rate / 10);
  FixPageCrc(slow, header);
  return slow;
}

// Everything a stream gives until it ends, in pieces of `piece` bytes.
Bytes ReadThrough(sys::MusicStream& stream, size_t piece) {
  Bytes all, buffer(piece);
  while (const size_t n = stream.Read(buffer.data(), buffer.size())) {
    all.insert(all.end(), buffer.begin(), buffer.begin() + static_cast<long>(n));
  }
  return all;
}

// Each file is named on stderr once at most, so a test that looks for the
// name writes a file of its own.
std::string WriteTemp(const Bytes& bytes, const std::string& name = "tune.ogg") {
  const std::string path = testing::TempDir() + "/" + name;
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(DamagedTune, TheGeneratedTuneDecodes) {
  const std::optional<sys::Pcm> pcm = sys::DecodeOgg(GeneratedTune());
  ASSERT_TRUE(pcm);
  EXPECT_GT(pcm->Frames(), 30 * pcm->rate);
}

TEST(DamagedTune, ImpossibleHeaderFieldsAreRefused) {
  EXPECT_FALSE(sys::DecodeOgg(WithCommentField(true, 0x7fffffff))) << "comment count";
  EXPECT_FALSE(sys::DecodeOgg(WithCommentField(false, 0x7ffffff0))) << "vendor length";
}

TEST(DamagedTune, CutOrScrambledStreamsNeverCrash) {
  const Bytes tune = GeneratedTune();
  Bytes cut(tune.begin(), tune.begin() + static_cast<long>(tune.size() / 3));
  const std::optional<sys::Pcm> part = sys::DecodeOgg(cut);
  if (part) {
    EXPECT_LT(part->data.size(), sys::DecodeOgg(tune)->data.size());
  }
  for (size_t step : {97u, 1009u, 7919u}) {
    Bytes scrambled = tune;
    for (size_t at = 200; at < scrambled.size(); at += step) scrambled[at] ^= 0x5A;
    const std::optional<sys::Pcm> pcm = sys::DecodeOgg(scrambled);
    if (pcm) {
      EXPECT_LE(pcm->Frames(), 600 * pcm->rate) << step;
    }
  }
  EXPECT_FALSE(sys::DecodeOgg(Bytes{}));
  EXPECT_FALSE(sys::ReadOgg("/nonexistent/Homeward.ogg"));
}

// Copies of a tune one after another are one chained stream; played through
// past ten minutes it is no tune of ours: decoded whole it gives nothing, and
// played as it streams it stops at ten minutes, named as damage.
TEST(DamagedTune, AStreamLongerThanTenMinutesIsRefusedOrStopsThere) {
  const Bytes tune = GeneratedTune();
  const std::optional<sys::Pcm> once = sys::DecodeOgg(tune);
  ASSERT_TRUE(once);
  const Bytes slow = Slowed(tune);
  const std::optional<sys::Pcm> slowOnce = sys::DecodeOgg(slow);
  ASSERT_TRUE(slowOnce);
  ASSERT_EQ(slowOnce->rate, once->rate / 10);
  const int seconds = slowOnce->Frames() / slowOnce->rate;
  Bytes chained;
  for (int played = 0; played <= 600; played += seconds) {
    chained.insert(chained.end(), slow.begin(), slow.end());
  }
  const Bytes twice = [&] {
    Bytes two = tune;
    two.insert(two.end(), tune.begin(), tune.end());
    return two;
  }();
  const std::optional<sys::Pcm> two = sys::DecodeOgg(twice);
  ASSERT_TRUE(two);
  EXPECT_NEAR(two->Frames(), 2 * once->Frames(), once->rate / 10);
  EXPECT_FALSE(sys::DecodeOgg(chained));

  const std::string path = WriteTemp(chained, "long.ogg");
  ::testing::internal::CaptureStderr();
  const std::unique_ptr<sys::MusicStream> stream = sys::ReadOggStream(path);
  const size_t played = stream ? ReadThrough(*stream, 32768).size() : 0;
  const bool goesRound = stream && stream->Rewind();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(played, static_cast<size_t>(600 * slowOnce->rate * slowOnce->channels * 2));
  EXPECT_FALSE(goesRound);
  EXPECT_EQ(Count(said, path), 1u) << said;
}

// Played as a stream, the tune gives what the whole decode gives, in whole
// frames whatever the piece size, and the same again after going round.
TEST(TuneStream, GivesTheWholeDecodeAndGoesRound) {
  const Bytes tune = GeneratedTune();
  const std::optional<sys::Pcm> whole = sys::DecodeOgg(tune);
  ASSERT_TRUE(whole);
  const std::unique_ptr<sys::MusicStream> stream = sys::ReadOggStream(WriteTemp(tune));
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->Channels(), whole->channels);
  EXPECT_EQ(stream->Rate(), whole->rate);
  EXPECT_EQ(ReadThrough(*stream, 32768), whole->data);
  ASSERT_TRUE(stream->Rewind());
  EXPECT_EQ(ReadThrough(*stream, 4097), whole->data);
}

TEST(TuneStream, DamageIsRefusedAtTheStartOrEndsTheMusicThere) {
  EXPECT_FALSE(sys::ReadOggStream("/nonexistent/Homeward.ogg"));
  EXPECT_FALSE(sys::ReadOggStream(WriteTemp(WithCommentField(true, 0x7fffffff))));
  EXPECT_FALSE(sys::ReadOggStream(WriteTemp({})));
  const Bytes tune = GeneratedTune();
  const size_t wholeBytes = sys::DecodeOgg(tune)->data.size();
  Bytes cut(tune.begin(), tune.begin() + static_cast<long>(tune.size() / 3));
  const std::unique_ptr<sys::MusicStream> part = sys::ReadOggStream(WriteTemp(cut));
  ASSERT_TRUE(part);
  EXPECT_LT(ReadThrough(*part, 32768).size(), wholeBytes);
  EXPECT_EQ(part->Read(Bytes(64).data(), 64), 0u) << "stays ended";
}

// A looping tune damaged past its start plays up to the damage and stops
// there, named once, instead of going round to its undamaged start for ever.
// A lost page is only a gap: the tune plays on after it and goes round.
TEST(TuneStream, DamageStopsEvenALoopingTuneAndIsNamedOnce) {
  const Bytes tune = GeneratedTune();
  const size_t wholeBytes = sys::DecodeOgg(tune)->data.size();
  const size_t middle = tune.size() / 2;
  const Bytes cut(tune.begin(), tune.begin() + static_cast<long>(tune.size() / 3));
  Bytes scrambled = tune;
  for (size_t at = middle; at < scrambled.size(); at += 97) scrambled[at] ^= 0x5A;
  Bytes gap = tune;
  std::fill_n(gap.begin() + static_cast<long>(middle), 5000, 0);
  const struct {
    const char* name;
    const Bytes& bytes;
    bool damaged;
  } cases[] = {{"cut.ogg", cut, true}, {"scrambled.ogg", scrambled, true}, {"gap.ogg", gap, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteTemp(c.bytes, c.name);
    ::testing::internal::CaptureStderr();
    const std::unique_ptr<sys::MusicStream> stream = sys::ReadOggStream(path);
    const size_t played = stream ? ReadThrough(*stream, 32768).size() : 0;
    const bool goesRound = stream && stream->Rewind();
    if (stream) ReadThrough(*stream, 32768);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_GT(played, 0u);
    EXPECT_LT(played, wholeBytes);
    EXPECT_EQ(goesRound, !c.damaged);
    EXPECT_EQ(Count(said, path), c.damaged ? 1u : 0u) << said;
  }
}
