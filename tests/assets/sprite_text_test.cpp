// SPDX-License-Identifier: MIT
#include "assets/sprite_text.h"

#include <gtest/gtest.h>

#include <string>

#include "assets/catalogue.h"
#include "support/headless_fixture.h"

namespace {

TEST(SpriteCell, CharactersMapToTheirCells) {
  struct Case {
    char c;
    int cell;
  };
  // Digits and letters take their byte minus 32 ('A' 65 gives 33). '#' and '$' share the cells of
  // '!' and '"', and ',' '-' '.' '/' sit at 10 to 13 instead of 12 to 15. Any byte below 0x20 or
  // above 0x7F, read as signed or not, falls back to cell 13.
  const Case cases[] = {
      {' ', 0},     {'!', 1},   {'#', 1},   {'"', 2},     {'$', 2},     {'-', 11},    {'.', 12},
      {'/', 13},    {',', 10},  {'0', 16},  {'9', 25},    {'A', 33},    {'z', 90},    {'\x7F', 95},
      {'\x1F', 13}, {'\n', 13}, {'\0', 13}, {'\x80', 13}, {'\xFF', 13}, {'\xC0', 13},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(spriteCellOf(c.c), c.cell) << "byte " << static_cast<int>(c.c);
  }
}

class SpriteTextTest : public qmtest::HeadlessTest {
 protected:
  // Distinct handles, 1000 plus the cell for the small font and 2000 plus it for the large, let a
  // drawn image number name both font and cell.
  void SetUp() override {
    for (int i = 0; i < 96; ++i) {
      fontSmall[static_cast<std::size_t>(i)] = 1000 + i;
      fontLarge[static_cast<std::size_t>(i)] = 2000 + i;
    }
  }
  std::vector<std::string> draws() const {
    std::vector<std::string> args;
    for (const auto& entry : headless->entries("drawImage")) args.push_back(entry.args);
    return args;
  }
};

TEST_F(SpriteTextTest, DrawsOneCellPerCharacterSideBySide) {
  drawSpriteText(10, 20, "1/", false);
  drawSpriteText(0, 5, "A", true);
  // Small cells step 8 pixels: '1' (cell 17) at x 10 gives 1017, and '/' (cell 13) at x 18 gives
  // 1013.
  EXPECT_EQ(draws(), (std::vector<std::string>{"x=10 y=20 image=1017 transparent=1",
                                               "x=18 y=20 image=1013 transparent=1",
                                               "x=0 y=5 image=2033 transparent=1"}));
}

TEST_F(SpriteTextTest, NamesTheWholeTextAtItsPlaceWithItsCellsWidth) {
  headless->recordTexts(true);
  drawSpriteText(10, 20, "1/", false);
  drawSpriteTextf(100, 0, true, "x%03d", 7);
  const std::string longText(300, 'a');
  drawSpriteText(0, 0, longText.c_str(), false);
  ASSERT_EQ(headless->texts().size(), 3u);
  // The small font's cells are 8 pixels apart, the large one's 15.
  EXPECT_EQ(headless->texts()[0],
            (platform::headless::DrawnText{"1/", 10, 20, platform::kWhite, 16}));
  EXPECT_EQ(headless->texts()[1],
            (platform::headless::DrawnText{"x007", 100, 0, platform::kWhite, 60}));
  EXPECT_EQ(headless->texts()[2].text, std::string(256, 'a')) << "as many as are drawn";
  EXPECT_EQ(headless->texts()[2].width, 256 * 8);
}

TEST_F(SpriteTextTest, AtMost256CharactersAreDrawn) {
  const std::string longText(300, 'a');
  drawSpriteText(0, 0, longText.c_str(), false);
  EXPECT_EQ(draws().size(), 256u);
  headless->clearLog();
  // Formatting 300 letters and a digit gives 301 characters, more than the 256-byte buffer holds.
  drawSpriteTextf(0, 0, true, "%s%d", longText.c_str(), 7);
  EXPECT_EQ(draws().size(), 255u) << "the 256-byte buffer keeps its terminator";
  headless->clearLog();
  drawSpriteTextf(100, 0, true, "x%03d", 7);
  ASSERT_EQ(draws().size(), 4u);
  // The fourth character '7' lands three large cells right of x 100, at 145, in cell 55 - 32 = 23.
  EXPECT_EQ(draws()[3], "x=145 y=0 image=2023 transparent=1");
}

}  // namespace
