// A data folder with a file gone and another damaged: the game still starts,
// and start-up names each file that did not load, once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "driver.h"
#include "files.h"

namespace {

namespace fs = std::filesystem;

class DamagedDataFolder {
 public:
  DamagedDataFolder() {
    std::string pattern = (fs::temp_directory_path() / "brondel-data-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    fs::copy(sys::DataRoot(), root_, fs::copy_options::recursive);
    fs::remove(root_ / "common" / "bandwidth.png");
    std::ofstream(root_ / "common" / "096.wav", std::ios::trunc) << "RIFF-not-a-wave";
    fs::resize_file(root_ / "511" / "sfx" / "Homeward.ogg", 200);  // cut inside its headers
    sys::SetDataRoot(root_.string());
  }
  ~DamagedDataFolder() {
    sys::SetDataRoot("");
    fs::remove_all(root_);
  }
  std::string Path(const std::string& relative) const { return (root_ / relative).string(); }

 private:
  fs::path root_;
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
