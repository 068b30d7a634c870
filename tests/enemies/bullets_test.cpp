// SPDX-License-Identifier: MIT
// The enemy bullets once they exist: each kind's path at the frames that
// matter, the rose's bloom, where it leaves and how it is drawn, and the
// waiting bullet that turns at the player.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>

#include "core/object_drawer.h"
#include "core/state_hash.h"
#include "enemies/bullet_acc.h"
#include "enemies/bullet_rose.h"
#include "enemies/bullet_sin_curve.h"
#include "enemies/bullet_to_player.h"
#include "enemies/enemy.h"
#include "enemy_play_fixture.h"

namespace enemy_test {
namespace {

// With wavelength 300 and speed 5 a full wave takes 60 frames, so frames 15, 30 and 60 are a
// quarter, a half and a whole wave along.
constexpr double kWave = 47.7464829275686;  // 150 / pi

class BulletTest : public EnemyPlayTest {};

// A bullet made at count 0 and the places it is at after some frames of
// play (each frame one tick, then one move).
struct PathCase {
  const char* name;
  std::function<STGObject*()> make;
  struct Stop {
    int frames;
    double x;
    double y;
  };
  std::vector<Stop> stops;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

// Builds a fresh colour 0 nano drawer for each bullet.
ObjectDrawer* nano() { return newColorBulletDrawer("nano", 0); }

// A function-local static is built once on first use and stays alive for the parameterised suite
// that takes it by reference.
const std::vector<PathCase>& pathCases() {
  // In the first BulletAcc case the bullet rests through count 59; at 60 it switches to course 1
  // heading down, moving 1.3 and then 1.31, which gives 101.3 and 102.61.
  static const std::vector<PathCase> cases = {
      {"PlainBulletAcceleratesAndTurnsAfterEachMove",
       [] { return new Bullet(200.0, 100.0, 4.0, 2.0, 1.0, 0.0, 0.25, 0, nano()); },
       // 2 to the right, then 3 down, then 4 to the left.
       {{0, 200.0, 100.0}, {1, 202.0, 100.0}, {2, 202.0, 103.0}, {3, 198.0, 103.0}}},
      {"BulletAccRestsUntilItsSwitchCountThenFliesItsSecondCourse",
       [] { return new BulletAcc(nano(), 200.0, 100.0, 2.0, 60, 0.0, 0.0, 0.5, 1.3, 0.01, 0.25); },
       {{59, 200.0, 100.0}, {60, 200.0, 101.3}, {61, 200.0, 102.61}}},
      {"BulletAccKeepsASpeedOfItsOwnForEachCourse",
       [] { return new BulletAcc(nano(), 200.0, 100.0, 2.0, 3, 1.0, 1.0, 0.0, 0.5, 0.0, 0.75); },
       // 1 + 2 to the right, then 0.5 up at each step whatever course 0 reached.
       {{2, 203.0, 100.0}, {3, 203.0, 99.5}, {4, 203.0, 99.0}}},
      {"BulletRoseCirclesItsSinkingEllipse",
       [] {
         // The stops imply a 160-wide by 54-high ellipse whose centre sinks 0.7 per frame: angle 0
         // puts the rose at 460, and a quarter turn later at 100.7 + 54 = 154.7.
         return new BulletRose(0, "bullets\\enemy\\rose\\rose_red_.png", 300.0, 100.0, 0.0, 0.25);
       },
       {{0, 460.0, 100.0}, {1, 300.0, 154.7}, {2, 140.0, 101.4}, {4, 460.0, 102.8}}},
      {"BulletRoseStartsAtItsBaseAngle",
       [] {
         // Base angle 0.75 with no turning keeps it 54 above the sinking centre: 46 at frame 0 and
         // 53 ten frames later.
         return new BulletRose(0, "bullets\\enemy\\rose\\rose_red_.png", 300.0, 100.0, 0.75, 0.0);
       },
       {{0, 300.0, 46.0}, {10, 300.0, 53.0}}},
      {"BulletSinCurveWithPhaseQuarterStartsOneAmplitudeAside",
       [] { return new BulletSinCurve(nano(), 200.0, 100.0, 5.0, 5.0, 0.25, 300.0, kWave, 0.25); },
       // Heading down, the offset side is angle + 0.25: screen left.
       {{0, 200.0 - kWave, 100.0},
        {15, 200.0, 175.0},
        {30, 200.0 + kWave, 250.0},
        {60, 200.0 - kWave, 400.0}}},
      {"BulletSinCurveWithPhaseZeroStartsOnItsOrigin",
       [] { return new BulletSinCurve(nano(), 200.0, 100.0, 5.0, 5.0, 0.0, 300.0, 64.0, 0.0); },
       {{0, 200.0, 100.0}, {15, 275.0, 100.0 + 64.0}, {30, 350.0, 100.0}}},
      {"BulletToPlayerWithoutWaitAimsAtItsFirstMove",
       [] { return new BulletToPlayer(nano(), 320.0, 100.0, 4.0, 3.0, 0.5, 0); },
       {{1, 320.0, 103.0}, {2, 320.0, 106.5}}},
      {"BulletToPlayerWaitsThenStepsRightThenTurnsAtThePlayer",
       [] { return new BulletToPlayer(nano(), 317.0, 100.0, 4.0, 3.0, 0.01, 60); },
       {{59, 317.0, 100.0}, {60, 320.0, 100.0}, {61, 320.0, 103.01}, {62, 320.0, 106.03}}},
      {"BulletToPlayerKeepsTheHeadingItTookOnce",
       [] { return new BulletToPlayer(nano(), 320.0 - 300.0, 100.0, 4.0, 5.0, 0.0, 0); },
       // Aimed down-right along (300, 300): it holds that line past the player.
       {{1, 20.0 + 5.0 / std::numbers::sqrt2, 100.0 + 5.0 / std::numbers::sqrt2},
        {100, 20.0 + 500.0 / std::numbers::sqrt2, 100.0 + 500.0 / std::numbers::sqrt2}}},
  };
  return cases;
}

class BulletPathTest : public BulletTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(BulletPathTest, FollowsItsPath) {
  const PathCase& c = GetParam();
  std::unique_ptr<STGObject> bullet(c.make());
  for (const PathCase::Stop& stop : c.stops) {
    // Steps only the gap from the bullet's current count, so the stops build on one another.
    step(*bullet, stop.frames - bullet->count);
    SCOPED_TRACE(stop.frames);
    // A wrong count stops the case before the position checks can mislead.
    ASSERT_EQ(bullet->count, stop.frames);
    EXPECT_NEAR(bullet->x, stop.x, 1e-9);
    EXPECT_NEAR(bullet->y, stop.y, 1e-9);
  }
}

// Names each instance after its case so that a failure reads as the bullet kind.
INSTANTIATE_TEST_SUITE_P(BulletKinds, BulletPathTest, ::testing::ValuesIn(pathCases()),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A rose at base angle 0 turning 0.001 a frame; the tests vary only phaseOffset.
BulletRose* makeRose(int phaseOffset) {
  return new BulletRose(phaseOffset, "bullets\\enemy\\rose\\rose_red_.png", 300.0, 100.0, 0.0,
                        0.001);
}

// The radius follows (phaseOffset + count) mod 180: 5 below 110, stepping up through 10, 15 and 22
// to 26 at 140, then back down to 5 at 180, so an offset of 320 acts like 140.
TEST_F(BulletTest, RoseStartsWithTheRadiusOfItsPlaceInTheBloom) {
  struct Case {
    int phaseOffset;
    double radius;
  };
  for (const Case& c :
       {Case{0, 5}, Case{109, 5}, Case{110, 10}, Case{125, 15}, Case{139, 22}, Case{140, 26},
        Case{155, 22}, Case{160, 15}, Case{179, 10}, Case{180, 5}, Case{320, 26}}) {
    std::unique_ptr<BulletRose> rose(makeRose(c.phaseOffset));
    EXPECT_EQ(rose->radius, c.radius) << "phase offset " << c.phaseOffset;
  }
}

// The same table read over time: offset 140 after 10 frames is at 150, already past the peak, so
// 22; offset 75 after 35 frames is at 110, so 10.
TEST_F(BulletTest, RoseBloomsEvery180Frames) {
  struct Case {
    int phaseOffset;
    int frames;
    double radius;
  };
  for (const Case& c :
       {Case{0, 109, 5}, Case{0, 110, 10}, Case{0, 119, 10}, Case{0, 120, 15}, Case{0, 130, 22},
        Case{0, 140, 26}, Case{0, 149, 26}, Case{0, 150, 22}, Case{0, 160, 15}, Case{0, 170, 10},
        Case{0, 179, 10}, Case{0, 180, 5}, Case{0, 290, 10}, Case{140, 9, 26}, Case{140, 10, 22},
        Case{140, 40, 5}, Case{75, 35, 10}}) {
    std::unique_ptr<BulletRose> rose(makeRose(c.phaseOffset));
    step(*rose, c.frames);
    EXPECT_EQ(rose->radius, c.radius) << "offset " << c.phaseOffset << " frame " << c.frames;
  }
}

// Unlike the shared bounds, x far beyond 100..540 and y above -20 keep the rose; only y past 500
// removes it.
TEST_F(BulletTest, RoseLeavesOnlyBelowTheBottom) {
  std::unique_ptr<BulletRose> rose(makeRose(0));
  struct Case {
    double x;
    double y;
    bool outside;
  };
  for (const Case& c :
       {Case{600.0, 200.0, false}, Case{20.0, 200.0, false}, Case{300.0, -100.0, false},
        Case{300.0, 500.0, false}, Case{300.0, 500.5, true}}) {
    rose->x = c.x;
    rose->y = c.y;
    EXPECT_EQ(rose->isOutside(), c.outside) << c.x << ", " << c.y;
  }
}

// The small rose (radius 5) draws rose_red_04 and the bloomed one (radius 26) draws rose_red_00,
// and these two are the only pictures supplied.
TEST_F(BulletTest, RoseShowsThePictureOfItsRadius) {
  putPicture("graphic\\bullets\\enemy\\rose\\rose_red_00.png", 52, 52);
  putPicture("graphic\\bullets\\enemy\\rose\\rose_red_04.png", 10, 10);
  std::unique_ptr<BulletRose> small(makeRose(0));
  std::unique_ptr<BulletRose> large(makeRose(140));
  small->draw();
  large->draw();
  const auto draws = headless->entries("drawImageRotated");
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_TRUE(draws[0].path.ends_with("rose_red_04.png")) << draws[0].path;
  EXPECT_TRUE(draws[1].path.ends_with("rose_red_00.png")) << draws[1].path;
  // It is drawn at its point on the ellipse, 160 right of the centre, not at the centre.
  EXPECT_NE(draws[0].args.find("x=460 y=100 "), std::string::npos) << draws[0].args;
}

TEST_F(BulletTest, BulletsWithMissingPicturesStillFlyAndDrawNothing) {
  std::unique_ptr<BulletToPlayer> bullet(
      new BulletToPlayer(nano(), 320.0, 100.0, 4.0, 3.0, 0.0, 0));
  std::unique_ptr<BulletRose> rose(makeRose(0));
  for (int frame = 0; frame < 3; ++frame) {
    bullet->draw();
    rose->draw();
    step(*bullet);
    step(*rose);
  }
  EXPECT_TRUE(headless->entries("drawImageRotated").empty());
  // Speed 3 with no wait and no acceleration gives three frames of 3, from 100 to 109, even though
  // nothing could be drawn.
  EXPECT_EQ(bullet->y, 109.0);
  EXPECT_GT(rose->y, 100.0);
}

// Each field is nudged by 1 and then restored, so the base hash stays valid for the next field and
// a changed hash shows that hashState reads it.
TEST_F(BulletTest, EveryOwnFieldReachesTheFingerprint) {
  const auto hashOf = [](STGObject& bullet) {
    StateHasher hasher;
    bullet.hashState(hasher);
    return hasher.value();
  };
  BulletAcc acc(nullptr, 0, 0, 2, 60, 0, 0, 0.25, 1.3, 0.01, 0.5);
  const auto accBase = hashOf(acc);
  for (double* field : {&acc.phaseSpeed[0], &acc.phaseSpeed[1], &acc.phaseAcceleration[0],
                        &acc.phaseAcceleration[1], &acc.phaseAngle[0], &acc.phaseAngle[1]}) {
    *field += 1.0;
    EXPECT_NE(hashOf(acc), accBase);
    *field -= 1.0;
  }
  // The integer switch count is checked on its own, outside the loop over the double fields.
  acc.switchCount = 61;
  EXPECT_NE(hashOf(acc), accBase);

  BulletRose rose(0, "rose_.png", 300, 100, 0, 0.01);
  const auto roseBase = hashOf(rose);
  for (double* field : {&rose.baseAngle, &rose.centreX, &rose.centreY, &rose.angularRate}) {
    *field += 1.0;
    EXPECT_NE(hashOf(rose), roseBase);
    *field -= 1.0;
  }
  rose.phaseOffset = 5;
  EXPECT_NE(hashOf(rose), roseBase);

  BulletSinCurve wave(nullptr, 200, 100, 5, 4, 0.25, 300, 10, 0.25);
  const auto waveBase = hashOf(wave);
  for (double* field :
       {&wave.wavelength, &wave.amplitude, &wave.wavePhase, &wave.originX, &wave.originY}) {
    *field += 1.0;
    EXPECT_NE(hashOf(wave), waveBase);
    *field -= 1.0;
  }

  BulletToPlayer waiting(nullptr, 0, 0, 4, 3, 0, 60);
  const auto waitingBase = hashOf(waiting);
  waiting.waitFrames = 59;
  EXPECT_NE(hashOf(waiting), waitingBase);
}

}  // namespace
}  // namespace enemy_test
