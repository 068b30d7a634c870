// SPDX-License-Identifier: MIT
#include "assets/graphic_map.h"

#include <gtest/gtest.h>

#include "support/headless_fixture.h"

namespace {

class GraphicMapTest : public qmtest::HeadlessTest {
 protected:
  // Counts every loadImage call logged for exactly this path, failed ones included, so it measures
  // load attempts rather than successful loads.
  std::size_t loadsOf(const std::string& path) const {
    std::size_t count = 0;
    for (const auto& entry : headless->entries("loadImage")) count += entry.path == path;
    return count;
  }
};

TEST_F(GraphicMapTest, EachPathTextIsLoadedOnceFromTheGraphicFolder) {
  putPicture("graphic\\mob\\Toybox_red.png");
  const auto first = graphicHandle("mob\\Toybox_red.png");
  EXPECT_NE(first, platform::kNoHandle);
  // Passing the same text as a std::string finds the entry the literal made, so the count below
  // stays at one load.
  EXPECT_EQ(graphicHandle(std::string("mob\\Toybox_red.png")), first);
  EXPECT_EQ(loadsOf("graphic\\mob\\Toybox_red.png"), 1u);
  // Another spelling of the same file is another entry and another load.
  const auto second = graphicHandle("mob\\ToyBox_red.png");
  EXPECT_NE(second, platform::kNoHandle);
  EXPECT_NE(second, first);
  EXPECT_EQ(graphicMap().size(), 2u);
}

TEST_F(GraphicMapTest, AMissingPictureIsTriedAgainAtEveryCallUntilItAppears) {
  // A failed load leaves no entry, so each of the three calls tries the file again and logs a
  // load.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(graphicHandle("sys\\late.png"), platform::kNoHandle);
  EXPECT_EQ(loadsOf("graphic\\sys\\late.png"), 3u);
  putPicture("graphic\\sys\\late.png");
  EXPECT_NE(graphicHandle("sys\\late.png"), platform::kNoHandle);
  // Once a load succeeds the handle is kept, so this call logs nothing and the count stays at 3
  // failed plus 1 good.
  graphicHandle("sys\\late.png");
  EXPECT_EQ(loadsOf("graphic\\sys\\late.png"), 4u);
}

TEST_F(GraphicMapTest, ClearingReloadsOnNextUse) {
  putPicture("graphic\\a.png");
  const auto before = graphicHandle("a.png");
  clearGraphicMap();
  EXPECT_EQ(graphicMap().size(), 0u);
  const auto after = graphicHandle("a.png");
  EXPECT_NE(after, platform::kNoHandle);
  // Clearing drops the handles too: the reload gets a new one, and the file shows two loads.
  EXPECT_NE(after, before);
  EXPECT_EQ(loadsOf("graphic\\a.png"), 2u);
}

TEST_F(GraphicMapTest, PreloadingAsksForTheEnemyAndBulletPicturesInOrder) {
  preloadGraphics();
  const auto loads = headless->entries("loadImage");
  ASSERT_EQ(loads.size(), 56u);
  EXPECT_EQ(loads.front().path, "graphic\\mob\\mob1_green.png");
  EXPECT_EQ(loads[16].path, "graphic\\mob\\Toybox_blue.png");
  EXPECT_EQ(loads.back().path, "graphic\\bullets\\enemy\\star\\star_02.png");
  // 56 loads leaving 56 entries means no preloaded path repeats.
  EXPECT_EQ(graphicMap().size(), 56u);
}

}  // namespace
