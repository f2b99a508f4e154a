// Writes the font sheet.
#include "font_art.h"
#include "font_samples.h"

int main(int argc, char** argv) {
  const OutputDirs out = ParseOutputDirs(argc, argv);
  const Sheet font = PaintFontSheet();
  // The same painted sheet is written and then passed to WriteFontSamples.
  WriteSheet(out, "common/bandwidth.png", font);
  WriteFontSamples(out, font);
  return 0;
}
