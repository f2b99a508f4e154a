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

// The frames of a sheet as they go to the renderer: each in a cell of
// (w + 2) x (h + 2) whose one-pixel rim repeats the frame's own edge pixels,
// so a sample that strays just past an edge (a tile drawn at a fractional
// scale or place) finds the frame's colour, never a neighbour's. `frames`
// hold where each frame's pixels start in the texture.
struct Extruded {
  Sheet texture;
  std::vector<FrameRect> frames;
};
Extruded ExtrudeFrames(const Sheet& sheet, int w, int h, const std::vector<FrameRect>& frames);

// Multiplies colour by alpha in place, as the renderer blends premultiplied.
void Premultiply(std::vector<uint8_t>& rgba);

}  // namespace sys
