// Writes the particle sheets.
#include "particle_art.h"

int main(int argc, char** argv) {
  const OutputDirs out = ParseOutputDirs(argc, argv);
  // The five particle sheets each go to their own file under common/, and main inspects none of
  // the writes, so it always returns 0.
  WriteSheet(out, "common/part-shapefull.png", PaintFilledShapes());
  WriteSheet(out, "common/parts_shape.png", PaintOutlinedShapes());
  WriteSheet(out, "common/parts_smoke.png", PaintSmokePuffs());
  WriteSheet(out, "common/parts_cluster.png", PaintDotClusters());
  WriteSheet(out, "common/parts_stars.png", PaintStars());
  return 0;
}
