// SPDX-License-Identifier: MIT
#include "frontend/replay_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// A practice replay: 254 in place of the separator, so that a build without
// practice refuses it, and the section before the inputs.
TEST(ReplayFileTest, APracticeReplayByteForByte) {
  const std::string file =
      "PRACTICE"            // the name
      "AAAAABCDEF\x11\x11"  // "0000012345", 0, 0, each byte plus 17
      "\xfe\x04"            // the practice mark, Easy
      "\x03"                // the second half
      "\x01\x12"            // two frames of input
      "\xff";               // the end marker
  const Bytes bytes(file.begin(), file.end());
  const auto replay = parseReplayFile(bytes);
  ASSERT_TRUE(replay);
  ASSERT_TRUE(replay->practice);
  EXPECT_EQ(*replay->practice, PracticeSection::SecondHalf);
  EXPECT_EQ(replay->difficulty, 4);
  EXPECT_EQ(replay->inputs, (Bytes{1, 0x12, 255}));
  EXPECT_EQ(encodeReplayFile("PRACTICE", "0000012345", 4, {1, 0x12}, PracticeSection::SecondHalf),
            bytes);
  EXPECT_FALSE(parseReplayFile(encodeReplayFile("YURIKA__", "0", 4, {}))->practice);

  // A section we do not know, or a header cut before the section.
  for (const auto& [bad, why] : std::vector<std::pair<Bytes, std::string>>{
           {Bytes(bytes.begin(), bytes.begin() + 22), "23-byte header"},
           {[&] {
              Bytes unknown = bytes;
              unknown[22] = 5;
              return unknown;
            }(),
            "names no practice section"}}) {
    std::string error;
    EXPECT_FALSE(parseReplayFile(bad, &error)) << why;
    EXPECT_NE(error.find(why), std::string::npos) << error;
  }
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

}  // namespace
