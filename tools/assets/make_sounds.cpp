// Writes the sound effects.
#include <cstdio>

#include "sheet_writer.h"
#include "sound_effects.h"
#include "wav_file.h"

int main(int argc, char** argv) {
  const OutputDirs out = ParseOutputDirs(argc, argv);
  for (const SoundEffect& e : MakeSoundEffects()) {
    const std::string path = out.data + "/" + EffectPath(e.id);
    // The loop stops at the first effect that cannot be written and returns 1, so the effects
    // after it are not written.
    if (!WriteWav(path, e.samples, kEffectRate)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
