// Image files as the graphics layer sees them: decoded to RGBA and cut into
// equal frames.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sys {

struct Sheet {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // straight (not premultiplied) alpha, rows top to bottom
};

// Decodes a PNG (any channel count; grey and RGB get alpha 255).
std::optional<Sheet> ReadPng(const std::string& path);

struct FrameRect {
  int x, y;
};

// Frames of w x h taken left to right, then top to bottom. Returns fewer
// than `count` frames when the sheet does not hold them all, and none for
// sizes below 1.
std::vector<FrameRect> CutFrames(int sheetWidth, int sheetHeight, int w, int h, int count);

// A sheet held as bands of rows, each its own allocation, so that a texture
// made from it can let go of the rows it is done with while it works: the
// largest sheet and its texture then never both exist whole.
struct SheetBands {
  int width = 0;
  int height = 0;
  int bandRows = 1;
  std::vector<std::vector<uint8_t>> bands;  // emptied once let go of

  const uint8_t* Row(int y) const;
  // Frees every band that lies wholly above row `y`.
  void DropRowsAbove(int y);
};
// Bands of at least `bandBytes` each (the last may be shorter).
SheetBands InBands(const Sheet& sheet, size_t bandBytes);

// The frames of a sheet as they go to the renderer: each in a cell of
// (w + 2) x (h + 2) whose one-pixel rim repeats the frame's own edge pixels,
// so a sample that strays just past an edge (a tile drawn at a fractional
// scale or place) finds the frame's colour, never a neighbour's. The cells
// keep the frames' order, `columns` to a row.
struct RimLayout {
  int frameWidth = 0;
  int frameHeight = 0;
  int columns = 1;
  int width = 0;  // of the texture
  int height = 0;
  std::vector<FrameRect> sheetFrames;  // as CutFrames gives them
  std::vector<FrameRect> frames;       // where each frame's pixels start in the texture
};
RimLayout LayOutRims(int sheetWidth, int w, int h, std::vector<FrameRect> sheetFrames);
// Texture rows first .. first + count - 1 into `out`, rows of layout.width
// pixels; texels outside every cell are clear.
void FillRimRows(const RimLayout& layout, const SheetBands& sheet, int first, int count,
                 uint8_t* out);
// The topmost sheet row that texture rows from `y` down still read.
int FirstSheetRowFrom(const RimLayout& layout, int y);

// Multiplies colour by alpha in place, as the renderer blends premultiplied.
void Premultiply(std::vector<uint8_t>& rgba);

}  // namespace sys
