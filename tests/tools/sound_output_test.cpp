// SPDX-License-Identifier: MIT
// Generated files are written whole or not at all, and a failure names the
// path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "atomic_file.h"

namespace {

namespace fs = std::filesystem;

class AtomicWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("qm_sound_output_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
};

TEST_F(AtomicWrite, CreatesFoldersAndReplacesAnOldFile) {
  const std::string path = (root_ / "sound" / "SE" / "shot.ogg").string();
  soundgen::writeFileAtomically(path, {1, 2, 3});
  soundgen::writeFileAtomically(path, {4, 5});
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, std::string("\x04\x05"));
  EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(AtomicWrite, FailureNamesThePathAndLeavesNothingBehind) {
  // A folder where the file should go: the final rename cannot replace it.
  const fs::path blocked = root_ / "data" / "1-1.dat";
  fs::create_directories(blocked);
  // A plain file where a folder should be.
  std::ofstream(root_ / "sound") << "not a folder";
  for (const fs::path& target : {blocked, root_ / "sound" / "BGM" / "CLOCK.mp3"}) {
    try {
      soundgen::writeFileAtomically(target.string(), {1});
      ADD_FAILURE() << "no error for " << target;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(target.string()), std::string::npos) << error.what();
    }
    EXPECT_FALSE(fs::exists(target.string() + ".tmp"));
  }
  EXPECT_TRUE(fs::is_directory(blocked));
}

}  // namespace
