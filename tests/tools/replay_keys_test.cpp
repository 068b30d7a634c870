// SPDX-License-Identifier: MIT
// quillmere-replay --keys: a replay's bytes as the keys of the same game
// played live from the title, read back with the script tool's own reader.
#include "replay_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/input.h"
#include "key_script.h"

namespace {

// The held keys of every frame, by scan code.
std::vector<std::vector<int>> framesOf(const std::string& text) {
  std::istringstream in(text);
  std::string error;
  const auto script = parseKeyScript(in, error);
  EXPECT_TRUE(script.has_value()) << error << "\n" << text;
  std::vector<std::vector<int>> frames;
  if (!script) return frames;
  for (const KeyStretch& stretch : script->stretches) {
    for (long i = 0; i < stretch.frames; ++i) frames.push_back(stretch.scanCodes);
  }
  return frames;
}

std::vector<int> keys(std::initializer_list<int> codes) { return codes; }

const std::vector<int> kNothing;
const std::vector<int> kZ = keys({KEY_Z});

TEST(ReplayKeys, EveryBitIsTheKeyThatRecordsIt) {
  struct Case {
    std::uint8_t byte;
    const char* keys;
  };
  const Case cases[] = {
      {0x00, "-"},     {0x01, "UP"},          {0x02, "DOWN"},
      {0x04, "LEFT"},  {0x08, "RIGHT"},       {0x10, "Z"},
      {0x20, "X"},     {0x80, "SHIFT"},       {0x99, "UP+RIGHT+Z+SHIFT"},
      {0x40, nullptr}, {REPLAY_END, nullptr},
  };
  for (const Case& c : cases) {
    const auto got = keysOfReplayByte(c.byte);
    if (c.keys == nullptr) {
      EXPECT_FALSE(got.has_value()) << int{c.byte};
    } else {
      EXPECT_EQ(got.value_or("(none)"), c.keys) << int{c.byte};
    }
  }
}

TEST(ReplayKeys, TheGameStartsInTheFourthFrameAndEndsAtTheEndMarker) {
  std::string error;
  const auto script = replayKeyScript({0x10, 0x10, 0x00, REPLAY_END, 0x10}, std::nullopt, error);
  ASSERT_TRUE(script.has_value()) << error;
  const std::vector<std::vector<int>> want = {kZ, kNothing, kZ, kZ, kZ, kNothing};
  EXPECT_EQ(framesOf(*script), want);
}

// The frame that loses the last life uses its byte, the menu records
// nothing, and the revival uses the same byte again.
TEST(ReplayKeys, AContinueHoldsTheLostLifesByteTwiceAroundTheMenu) {
  std::string error;
  const auto script = replayKeyScript({0x01, 0x10, 0x02}, 1, error);
  ASSERT_TRUE(script.has_value()) << error;
  const std::vector<std::vector<int>> want = {
      kZ,
      kNothing,
      kZ,              // the title
      keys({KEY_UP}),  // byte 0
      kZ,              // byte 1: the last life is lost
      kNothing,
      kZ,                 // the continue menu: a frame without Z, then Z on Continue
      kZ,                 // byte 1 again: the revival
      keys({KEY_DOWN})};  // byte 2
  EXPECT_EQ(framesOf(*script), want);

  EXPECT_FALSE(replayKeyScript({0x01}, 1, error).has_value());
  EXPECT_NE(error.find("past the last byte"), std::string::npos) << error;
}

}  // namespace
