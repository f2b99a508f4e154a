// Writes the title backdrop, the wordmark and the library logo.
#include "title_art.h"

int main(int argc, char** argv) {
  const OutputDirs out = ParseOutputDirs(argc, argv);
  WriteSheet(out, "511/menu.png", PaintTitleBackdrop());
  WriteSheet(out, "511/logo.png", PaintWordmark());
  WriteSheet(out, "common/VORNLogo.png", PaintLibraryLogo());
  return 0;
}
