// SPDX-License-Identifier: MIT
// The headless replay runner: a replay file played as a new game, as fast
// as the machine runs, with its trace.
#include "app/replay_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "core/input.h"
#include "frontend/replay_file.h"
#include "support/session_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class ReplayRunnerTest : public SessionTest {
 protected:
  ReplayRunnerTest() : SessionTest(false) {}
};

TEST_F(ReplayRunnerTest, ATruncatedFileStopsWhereTheFileEnds) {
  // Empty header strings, difficulty 5 and 30 inputs; popping the last byte drops the end marker,
  // so the run stops after 31 frames, one past the inputs.
  Bytes bytes = encodeReplayFile("", "", 5, Bytes(30, REPLAY_RIGHT));
  bytes.pop_back();
  const ReplayRunResult result = runReplay(*parseReplayFile(bytes));
  EXPECT_EQ(result.phase, 2000);
  EXPECT_EQ(result.frames, 31);
}

TEST_F(ReplayRunnerTest, BytesWithTheUnusedBitPlayLikeTheirOtherBits) {
  Bytes odd;
  Bytes plain;
  for (int i = 0; i < 200; ++i) {
    // Every byte but 0xBF, which would become the end marker.
    const auto byte = static_cast<std::uint8_t>(i % 0xBF & 0xBF);
    plain.push_back(byte);
    odd.push_back(byte | 0x40);
  }
  ASSERT_EQ(std::count(odd.begin(), odd.end(), 255), 0);
  const ReplayRunResult withBit = runReplay(*parseReplayFile(encodeReplayFile("", "", 5, odd)));
  const ReplayRunResult without = runReplay(*parseReplayFile(encodeReplayFile("", "", 5, plain)));
  // The same hash means bit 0x40 changes nothing; 201 frames are the 200 inputs plus the end
  // marker's frame.
  EXPECT_EQ(withBit.hash, without.hash);
  EXPECT_EQ(withBit.frames, 201);
}

TEST_F(ReplayRunnerTest, TheSameFileGivesTheSameTraceTwice) {
  Bytes inputs;
  for (int i = 0; i < 600; ++i) {
    // Alternates every 40 frames: frames 0 to 39 hold right and up, 40 to 79 left; shot on four
    // frames of five, slow from 301 to 399, barrier at frames 10, 160, 310 and 460.
    std::uint8_t byte = (i / 40) % 2 ? REPLAY_LEFT : REPLAY_RIGHT | REPLAY_UP;
    if (i % 5 != 0) byte |= REPLAY_SHOT;
    if (i > 300 && i < 400) byte |= REPLAY_SLOW;
    if (i % 150 == 10) byte |= REPLAY_BARRIER;
    inputs.push_back(byte);
  }
  const auto replay = *parseReplayFile(encodeReplayFile("", "", 5, inputs));
  std::ostringstream first;
  std::ostringstream second;
  ReplayRunOptions options;
  options.trace = &first;
  const ReplayRunResult a = runReplay(replay, options);
  options.trace = &second;
  const ReplayRunResult b = runReplay(replay, options);
  EXPECT_EQ(first.str(), second.str());
  EXPECT_EQ(formatResult(a, false), formatResult(b, false));
  const std::string trace = first.str();
  // One trace line per frame: 600 inputs plus the end marker's frame.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 601);

  options.trace = nullptr;
  // maxFrames stops the run at 100 frames although the file lasts 601.
  options.maxFrames = 100;
  EXPECT_EQ(runReplay(replay, options).frames, 100);
}

}  // namespace
