// Writes the hero and enemy sheets.
#include "enemy_art.h"
#include "hero_art.h"

int main(int argc, char** argv) {
  const OutputDirs out = ParseOutputDirs(argc, argv);
  WriteSheet(out, "511/gfx.png", PaintHeroSheet());
  WriteSheet(out, "511/nme.png", PaintEnemySheet());
  return 0;
}
