// Writes the hero and enemy sheets.
#include "enemy_art.h"
#include "hero_art.h"

int main(int argc, char** argv) {
  const OutputDirs out = ParseOutputDirs(argc, argv);
  // The hero sheet is kept in a variable so the review picture is built from exactly the sheet
  // that was written.
  const Sheet gfx = PaintHeroSheet();
  WriteSheet(out, "511/gfx.png", gfx);
  WriteContact(out, "hero_frames.png", PaintHeroReview(gfx));
  WriteSheet(out, "511/nme.png", PaintEnemySheet());
  return 0;
}
