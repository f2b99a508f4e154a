/*
 * Turns PNG files into RGBA sheets and then into rimmed frame textures. ReadPng checks chunk
 * lengths before it hands the bytes to stb_image. CutFrames gives frame positions, and LayOutRims
 * places them in rimmed cells. FillRimRows builds texture rows a range at a time from a banded
 * copy made by InBands. FirstSheetRowFrom tells the caller which sheet row is still needed, so
 * DropRowsAbove can free the bands above it while the texture is built.
 */
#include "sheet.h"

#include <algorithm>
#include <cstring>
#include <cstdint>
#include <limits>

#include "files.h"

#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace sys {

namespace {

// No sheet of ours comes near this.
constexpr size_t kMaxPngFileBytes = size_t{64} << 20;

// PNG stores chunk lengths big-endian.
uint32_t Be32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | static_cast<uint32_t>(p[3]);
}

// Every chunk up to the end marker must fit in the file. The decoder makes
// room for a data chunk's stated length before reading it, so one damaged
// length field would otherwise have it ask for gigabytes.
bool ChunksFit(const std::vector<uint8_t>& png) {
  constexpr size_t kSignature = 8;
  constexpr size_t kFraming = 12;  // length, type, CRC
  size_t at = kSignature;
  // Stops once fewer than 12 bytes remain; trailing bytes are left to the decoder.
  while (at + kFraming <= png.size()) {
    const size_t length = Be32(&png[at]);
    // The loop guarantees that at + kFraming fits in the file, so this subtraction cannot wrap.
    if (length > png.size() - at - kFraming) return false;
    // The length is checked before the type, so the end chunk must fit too.
    if (std::memcmp(&png[at + 4], "IEND", 4) == 0) break;
    at += kFraming + length;
  }
  return true;
}

}  // namespace

std::optional<Sheet> ReadPng(const std::string& path) {
  const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path, kMaxPngFileBytes);
  if (!bytes || !ChunksFit(*bytes)) return std::nullopt;
  int width = 0;
  int height = 0;
  int channels = 0;
  // Asked for four channels, the decoder expands grey and RGB itself.
  stbi_uc* pixels = stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &width,
                                          &height, &channels, 4);
  // Any decode failure gives no sheet.
  if (pixels == nullptr) return std::nullopt;
  Sheet sheet;
  sheet.width = width;
  sheet.height = height;
  // Four channels were requested, so the buffer holds width * height * 4 bytes whatever the file's
  // own channel count.
  sheet.rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  stbi_image_free(pixels);
  return sheet;
}

std::vector<FrameRect> CutFrames(int sheetWidth, int sheetHeight, int w, int h, int count) {
  std::vector<FrameRect> frames;
  if (w < 1 || h < 1 || count < 1) return frames;
  int x = 0;
  int y = 0;
  for (int i = 0; i < count; ++i) {
    // With a sheet 100 wide and w = 30, frames go at x = 0, 30 and 60; the next would end at 120,
    // so it wraps to the next row.
    if (x + w > sheetWidth) {
      x = 0;
      y += h;
    }
    // A frame wider than the sheet, even after a wrap, or one that runs past the bottom ends the
    // cut.
    if (x + w > sheetWidth || y + h > sheetHeight) break;
    frames.push_back({x, y});
    x += w;
  }
  return frames;
}

namespace {

// One row of a frame into its cell, with the rim pixels left and right.
void CopyRow(const uint8_t* from, int w, uint8_t* to) {
  constexpr size_t kPixel = 4;
  // The frame goes one pixel in; its first and last pixels then fill the left and right rims.
  std::memcpy(to + kPixel, from, static_cast<size_t>(w) * kPixel);
  std::memcpy(to, from, kPixel);
  std::memcpy(to + (static_cast<size_t>(w) + 1) * kPixel, from + (static_cast<size_t>(w) - 1) * kPixel,
              kPixel);
}

// The frame row that texture row `y` copies: a rim row repeats the edge row.
int RowInFrame(const RimLayout& layout, int y) {
  // Cell rows 0 and h + 1 are rims: with h = 4, cell rows 0 to 5 read frame rows 0, 0, 1, 2, 3 and
  // 3.
  return std::clamp(y % (layout.frameHeight + 2) - 1, 0, layout.frameHeight - 1);
}

size_t RowBytes(int width) { return static_cast<size_t>(width) * 4; }

}  // namespace

const uint8_t* SheetBands::Row(int y) const {
  // Every band but the last is bandRows tall, so division finds the band.
  const int band = y / bandRows;
  return bands[static_cast<size_t>(band)].data() + RowBytes(width) * (y - band * bandRows);
}

void SheetBands::DropRowsAbove(int y) {
  // Bands with an index below y / bandRows end at or above row y.
  const size_t done = static_cast<size_t>(std::max(0, y / bandRows));
  for (size_t band = 0; band < std::min(done, bands.size()); ++band) {
    std::vector<uint8_t>().swap(bands[band]);
  }
}

SheetBands InBands(const Sheet& sheet, size_t bandBytes) {
  SheetBands out;
  out.width = sheet.width;
  out.height = sheet.height;
  // The guard of 1 keeps a zero-width sheet from dividing by zero.
  const size_t row = std::max<size_t>(1, RowBytes(sheet.width));
  // Rounds up: 400-byte rows with bandBytes 1000 give 3 rows per band.
  out.bandRows = static_cast<int>(std::max<size_t>(1, (bandBytes + row - 1) / row));
  for (int y = 0; y < sheet.height; y += out.bandRows) {
    const auto from = sheet.rgba.begin() + static_cast<ptrdiff_t>(row * static_cast<size_t>(y));
    const int rows = std::min(out.bandRows, sheet.height - y);
    out.bands.emplace_back(from, from + static_cast<ptrdiff_t>(row * static_cast<size_t>(rows)));
  }
  return out;
}

RimLayout LayOutRims(int sheetWidth, int w, int h, std::vector<FrameRect> sheetFrames) {
  RimLayout layout;
  if (sheetFrames.empty() || w < 1 || h < 1) return layout;
  layout.frameWidth = w;
  layout.frameHeight = h;
  // There is at least one column even when a frame is wider than the sheet.
  layout.columns = std::max(1, sheetWidth / w);
  const int count = static_cast<int>(sheetFrames.size());
  // With fewer frames than columns, the texture is only as wide as the frames need.
  layout.width = std::min(layout.columns, count) * (w + 2);
  layout.height = (count + layout.columns - 1) / layout.columns * (h + 2);
  for (int k = 0; k < count; ++k) {
    // The +1 steps past the cell's rim.
    layout.frames.push_back({k % layout.columns * (w + 2) + 1, k / layout.columns * (h + 2) + 1});
  }
  layout.sheetFrames = std::move(sheetFrames);
  return layout;
}

void FillRimRows(const RimLayout& layout, const SheetBands& sheet, int first, int count,
                 uint8_t* out) {
  const size_t rowBytes = RowBytes(layout.width);
  // Cleared first so cells past the last frame stay transparent.
  std::memset(out, 0, rowBytes * static_cast<size_t>(count));
  const size_t cellBytes = RowBytes(layout.frameWidth + 2);
  for (int y = first; y < first + count; ++y) {
    uint8_t* to = out + rowBytes * static_cast<size_t>(y - first);
    const size_t cellRow = static_cast<size_t>(y / (layout.frameHeight + 2));
    for (size_t c = 0; c < static_cast<size_t>(layout.columns); ++c) {
      const size_t k = cellRow * static_cast<size_t>(layout.columns) + c;
      // The last cell row may be only partly filled.
      if (k >= layout.sheetFrames.size()) break;
      const FrameRect& from = layout.sheetFrames[k];
      CopyRow(sheet.Row(from.y + RowInFrame(layout, y)) + RowBytes(from.x), layout.frameWidth,
              to + c * cellBytes);
    }
  }
}

int FirstSheetRowFrom(const RimLayout& layout, int y) {
  const size_t first = static_cast<size_t>(y / (layout.frameHeight + 2)) *
                       static_cast<size_t>(layout.columns);
  const size_t end =
      std::min(first + static_cast<size_t>(layout.columns), layout.sheetFrames.size());
  // Stays INT_MAX when this cell row holds no frames.
  int row = std::numeric_limits<int>::max();
  for (size_t k = first; k < end; ++k) {
    row = std::min(row, layout.sheetFrames[k].y + RowInFrame(layout, y));
  }
  return row;
}

void Premultiply(std::vector<uint8_t>& rgba) {
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const unsigned a = rgba[i + 3];
    // Rounds to nearest: colour 255 with alpha 128 gives 128.
    for (int c = 0; c < 3; ++c) rgba[i + c] = static_cast<uint8_t>((rgba[i + c] * a + 127) / 255);
  }
}

}  // namespace sys
