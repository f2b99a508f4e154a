// Writes the two tunes, each encoded on its own thread.
#include <cstdio>
#include <functional>
#include <thread>

#include "ogg_file.h"
#include "sheet_writer.h"
#include "tunes.h"

namespace {

// Quality 0.4 of libvorbis: about 128 kbit/s for our mono mix.
constexpr float kQuality = 0.4f;

bool Write(const std::string& path, const std::function<Samples()>& compose) {
  if (WriteOgg(path, compose(), kMusicRate, kQuality)) return true;
  std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const OutputDirs out = ParseOutputDirs(argc, argv);
  bool homeward = false;
  std::thread worker([&] { homeward = Write(out.data + "/511/sfx/Homeward.ogg", ComposeHomeward); });
  const bool intense = Write(out.data + "/511/sfx/Intense.ogg", ComposeIntense);
  worker.join();
  return homeward && intense ? 0 : 1;
}
