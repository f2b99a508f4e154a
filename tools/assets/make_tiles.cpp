// Writes the overworld and castle arena sheets, and pictures of the overworld
// laid out from its sheet for review.
#include "arena_art.h"
#include "overworld_tiles.h"

int main(int argc, char** argv) {
  const OutputDirs out = ParseOutputDirs(argc, argv);
  const Sheet tiles = PaintOverworldSheet();
  WriteSheet(out, "511/tiles.png", tiles);
  WriteSheet(out, "511/tiles2.png", PaintArenaSheet());
  WriteOverworldReviews(out, tiles);
  return 0;
}
