/*
 * Renders text with FreeType. The constructor opens the library and then the face, and the
 * destructor closes them in reverse order. Render sets the size and a horizontal squeeze on the
 * shared face, then turns one character into a coverage mask with its bearing and advance.
 * RenderLine renders every character, records where the pen was for each, and composites them on
 * one mask. Any FreeType failure ends the program through Fail.
 */
#include "typeface.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

struct Typeface::Library {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
};

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "typeface: %s\n", what.c_str());
  std::exit(1);
}

}  // namespace

Typeface::Typeface(const std::string& path) : lib_(std::make_unique<Library>()) {
  if (FT_Init_FreeType(&lib_->library) != 0) Fail("cannot start FreeType");
  if (FT_New_Face(lib_->library, path.c_str(), 0, &lib_->face) != 0) Fail("cannot load " + path);
}

Typeface::~Typeface() {
  FT_Done_Face(lib_->face);
  FT_Done_FreeType(lib_->library);
}

RenderedGlyph Typeface::Render(char32_t ch, float emPixels, float xScale) const {
  FT_Face face = lib_->face;
  // Sizes in 26.6 fixed point; the matrix in 16.16.
  FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(emPixels * 64.0f), 72, 72);
  // Only x is scaled: an xScale of 0.8 gives 52428 in 16.16, while y stays 1.0.
  FT_Matrix narrow{static_cast<FT_Fixed>(xScale * 65536.0f), 0, 0, 0x10000};
  // The transform stays on the face, so it is set again on every call.
  FT_Set_Transform(face, &narrow, nullptr);
  if (FT_Load_Char(face, ch, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) Fail("cannot render a glyph");
  const FT_Bitmap& bm = face->glyph->bitmap;
  RenderedGlyph g;
  g.mask = CoverageMask(static_cast<int>(bm.width), static_cast<int>(bm.rows));
  for (int y = 0; y < g.mask.height; ++y)
    for (int x = 0; x < g.mask.width; ++x) g.mask(x, y) = bm.buffer[y * bm.pitch + x] / 255.0f;
  g.left = face->glyph->bitmap_left;
  g.top = face->glyph->bitmap_top;
  g.advance = face->glyph->advance.x / 64.0f;
  return g;
}

CoverageMask Typeface::RenderLine(std::string_view text, float emPixels, float xScale, float tracking,
                                  int margin) const {
  std::vector<RenderedGlyph> glyphs;
  std::vector<float> pens;
  float pen = 0.0f;
  int ascent = 0, descent = 0, right = 0;
  for (char ch : text) {
    // The string is read byte by byte. The unsigned cast sends bytes above 127 to code points
    // 128..255 instead of negative values.
    glyphs.push_back(Render(static_cast<unsigned char>(ch), emPixels, xScale));
    const RenderedGlyph& g = glyphs.back();
    pens.push_back(pen);
    ascent = std::max(ascent, g.top);
    descent = std::max(descent, g.mask.height - g.top);
    right = std::max(right, static_cast<int>(pen) + g.left + g.mask.width);
    // Advance 10.5 with tracking 1 puts the next pen at 11.5, which is drawn at column 11.
    pen += g.advance + tracking;
  }
  CoverageMask line(right + 2 * margin, ascent + descent + 2 * margin);
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const RenderedGlyph& g = glyphs[i];
    const int ox = margin + static_cast<int>(pens[i]) + g.left;
    const int oy = margin + ascent - g.top;
    for (int y = 0; y < g.mask.height; ++y)
      for (int x = 0; x < g.mask.width; ++x) {
        float& cell = line(ox + x, oy + y);
        // Coverage from overlapping glyphs adds up and is capped at 1.
        cell = std::min(1.0f, cell + g.mask.At(x, y));
      }
  }
  return line;
}
