// SPDX-License-Identifier: MIT
// quillmere-replay as another machine runs it: from a folder of its own
// with --game-folder naming the game's, standard output the game alone
// (the same bytes on every machine), the speed on standard error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/command.h"

namespace {

namespace fs = std::filesystem;

// The golden result line of a replay in expected.txt.
std::string expectedResult(const std::string& file) {
  std::ifstream in(std::string(QM_TEST_DATA_DIR) + "/replays/expected.txt");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(file + " ", 0) == 0) return line.substr(file.size() + 1);
  }
  return {};
}

class ReplayToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("qm-replay-tool-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // A copy away from the game folder: alone, it finds no story and plays
    // bot-midboss.rpy another way (without the dialogue its bytes fall out of
    // step).
    program_ = folder_ / "quillmere-replay";
    fs::copy_file(QM_REPLAY_TOOL, program_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string run(const std::string& arguments) {
    return "'" + program_.string() + "' '" + std::string(QM_TEST_DATA_DIR) + "/replays/" +
           arguments;
  }

  fs::path folder_;
  fs::path program_;
};

TEST_F(ReplayToolTest, PlaysFromTheGameFolderItIsGivenAndPrintsTheGameAlone) {
  const std::string game = std::string(" --game-folder '") + QM_GAME_DIR + "'";
  const auto result = qmtest::runCommand(run("bot-midboss.rpy'") + game + " 2>/dev/null");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, expectedResult("bot-midboss.rpy") + "\n");

  const auto trace =
      qmtest::runCommand(run("idle.rpy' --trace --max-frames 3") + game + " 2>/dev/null");
  EXPECT_EQ(trace.exitCode, 0);
  EXPECT_EQ(trace.output.find("steps_per_second"), std::string::npos) << trace.output;
  EXPECT_EQ(trace.output.rfind("{\"frame\":0,", 0), 0u) << trace.output;

  const auto speed = qmtest::runCommand(run("idle.rpy'") + game + " 2>&1 >/dev/null");
  EXPECT_EQ(speed.output.rfind("{\"steps_per_second\":", 0), 0u) << speed.output;
}

TEST_F(ReplayToolTest, AGameFolderThatIsNotThereIsRefused) {
  const auto result = qmtest::runCommand(
      run("idle.rpy' --game-folder '" + (folder_ / "nowhere").string() + "' 2>&1"));
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.output.find("no game folder"), std::string::npos) << result.output;
}

}  // namespace
