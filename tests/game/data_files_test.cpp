// A data folder with a file gone and another damaged: the game still starts,
// and start-up names each file that did not load, once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../temp_folder.h"
#include "driver.h"
#include "files.h"

namespace {

namespace fs = std::filesystem;

class DamagedDataFolder {
 public:
  DamagedDataFolder() {
    const fs::path& root = folder_.path();
    fs::copy(sys::DataRoot(), root, fs::copy_options::recursive);
    fs::remove(root / "common" / "bandwidth.png");
    std::ofstream(root / "common" / "096.wav", std::ios::trunc) << "RIFF-not-a-wave";
    fs::resize_file(root / "511" / "sfx" / "Homeward.ogg", 200);  // cut inside its headers
    sys::SetDataRoot(root.string());
  }
  ~DamagedDataFolder() { sys::SetDataRoot(""); }
  std::string Path(const std::string& relative) const { return folder_.File(relative); }

 private:
  scratch::TempFolder folder_;
};

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(DataFiles, EachFileThatDidNotLoadIsNamedOnceAtStartUp) {
  const DamagedDataFolder data;
  ::testing::internal::CaptureStderr();
  {
    headless::Driver game;
    game.FinishLoading();
    game.Step(10);
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Count(said, data.Path("common/bandwidth.png") + " is missing\n"), 1u) << said;
  EXPECT_EQ(Count(said, data.Path("common/096.wav") + " cannot be decoded\n"), 1u) << said;
  EXPECT_EQ(Count(said, "\n"), 2u) << said;
}

// With the sheets decoded ahead on workers, as the real program does, a
// damaged tune is silent and named when it is first played.
TEST(DataFiles, ADamagedTuneIsSilentAndNamed) {
  const DamagedDataFolder data;
  headless::Options options;
  options.prefetch = true;
  headless::Driver game(options);
  game.FinishLoading();
  ::testing::internal::CaptureStderr();
  game.host().ClearAudioLog();
  game.Press(13);  // Enter: "Start Game", then the first game type
  game.Press(13);
  game.Step(60);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Count(said, data.Path("511/sfx/Homeward.ogg") + " cannot be decoded\n"), 1u) << said;
  for (const headless::AudioCall& call : game.host().AudioLog()) EXPECT_NE(call.op, "music");
}
