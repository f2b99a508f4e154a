/*
 * Packs frame art into a sheet image and writes it, together with a contact sheet, as PNG files.
 * Sheet holds one image laid out row-major by its layout; Put centres art in a frame and Frame
 * cuts a frame back out. WriteSheet writes the raw sheet under the data folder. It then writes a
 * contact sheet in which each frame is resized onto a grey checkerboard and numbered with a small
 * built-in digit font. A write failure exits with code 1, and wrong arguments exit with code 2.
 */
#include "sheet_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "palette.h"
#include "pixel_art.h"

namespace {

// 3 x 5 digits for the frame numbers, one bit per pixel, top row first.
constexpr int kDigitRows[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};
constexpr int kDigitWidth = 3;
constexpr int kDigitHeight = 5;
// kGap pixels of board separate the cells and border the whole contact sheet.
constexpr int kGap = 2;
constexpr Rgba kBoard{38, 36, 48, 255};
constexpr Rgba kCheckDark{92, 92, 100, 255};
constexpr Rgba kCheckLight{128, 128, 136, 255};
constexpr Rgba kLabel{255, 224, 96, 255};

// Bit 4 is the leftmost column, so a row value of 5 lights both outer columns. Each digit pixel is
// a scale × scale square, and digits advance four grid columns.
void DrawNumber(Image& img, int x, int y, int number, int scale) {
  const std::string text = std::to_string(number);
  for (char ch : text) {
    const int* rows = kDigitRows[ch - '0'];
    for (int r = 0; r < kDigitHeight; ++r)
      for (int c = 0; c < kDigitWidth; ++c)
        if (rows[r] & (4 >> c)) FillRect(img, x + c * scale, y + r * scale, scale, scale, kLabel);
    x += (kDigitWidth + 1) * scale;
  }
}

// Small frames are enlarged so their pixels can be judged; big ones are
// reduced so the whole sheet fits on a screen.
int ShownSize(int frameSize) {
  // For example, 36 shows as 108, 64 stays 64, and 200 shows as 256.
  if (frameSize <= 40) return frameSize * 3;
  if (frameSize <= 128) return frameSize;
  return 256;
}

Image Checkerboard(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.Set(x, y, ((x / 6 + y / 6) & 1) ? kCheckLight : kCheckDark);
  return img;
}

Image ContactSheet(const Sheet& sheet) {
  const sheet::Layout& l = sheet.layout();
  // Each side is its ShownSize scaled by that side over the longer side, so a square 36-pixel
  // frame shows as 108 × 108.
  const int shownW = ShownSize(l.frameWidth) * l.frameWidth / std::max(l.frameWidth, l.frameHeight);
  const int shownH = ShownSize(l.frameHeight) * l.frameHeight / std::max(l.frameWidth, l.frameHeight);
  const int labelScale = shownW >= 64 ? 2 : 1;
  // Labels double in size from a 64-pixel cell width. The strip adds one scaled pixel above and
  // below the digits.
  const int labelH = (kDigitHeight + 2) * labelScale;
  const int cellW = shownW + kGap;
  const int cellH = shownH + labelH + kGap;
  // The board covers columns × Rows() cells, so cells after the last frame stay bare board.
  Image out(l.columns * cellW + kGap, l.Rows() * cellH + kGap, kBoard);
  for (int f = 0; f < l.frames; ++f) {
    const int x = kGap + (f % l.columns) * cellW;
    const int y = kGap + (f / l.columns) * cellH;
    DrawNumber(out, x, y + labelScale, f, labelScale);
    Image cell = Checkerboard(shownW, shownH);
    cell.Draw(sheet.Frame(f).Resized(shownW, shownH), 0, 0);
    out.Paste(cell, x, y + labelH);
  }
  return out;
}

void WriteOrDie(const std::string& path, const Image& img) {
  if (WritePng(path, img)) return;
  std::fprintf(stderr, "cannot write %s\n", path.c_str());
  std::exit(1);
}

}  // namespace

OutputDirs ParseOutputDirs(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <data dir> <contact sheet dir>\n", argv[0]);
    std::exit(2);
  }
  return {argv[1], argv[2]};
}

Sheet::Sheet(const sheet::Layout& layout)
    : layout_(layout), image_(layout.SheetWidth(), layout.SheetHeight()) {}

void Sheet::Put(int frame, const Image& art) {
  const int w = layout_.frameWidth, h = layout_.frameHeight;
  // Oversized art and frame numbers outside 0..frames-1 throw logic_error.
  if (art.width() > w || art.height() > h || frame < 0 || frame >= layout_.frames)
    throw std::logic_error("art does not fit its frame");
  const int x = (frame % layout_.columns) * w;
  const int y = (frame / layout_.columns) * h;
  // Pasting a fresh frame-sized image first keeps earlier art in the slot from showing around
  // smaller art.
  image_.Paste(Image(w, h), x, y);
  // Centring rounds down: 31-pixel art in a 36-pixel frame sits 2 pixels from the left and 3 from
  // the right.
  image_.Paste(art, x + (w - art.width()) / 2, y + (h - art.height()) / 2);
}

Image Sheet::Frame(int frame) const {
  // Frame uses the same row-major arithmetic as Put: frame 7 of a 5-column layout is column 2, row
  // 1.
  return image_.Crop((frame % layout_.columns) * layout_.frameWidth,
                     (frame / layout_.columns) * layout_.frameHeight, layout_.frameWidth,
                     layout_.frameHeight);
}

void WriteSheet(const OutputDirs& out, const std::string& relativePath, const Sheet& sheet) {
  WriteOrDie(out.data + "/" + relativePath, sheet.image());
  std::string flat = relativePath;
  // The contact file sits in one flat folder: "511/gfx.png" becomes "511_gfx.png".
  std::replace(flat.begin(), flat.end(), '/', '_');
  WriteOrDie(out.contact + "/" + flat, ContactSheet(sheet));
}

void WriteContact(const OutputDirs& out, const std::string& name, const Image& picture) {
  WriteOrDie(out.contact + "/" + name, picture);
}
