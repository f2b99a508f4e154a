/*
 * Encodes mono float samples into an Ogg Vorbis file with libvorbisenc in the usual order: VBR
 * setup, then three header packets flushed onto their own pages, then audio. The audio is fed in
 * blocks, and each block is drained through analysis and bitrate management into pages as it
 * arrives. Encoder owns the library state and clears it on every return path. Its started flag
 * records whether the analysis, block and stream parts exist yet.
 */
#include "ogg_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <vorbis/vorbisenc.h>

namespace {

constexpr int kSerial = 0x42524E44;
constexpr int kBlock = 4096;

// Holds the encoder's state and releases it however the encoding ends.
struct Encoder {
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  bool started = false;

  Encoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  // The dsp, block and stream parts are cleared only once they have been initialised, because an
  // early return after a failed VBR setup leaves them untouched.
  ~Encoder() {
    if (started) {
      ogg_stream_clear(&stream);
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
};

void WritePages(ogg_stream_state& stream, std::ofstream& out, bool flush) {
  ogg_page page;
  // Pageout emits only complete pages, while flush forces out whatever is buffered; flush is used
  // after the headers and at the end.
  while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
  }
}

void DrainBlocks(Encoder& e, std::ofstream& out) {
  ogg_packet packet;
  while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
    vorbis_analysis(&e.block, nullptr);
    vorbis_bitrate_addblock(&e.block);
    // With bitrate management, packets come out through vorbis_bitrate_flushpacket, so each
    // analysed block may yield zero or more packets.
    while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
      ogg_stream_packetin(&e.stream, &packet);
      WritePages(e.stream, out, false);
    }
  }
}

}  // namespace

bool WriteOgg(const std::string& path, const Samples& samples, int rate, float quality) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  Encoder e;
  // The second argument sets one channel, which is why only buffer[0] is filled below.
  if (vorbis_encode_init_vbr(&e.info, 1, rate, quality) != 0) return false;
  vorbis_analysis_init(&e.dsp, &e.info);
  vorbis_block_init(&e.dsp, &e.block);
  ogg_stream_init(&e.stream, kSerial);
  e.started = true;

  ogg_packet id, comments, codebooks;
  vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
  ogg_stream_packetin(&e.stream, &id);
  ogg_stream_packetin(&e.stream, &comments);
  ogg_stream_packetin(&e.stream, &codebooks);
  // The audio must start on a fresh page.
  WritePages(e.stream, out, true);

  for (size_t at = 0; at < samples.size(); at += kBlock) {
    // The last block takes whatever remains. For example, 10000 samples go in as 4096, 4096 and
    // 1808.
    const int n = static_cast<int>(std::min<size_t>(kBlock, samples.size() - at));
    float** buffer = vorbis_analysis_buffer(&e.dsp, n);
    std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(at), n, buffer[0]);
    vorbis_analysis_wrote(&e.dsp, n);
    DrainBlocks(e, out);
  }
  // Writing zero samples marks the end of the stream, so the final blocks and the end-of-stream
  // packet can be drained.
  vorbis_analysis_wrote(&e.dsp, 0);
  DrainBlocks(e, out);
  WritePages(e.stream, out, true);
  // The result reflects the stream's state after every write, so any failed write makes it false.
  return static_cast<bool>(out);
}
