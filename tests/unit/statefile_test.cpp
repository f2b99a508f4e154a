// The saved-state file on disk: whole writes, unusable files kept, failed
// saves reported, two writers and symbolic links.
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../temp_folder.h"
#include "statefile.h"

namespace {

namespace fs = std::filesystem;

const std::string kGood = "VORN_v2.0|7|7|";

class StateFileTest : public ::testing::Test {
 protected:
  // Tests take rights away from the folder; it must be removable again.
  ~StateFileTest() override { fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add); }

  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  static void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.insert(entry.path().filename());
    return names;
  }

  const scratch::TempFolder folder_;
  const fs::path dir_ = folder_.path();
  const std::string path_ = (dir_ / ".dravelstate").string();
};

}  // namespace

TEST_F(StateFileTest, SavesWholeAndLeavesNothingElseBehind) {
  sys::StateFile file(path_);
  EXPECT_EQ(file.Load(), "");
  ASSERT_TRUE(file.Save("VORN_v2.0|1|"));
  ASSERT_TRUE(file.Save(kGood));
  EXPECT_EQ(sys::StateFile(path_).Load(), kGood);
  EXPECT_EQ(Names(), std::set<std::string>{".dravelstate"});
}

// A file the game could not use is replaced only after its bytes are kept
// beside it; a later incident never overwrites an earlier copy.
TEST_F(StateFileTest, AnUnusableFileIsKeptBeforeTheFirstSaveReplacesIt) {
  const std::string oversized = kGood + std::string(2 << 20, '9');
  const std::string foreign = "NOT_OURS|1|";
  const struct {
    const char* what;
    std::string bytes;
    bool refusedByGame;
    const char* keptAs;
  } cases[] = {
      {"too large", oversized, false, ".dravelstate.bak"},
      {"refused by the game's checks", foreign, true, ".dravelstate.bak2"},
  };
  for (const auto& c : cases) {
    Write(path_, c.bytes);
    sys::StateFile file(path_);
    const std::string loaded = file.Load();
    if (c.refusedByGame) file.KeepAsideBeforeSave();
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(file.Save(kGood)) << c.what;
    ASSERT_TRUE(file.Save(kGood)) << c.what;  // the second save keeps nothing more
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Read(dir_ / c.keptAs), c.bytes) << c.what;
    EXPECT_NE(said.find(c.keptAs), std::string::npos) << c.what << ": " << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.what;
    EXPECT_EQ(Read(path_), kGood) << c.what;
  }
  EXPECT_EQ(Names().size(), 3u);
}

// Root reads any file, so the game runs in a child that has given up root
// (as the player's own account would be) and finds the file unreadable.
TEST_F(StateFileTest, AnUnreadableFileIsKeptAndNeverDeleted) {
  constexpr uid_t kNobody = 65534;
  Write(path_, kGood);
  fs::permissions(path_, fs::perms::none);
  fs::permissions(dir_, fs::perms::all);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(3);
    sys::StateFile file(path_);
    if (!file.Load().empty()) ::_exit(1);
    ::_exit(file.Save("VORN_v2.0|2|") ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "1: the unreadable file loaded, 2: the save failed";
  fs::permissions(dir_ / ".dravelstate.bak", fs::perms::owner_read, fs::perm_options::add);
  EXPECT_EQ(Read(dir_ / ".dravelstate.bak"), kGood);
  EXPECT_EQ(Read(path_), "VORN_v2.0|2|");
}

TEST_F(StateFileTest, AFailedSaveKeepsTheOldStateAndSaysWhy) {
  const struct {
    const char* what;
    std::string path;
  } cases[] = {
      {"a folder in its place", (dir_ / "folder").string()},
      {"a folder that does not exist", (dir_ / "gone" / ".dravelstate").string()},
  };
  fs::create_directory(dir_ / "folder");
  for (const auto& c : cases) {
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(sys::StateFile(c.path).Save(kGood)) << c.what;
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("were not saved"), std::string::npos) << c.what << ": " << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.what;
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
  EXPECT_EQ(Names(), std::set<std::string>{"folder"});
}

// Two copies of the game in one folder: every save lands whole, and a reader
// never sees a short or empty file.
TEST_F(StateFileTest, TwoWritersNeverBreakEachOthersSaves) {
  const std::string texts[] = {kGood + std::string(40000, '1'), kGood + std::string(60000, '2')};
  sys::StateFile(path_).Save(texts[0]);
  constexpr int kSaves = 300;
  std::atomic<int> failures = 0;
  auto writer = [&](const std::string& text) {
    sys::StateFile file(path_);
    for (int i = 0; i < kSaves; ++i) {
      if (!file.Save(text)) ++failures;
    }
  };
  std::atomic<int> badReads = 0;
  std::thread a(writer, texts[0]), b(writer, texts[1]);
  std::thread reader([&] {
    for (int i = 0; i < kSaves; ++i) {
      const std::string seen = sys::StateFile(path_).Load();
      if (seen != texts[0] && seen != texts[1]) ++badReads;
    }
  });
  a.join();
  b.join();
  reader.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(badReads, 0);
  EXPECT_EQ(Names(), std::set<std::string>{".dravelstate"});
}

TEST_F(StateFileTest, ASymbolicLinkKeepsPointingWhereItDid) {
  fs::create_directory(dir_ / "saves");
  fs::create_symlink("saves/real", path_);
  ASSERT_TRUE(sys::StateFile(path_).Save(kGood));
  EXPECT_TRUE(fs::is_symlink(path_));
  EXPECT_EQ(Read(dir_ / "saves" / "real"), kGood);
  EXPECT_EQ(sys::StateFile(path_).Load(), kGood);
}
