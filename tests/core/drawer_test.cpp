// SPDX-License-Identifier: MIT
// The drawers: which picture they choose, how they turn it, and the cut-in's
// 110-frame schedule.
#include <cmath>
#include <numbers>

#include "core/object_drawer.h"
#include "player/player_fixture.h"

namespace player_test {
namespace {

constexpr double kPi = std::numbers::pi;

using DrawerTest = PlayerSideTest;

// Each path gets the "graphic\\" prefix. A one-frame path is kept as given. With more frames, a
// two-digit index goes in before the first dot: "knife_.png" with 3 frames gives knife_00.png,
// knife_01.png and knife_02.png.
TEST_F(DrawerTest, NumberedFramesExpandBeforeTheFirstDot) {
  struct Case {
    const char* path;
    int frames;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"bullets\\my\\bullet.png", 1, {"graphic\\bullets\\my\\bullet.png"}},
      {"bullets\\enemy\\knife\\knife_.png",
       3,
       {"graphic\\bullets\\enemy\\knife\\knife_00.png",
        "graphic\\bullets\\enemy\\knife\\knife_01.png",
        "graphic\\bullets\\enemy\\knife\\knife_02.png"}},
      {"bullets\\my\\laser_n\\laser_n_.png",
       4,
       {"graphic\\bullets\\my\\laser_n\\laser_n_00.png",
        "graphic\\bullets\\my\\laser_n\\laser_n_01.png",
        "graphic\\bullets\\my\\laser_n\\laser_n_02.png",
        "graphic\\bullets\\my\\laser_n\\laser_n_03.png"}},
  };
  for (const Case& c : cases) {
    ObjectDrawer drawer(c.path, c.frames, 4);
    // A drawer built from a path is expected to hold its pictures itself.
    EXPECT_TRUE(drawer.owned);
    ASSERT_EQ(drawer.images.size(), c.expected.size()) << c.path;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(headless->imagePath(drawer.images[i]), c.expected[i]);
    }
  }

  // Twelve frames still use two digits, and the numbers go on past 9.
  ObjectDrawer many("chara_dot\\rose\\rose_rev_.png", 12, 4);
  std::vector<std::string> asked;
  // The log keeps every load since the fixture began, so the twelve loads made for `many` are the
  // last twelve entries.
  for (const LogEntry& entry : logged("loadImage")) asked.push_back(entry.path);
  ASSERT_GE(asked.size(), 12u);
  EXPECT_EQ(asked[asked.size() - 12], "graphic\\chara_dot\\rose\\rose_rev_00.png");
  EXPECT_EQ(asked.back(), "graphic\\chara_dot\\rose\\rose_rev_11.png");
}

// The trace shows each of the three pictures held for four counts before the sequence wraps, so
// count 12 shows knife_00 again.
TEST_F(DrawerTest, AnimationShowsEachPictureForItsPeriod) {
  ObjectDrawer knife("bullets\\enemy\\knife\\knife_.png", 3, 4);
  const char* expected[] = {"knife_00.png", "knife_00.png", "knife_00.png", "knife_00.png",
                            "knife_01.png", "knife_01.png", "knife_01.png", "knife_01.png",
                            "knife_02.png", "knife_02.png", "knife_02.png", "knife_02.png",
                            "knife_00.png"};
  // The angle stays fixed so that only the count can change which picture is chosen.
  for (int count = 0; count < 13; ++count) knife.drawAt(200, 300, 0.25, count);
  const auto draws = centredDraws();
  ASSERT_EQ(draws.size(), 13u);
  for (int count = 0; count < 13; ++count) {
    EXPECT_EQ(fileOf(draws[count]), expected[count]) << "count " << count;
  }
}

TEST_F(DrawerTest, PicturesPointDownAndTurnWithTheObject) {
  struct Case {
    double angle;
    double radians;
  };
  const Case cases[] = {{0.25, 0.0}, {0.75, kPi}, {0.5, kPi / 2}, {0.0, -kPi / 2}};
  ObjectDrawer shot("bullets\\my\\bullet.png", 1, 4);
  for (const Case& c : cases) shot.drawAt(321, 123, c.angle, 0);
  const auto draws = centredDraws();
  ASSERT_EQ(draws.size(), std::size(cases));
  for (std::size_t i = 0; i < draws.size(); ++i) {
    EXPECT_NEAR(num(draws[i], "rad"), cases[i].radians, 1e-5) << "angle " << cases[i].angle;
    EXPECT_EQ(arg(draws[i], "x"), "321");
    EXPECT_EQ(arg(draws[i], "y"), "123");
    EXPECT_EQ(arg(draws[i], "scale"), "1");
    EXPECT_EQ(arg(draws[i], "transparent"), "1");
  }
}

// The heart's rotation comes from its movement since the position last passed to shown(). The
// table fits atan2(dy, dx) - π/2: moving right gives -π/2, moving down gives 0, and dx = -5, dy =
// 5 gives 3π/4 - π/2 = π/4. With no movement, atan2(0, 0) = 0, which also gives -π/2.
TEST_F(DrawerTest, HeartTurnsAlongItsMotionAndHidesOnItsFirstFrame) {
  HeartDrawer heart("bullets\\enemy\\heart\\heart_pink_.png");
  heart.drawAt(200, 200, 0.0, 0);
  // Count 0 draws nothing, but shown() still records (200, 200) as the starting point for the
  // first heading.
  heart.shown(200, 200);
  EXPECT_TRUE(centredDraws().empty());

  struct Step {
    int x, y, count;
    double radians;
    const char* file;
  };
  const Step steps[] = {
      {205, 200, 1, -kPi / 2, "heart_pink_00.png"},  // moving right
      {205, 210, 4, 0.0, "heart_pink_01.png"},       // moving down
      {205, 210, 8, -kPi / 2, "heart_pink_02.png"},  // standing still
      {200, 215, 12, kPi / 4, "heart_pink_00.png"},  // down and to the left
  };
  for (const Step& step : steps) {
    heart.drawAt(step.x, step.y, 0.0, step.count);
    // Drawn twice, the picture is the same: the heading moves on once shown.
    heart.drawAt(step.x, step.y, 0.0, step.count);
    // shown() moves the stored position on, so the next step's heading is measured from this
    // point.
    heart.shown(step.x, step.y);
  }
  const auto draws = centredDraws();
  // Each step draws twice, so steps[i / 2] is the expectation for draw i.
  ASSERT_EQ(draws.size(), 2 * std::size(steps));
  for (std::size_t i = 0; i < draws.size(); ++i) {
    EXPECT_NEAR(num(draws[i], "rad"), steps[i / 2].radians, 1e-5) << i;
    EXPECT_EQ(fileOf(draws[i]), steps[i / 2].file) << i;
  }
}

// The spin begins at 0 and rises by a fixed step on each call to shown(). A draw turns by (spin -
// 0.25) * 2π.
TEST_F(DrawerTest, StarSpinsWithEveryPictureFromItsCreation) {
  StarDrawer star("bullets\\enemy\\star\\star_.png");
  star.drawAt(300, 100, 0.0, 0);
  star.drawAt(300, 100, 0.0, 0);
  star.shown(300, 100);
  star.drawAt(300, 100, 0.0, 4);
  star.shown(300, 100);
  auto draws = centredDraws();
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_NEAR(num(draws[0], "rad"), -kPi / 2, 1e-5);
  EXPECT_NEAR(num(draws[1], "rad"), -kPi / 2, 1e-5) << "drawn again, not turned";
  // After one shown() the spin equals one step. Count 4 chooses the second picture.
  EXPECT_NEAR(num(draws[2], "rad"), (0.006283185307179587 - 0.25) * 2 * kPi, 1e-5);
  EXPECT_EQ(fileOf(draws[2]), "star_01.png");

  // Two calls came before this loop and the loop adds 998, so there are 1000 calls in all and the
  // spin should be 1000 steps.
  for (int picture = 2; picture < 1000; ++picture) star.shown(300, 100);
  EXPECT_NEAR(star.spin, 1000 * 0.006283185307179587, 1e-9);
}

// The third drawAt argument carries the radius here. 26 picks picture 00 and each smaller radius
// picks a later picture, down to 04 for 5 and 5.9. A radius of 7 or 0 draws nothing.
TEST_F(DrawerTest, RosePictureFollowsTheBulletRadius) {
  RoseDrawer rose("bullets\\enemy\\rose\\rose_red_.png", 5, 4);
  struct Case {
    double radius;
    const char* file;  // nullptr: nothing drawn
  };
  const Case cases[] = {{26.0, "rose_red_00.png"},
                        {22.0, "rose_red_01.png"},
                        {15.0, "rose_red_02.png"},
                        {10.0, "rose_red_03.png"},
                        {5.0, "rose_red_04.png"},
                        {5.9, "rose_red_04.png"},
                        {7.0, nullptr},
                        {0.0, nullptr}};
  for (const Case& c : cases) {
    // The log is cleared so that each case sees only its own draw.
    headless->clearLog();
    // The count stays at 13 throughout, so only the radius can change which picture is drawn.
    rose.drawAt(250, 250, c.radius, 13);
    const auto draws = centredDraws();
    if (c.file == nullptr) {
      EXPECT_TRUE(draws.empty()) << c.radius;
      continue;
    }
    ASSERT_EQ(draws.size(), 1u) << c.radius;
    EXPECT_EQ(fileOf(draws[0]), c.file) << c.radius;
    EXPECT_EQ(num(draws[0], "rad"), 0.0);
  }
}

// One frame of a cut-in as the platform saw it.
struct CutInFrame {
  int frame;
  // Each entry is a blend mode and its parameter, joined with a space.
  std::vector<std::string> blends;               // "mode param" in order
  std::vector<std::pair<int, double>> pictures;  // x, scale
};

// The expected schedule runs as follows. Frames 0–9 slide in by 40 pixels a frame (720 - 40t, so
// frame 9 is at 360) under an additive blend that rises. Frames 10–29 add a second copy at 320
// that grows by 0.02 a frame while its additive blend falls. Frames 30–99 hold still. Frames
// 100–109 slide out left under a falling alpha blend, so frame 109 is at 320 - 360 = -40. From
// frame 110 nothing is drawn.
TEST_F(DrawerTest, CutInSlidesInHoldsAndSlidesOutOver110Frames) {
  CutInDrawer cutIn("cutIn\\CutIn_yurika.png", 1, 4);
  cutIn.drawCutIn(0.0, 200);
  cutIn.advance();
  // The cut-in has not been started, so neither the draw nor the advance may produce output.
  EXPECT_TRUE(centredDraws().empty()) << "an inactive cut-in draws nothing";

  cutIn.startCutIn();
  // Starting the cut-in plays its sound exactly once.
  EXPECT_EQ(plays("power_item.ogg"), 1);
  std::vector<CutInFrame> seen;
  for (int t = 0; t <= 111; ++t) {
    headless->clearLog();
    // Each frame draws first and then advances, so seen[t] shows the state at step t.
    cutIn.drawCutIn(0.0, 200);
    cutIn.advance();
    CutInFrame frame{t, {}, {}};
    for (const LogEntry& entry : headless->log()) {
      if (entry.op == "setBlendMode")
        frame.blends.push_back(arg(entry, "mode") + " " + arg(entry, "param"));
      if (entry.op == "drawImageRotated") {
        EXPECT_EQ(arg(entry, "y"), "200");
        EXPECT_EQ(arg(entry, "transparent"), "0");
        EXPECT_EQ(num(entry, "rad"), 0.0);
        // The x value is truncated to an int because the expectations compare it exactly.
        frame.pictures.emplace_back(static_cast<int>(num(entry, "x")), num(entry, "scale"));
      }
    }
    seen.push_back(frame);
  }

  const CutInFrame expected[] = {
      {0, {"add 0", "none 255"}, {{720, 1.0}}},
      {1, {"add 25", "none 255"}, {{680, 1.0}}},
      {9, {"add 229", "none 255"}, {{360, 1.0}}},
      {10, {"add 170", "none 255", "none 255"}, {{320, 1.0}, {320, 1.0}}},
      {11, {"add 162", "none 255", "none 255"}, {{320, 1.02}, {320, 1.0}}},
      {29, {"add 8", "none 255", "none 255"}, {{320, 1.38}, {320, 1.0}}},
      {30, {"none 255", "none 255"}, {{320, 1.0}}},
      {99, {"none 255", "none 255"}, {{320, 1.0}}},
      {100, {"alpha 256", "none 255"}, {{320, 1.0}}},
      {109, {"alpha 25", "none 255"}, {{-40, 1.0}}},
      {110, {}, {}},
      {111, {}, {}},
  };
  for (const CutInFrame& want : expected) {
    const CutInFrame& got = seen[static_cast<std::size_t>(want.frame)];
    EXPECT_EQ(got.blends, want.blends) << "frame " << want.frame;
    ASSERT_EQ(got.pictures.size(), want.pictures.size()) << "frame " << want.frame;
    for (std::size_t i = 0; i < want.pictures.size(); ++i) {
      EXPECT_EQ(got.pictures[i].first, want.pictures[i].first) << "frame " << want.frame;
      EXPECT_NEAR(got.pictures[i].second, want.pictures[i].second, 1e-9) << "frame " << want.frame;
    }
  }
  // Once the schedule passes frame 110, the cut-in is inactive again.
  EXPECT_FALSE(cutIn.active);

  // Restarting begins the schedule again from the right edge.
  cutIn.startCutIn();
  headless->clearLog();
  cutIn.drawCutIn(0.0, 100);
  ASSERT_EQ(centredDraws().size(), 1u);
  EXPECT_EQ(arg(centredDraws()[0], "x"), "720");
}

class DrawerWithoutPicturesTest : public PlayerSideTest {
 protected:
  // Overriding this turns off pictures, so every image load in this fixture comes back without a
  // picture.
  bool withPictures() const override { return false; }
};

TEST_F(DrawerWithoutPicturesTest, MissingPicturesDrawNothing) {
  ObjectDrawer knife("bullets\\enemy\\knife\\knife_.png", 3, 4);
  HeartDrawer heart("bullets\\enemy\\heart\\heart_pink_.png");
  StarDrawer star("bullets\\enemy\\star\\star_.png");
  RoseDrawer rose("bullets\\enemy\\rose\\rose_red_.png", 5, 4);
  CutInDrawer cutIn("cutIn\\CutIn_yurika.png", 1, 4);
  PLaserDrawer laser("bullets\\my\\laser_n\\laser_n_.png", 4, 4);
  // The laser takes its height from its pictures, so without them the height stays 0.
  EXPECT_EQ(laser.height, 0);
  cutIn.startCutIn();
  for (int count = 0; count < 40; ++count) {
    knife.drawAt(200, 200, 0.3, count);
    heart.drawAt(200 + count, 200, 0.0, count);
    star.drawAt(200, 200, 0.0, count);
    rose.drawAt(200, 200, 26.0, count);
    cutIn.drawCutIn(0.0, 200);
    laser.drawStrip(320, 400, 320, 400 - 15 * count, count);
  }
  // Neither centred draws nor region draws may appear in the log, even though every drawer was
  // driven for 40 counts.
  EXPECT_TRUE(centredDraws().empty());
  EXPECT_TRUE(logged("drawImageRegion").empty());
}

}  // namespace
}  // namespace player_test
