// SPDX-License-Identifier: MIT
#include "frontend/demo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_setup.h"
#include "core/input.h"
#include "frontend/replay_file.h"
#include "support/headless_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class LoadDemoTest : public qmtest::HeadlessTest {
 protected:
  LoadDemoTest() { resetGameSetupGlobals(); }
  ~LoadDemoTest() override { resetGameSetupGlobals(); }

  void putDemo(const std::string& gamePath, const Bytes& bytes) {
    putFile(gamePath, std::string(bytes.begin(), bytes.end()));
  }
};

// Index 0 is demo 1; the name and score of the header are not used, and
// the difficulty code is taken as it stands, even one no menu offers.
TEST_F(LoadDemoTest, EachIndexReadsItsOwnFileAsTheTitleAsksForIt) {
  const int codes[4] = {4, 7, 0, 200};
  for (int n = 1; n <= 4; ++n) {
    const Bytes inputs = {static_cast<std::uint8_t>(n), REPLAY_SHOT, REPLAY_SLOW};
    putDemo("data/demo" + std::to_string(n) + ".rpy",
            encodeReplayFile("QMBOT___", "0000000000", codes[n - 1], inputs));
  }
  for (int index = 0; index < 4; ++index) {
    replayTape.replayBytes = {1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(loadDemo(index)) << index;
    EXPECT_EQ(replayTape.replayBytes,
              (Bytes{static_cast<std::uint8_t>(index + 1), REPLAY_SHOT, REPLAY_SLOW, REPLAY_END}))
        << index;
    EXPECT_EQ(gameSetup.difficultyByte, codes[index]) << index;
  }
}

// What playback needs of a file that cannot be played: nothing changed, so
// the title's empty recording stays empty and the demo feeds no input.
TEST_F(LoadDemoTest, AFileThatCannotBeReadOrIsNoReplayChangesNothing) {
  Bytes shortHeader = encodeReplayFile("", "", 5, {REPLAY_UP});
  shortHeader.resize(kReplayHeaderSize - 1);
  Bytes noSeparator = encodeReplayFile("", "", 5, {REPLAY_UP});
  noSeparator[20] = 0;
  putDemo("data/demo2.rpy", shortHeader);
  putDemo("data/demo3.rpy", noSeparator);
  putFile("data/demo4.rpy/inside", "a folder, not a file");

  for (int index : {0, 1, 2, 3}) {
    replayTape.replayBytes = {REPLAY_LEFT};
    gameSetup.difficultyByte = 6;
    EXPECT_FALSE(loadDemo(index)) << index;
    EXPECT_EQ(replayTape.replayBytes, Bytes{REPLAY_LEFT}) << index;
    EXPECT_EQ(gameSetup.difficultyByte, 6) << index;
  }
}

TEST_F(LoadDemoTest, ATruncatedFileEndsWhereTheFileEnds) {
  Bytes bytes = encodeReplayFile("", "", 4, {REPLAY_RIGHT, REPLAY_RIGHT, REPLAY_UP});
  bytes.pop_back();
  putDemo("data/demo1.rpy", bytes);
  ASSERT_TRUE(loadDemo(0));
  EXPECT_EQ(replayTape.replayBytes, (Bytes{REPLAY_RIGHT, REPLAY_RIGHT, REPLAY_UP, REPLAY_END}));

  // Only the header: the demo ends at once.
  bytes.resize(kReplayHeaderSize);
  putDemo("data/demo1.rpy", bytes);
  ASSERT_TRUE(loadDemo(0));
  EXPECT_EQ(replayTape.replayBytes, Bytes{REPLAY_END});
}

}  // namespace
