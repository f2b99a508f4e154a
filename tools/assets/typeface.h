// A TrueType face rasterised with FreeType into coverage masks.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "coverage_mask.h"

struct RenderedGlyph {
  CoverageMask mask;
  // Where the mask's top-left corner sits relative to the pen on the baseline.
  int left = 0;
  int top = 0;
  float advance = 0.0f;
};

class Typeface {
 public:
  // Exits the program with a message when the file cannot be loaded.
  explicit Typeface(const std::string& path);
  ~Typeface();
  Typeface(const Typeface&) = delete;
  Typeface& operator=(const Typeface&) = delete;

  // One character at an em size in pixels, narrowed by `xScale`.
  RenderedGlyph Render(char32_t ch, float emPixels, float xScale = 1.0f) const;
  // A line of text on one mask with `margin` clear pixels round it;
  // `tracking` adds space between letters.
  CoverageMask RenderLine(std::string_view text, float emPixels, float xScale, float tracking, int margin) const;

 private:
  struct Library;
  std::unique_ptr<Library> lib_;
};
