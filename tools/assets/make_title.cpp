// Writes the title backdrop, the wordmark and the library logo.
#include "title_art.h"

int main(int argc, char** argv) {
  const OutputDirs out = ParseOutputDirs(argc, argv);
  const Typeface face(BRONDEL_TYPEFACE_FILE);
  WriteSheet(out, "511/menu.png", PaintTitleBackdrop());
  WriteSheet(out, "511/logo.png", PaintWordmark(face));
  WriteSheet(out, "common/VORNLogo.png", PaintLibraryLogo(face));
  return 0;
}
