#include "frontend/replay_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/replay_runner.h"
#include "core/input.h"
#include "support/session_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes header() { return encodeReplayFile("YURIKA__", "0000012345", 4, {}); }

TEST(ReplayFileTest, RoundTripsTheHeaderAndInputs) {
  const Bytes bytes = encodeReplayFile("YURIKA__", "0000012345", 6, {1, 0x12, 0x80});
  ASSERT_EQ(bytes.size(), 22u + 3u + 1u);
  EXPECT_EQ(bytes[20], 255);
  const auto replay = parseReplayFile(bytes);
  ASSERT_TRUE(replay);
  EXPECT_EQ(replay->name, "YURIKA__");
  EXPECT_EQ(replay->score, "0000012345");
  EXPECT_EQ(replay->difficulty, 6);
  EXPECT_EQ(replay->inputs, (Bytes{1, 0x12, 0x80, 255}));
}

// A replay file written out byte by byte, not by the game's writer: every
// saved replay and the shipped demos read this way.
TEST(ReplayFileTest, TheFileByteForByte) {
  const std::string file =
      "YURIKA__"            // the name
      "AAAAABCDEF\x11\x11"  // "0000012345", 0, 0, each byte plus 17
      "\xff\x04"            // the separator, Easy
      "\x01\x12\x80"        // three frames of input
      "\xff";               // the end marker
  const Bytes bytes(file.begin(), file.end());
  const auto replay = parseReplayFile(bytes);
  ASSERT_TRUE(replay);
  EXPECT_EQ(replay->name, "YURIKA__");
  EXPECT_EQ(replay->score, "0000012345");
  EXPECT_EQ(replay->difficulty, 4);
  EXPECT_EQ(replay->inputs, (Bytes{1, 0x12, 0x80, 255}));
  EXPECT_EQ(encodeReplayFile("YURIKA__", "0000012345", 4, {1, 0x12, 0x80}), bytes);
}

TEST(ReplayFileTest, BadFilesAreRefusedAndATruncatedOneEndsWhereItStops) {
  std::string error;
  EXPECT_FALSE(parseReplayFile({}, &error));
  EXPECT_NE(error.find("empty"), std::string::npos);
  Bytes shortHeader = header();
  shortHeader.resize(21);
  EXPECT_FALSE(parseReplayFile(shortHeader));
  Bytes noSeparator = header();
  noSeparator[20] = 0;
  EXPECT_FALSE(parseReplayFile(noSeparator));

  Bytes truncated = header();
  truncated.pop_back();  // the end marker
  truncated.push_back(0x08);
  const auto replay = parseReplayFile(truncated);
  ASSERT_TRUE(replay);
  EXPECT_EQ(replay->inputs, (Bytes{0x08, 255}));
}

class ReplayRunnerTest : public SessionTest {
 protected:
  ReplayRunnerTest() : SessionTest(false) {}
};

TEST_F(ReplayRunnerTest, ATruncatedFileStopsWhereTheFileEnds) {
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
  EXPECT_EQ(withBit.hash, without.hash);
  EXPECT_EQ(withBit.frames, 201);
}

TEST_F(ReplayRunnerTest, TheSameFileGivesTheSameTraceTwice) {
  Bytes inputs;
  for (int i = 0; i < 600; ++i) {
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
  EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 601);

  options.trace = nullptr;
  options.maxFrames = 100;
  EXPECT_EQ(runReplay(replay, options).frames, 100);
}

}  // namespace
