// Writes the font sheet.
#include "font_art.h"

int main(int argc, char** argv) {
  const OutputDirs out = ParseOutputDirs(argc, argv);
  const Typeface face(BRONDEL_TYPEFACE_FILE);
  WriteSheet(out, "common/bandwidth.png", PaintFontSheet(face));
  return 0;
}
