// Writes the interface sheets.
#include "interface_art.h"

int main(int argc, char** argv) {
  const OutputDirs out = ParseOutputDirs(argc, argv);
  // Each sheet is painted only when its WriteSheet call is reached, one at a time, and main
  // returns 0 whatever those calls do.
  WriteSheet(out, "common/icons.png", PaintIconSheet());
  WriteSheet(out, "common/options.png", PaintOptionSheet());
  WriteSheet(out, "common/Buttons.png", PaintButtonSheet());
  WriteSheet(out, "common/scoreboard.png", PaintScoreboardSheet());
  WriteSheet(out, "common/circle.png", PaintCircleSheet());
  return 0;
}
