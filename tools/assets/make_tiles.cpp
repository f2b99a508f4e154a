// Writes the overworld and castle arena sheets.
#include "arena_art.h"
#include "overworld_tiles.h"

int main(int argc, char** argv) {
  const OutputDirs out = ParseOutputDirs(argc, argv);
  WriteSheet(out, "511/tiles.png", PaintOverworldSheet());
  WriteSheet(out, "511/tiles2.png", PaintArenaSheet());
  return 0;
}
