#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "statefile.h"

namespace {

class StateFileTest : public ::testing::Test {
 protected:
  StateFileTest()
      : dir_(std::filesystem::temp_directory_path() /
             ("brondel_state_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
              "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        path_((dir_ / ".dravelstate").string()) {
    std::filesystem::create_directories(dir_);
  }
  ~StateFileTest() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_;
  std::string path_;
};

}  // namespace

TEST_F(StateFileTest, MissingFileReadsAsEmpty) { EXPECT_EQ(sys::ReadStateFile(path_), ""); }

TEST_F(StateFileTest, WritesWholeAndLeavesNoTemporaryBehind) {
  ASSERT_TRUE(sys::WriteStateFile(path_, "VORN_v2.0|1|"));
  ASSERT_TRUE(sys::WriteStateFile(path_, "VORN_v2.0|2|"));
  EXPECT_EQ(sys::ReadStateFile(path_), "VORN_v2.0|2|");
  EXPECT_FALSE(std::filesystem::exists(path_ + ".tmp"));
}

TEST_F(StateFileTest, AFailedWriteKeepsTheLastGoodState) {
  ASSERT_TRUE(sys::WriteStateFile(path_, "good"));
  // A directory where the temporary file must go makes the write fail.
  std::filesystem::create_directory(path_ + ".tmp");
  EXPECT_FALSE(sys::WriteStateFile(path_, "new"));
  EXPECT_EQ(sys::ReadStateFile(path_), "good");
}

TEST_F(StateFileTest, AnOversizedFileCountsAsAbsent) {
  std::ofstream(path_) << std::string(sys::kMaxStateBytes + 1, '7');
  EXPECT_EQ(sys::ReadStateFile(path_), "");
}
