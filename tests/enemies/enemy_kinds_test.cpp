// SPDX-License-Identifier: MIT
// The sixteen enemy kinds over their lives: where they are at the frames
// that matter, when they fire and how many bullets, when they count as
// gone, and that all of it happens even when no picture could be loaded.
#include <functional>

#include "enemy_kinds_fixture.h"

namespace enemy_kinds_test {
namespace {

// Where the enemy stands after the move of frame t.
struct Spot {
  int t;
  double x;
  double y;
};

struct KindCase {
  const char* name;
  std::function<std::unique_ptr<Enemy>()> make;
  // Volleys at firstShot, firstShot + interval, ...; interval 0: only once;
  // firstShot -1: never.
  int firstShot;
  int interval;
  int volley;
  // The first frame whose leaving test answers true; -1: none in kFrames.
  int leavesAt;
  std::vector<Spot> spots;
  // Bullets leave from the enemy itself; the knife bear's leave from beside
  // it and the wave fairy's start on their waves around a line from it.
  bool fromEnemy = true;
};

constexpr int kFrames = 600;

void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }

// One row per kind.
// clang-format off
const KindCase kKinds[] = {
    // Waits above the playfield, enters at t 58 and leaves at the bottom.
    {"IEnemy001", fungus, 0, 24, 6, 491, {{0, 145, -88.8}, {58, 145, -19.2}, {491, 145, 500.4}}},
    // Drops 90 pixels in 30 frames, hovers, rises from t 330; aims at t 30
    // and fires from t 32.
    {"IEnemy002", hoveringBear, 32, 8, 5, 380, {{0, 220, -7}, {29, 220, 80}, {329, 220, 80}, {330, 220, 78}, {379, 220, -20}}},
    // Glides onto its place (raised to y 0), holds at t 21, then dives.
    {"IEnemy003", divingRobot, 21, 16, 1, 274, {{0, 320, 100}, {10, 290, 50}, {20, 260, 0}, {21, 260, 0}, {22, 260.2966809058605, 1.977872705736595}}},
    // Straight down until it starts turning at t 15.
    {"IEnemy004", bendingBat, 0, 32, 5, 171, {{14, 160, 35}, {97, 319.6502372548104, 192.65651390165817}, {98, 322.6502372548104, 192.65651390165817}}},
    {"IEnemy005", sinkingRobot, 0, 32, 1, 219, {{0, 320, 200}, {10, 272, 152}, {20, 224, 104}, {21, 224, 106}, {218, 224, 500}}},
    {"IEnemy006", roseGunner, 0, 32, 1, 324, {{0, 320, 200}, {20, 256, 136}, {21, 256, 137.2}, {30, 256, 148}}},
    // Drops for 31 frames, rises from t 331; fires from t 31.
    {"IEnemy007", knifeBear, 31, 8, 6, 382, {{30, 370, 83}, {330, 370, 83}, {331, 370, 81}, {381, 370, -19}}, false},
    // Rings 3 frames after the unshifted bats.
    {"IEnemy008", ringBat, 24, 20, 15, 151, {{20, 360, 150}, {21, 358, 150}, {30, 340, 150}, {150, 100, 150}}},
    // Circles a sinking centre; only the bottom edge counts.
    {"IEnemy009", teapot, 0, 32, 4, 546, {{0, 310.71067811865476, -49.28932188134526}, {75, 169.28932188134524, 40.710678118654755}}},
    {"IEnemy010", chargingFungus, 21, 32, 1, 255, {{10, 272, 175}, {20, 224, 50}, {21, 224, 50}, {22, 224.52903202391025, 51.92876258717278}}},
    {"IEnemy011", ringBear, 20, 30, 24, 386, {{0, 140, -5}, {19, 140, 90}, {330, 140, 90}, {331, 140, 88}, {385, 140, -20}}},
    {"IEnemy012", crossFairy, 0, 4, 4, 221, {{0, 140, -7.7}, {9, 140, 13}}},
    {"IEnemy013", speedingFairy, 80, 0, 21, 218, {{0, 320, 101.5}, {80, 320, 231.22}}},
    {"IEnemy014", burstingFairy, -1, 0, 0, -1, {{0, 300, 100.5}, {99, 300, 150}}},
    {"IEnemy015", starFairy, 0, 20, 2, 400, {{0, 320, 101}, {399, 320, 500}}},
    {"IEnemy016", waveFairy, 0, 4, 2, 200, {{0, 320, 102}, {199, 320, 500}}, false},
};
// clang-format on

class KindSchedule : public EnemyKindTest, public ::testing::WithParamInterface<KindCase> {};

bool firesAt(const KindCase& c, int t) {
  if (c.firstShot < 0 || t < c.firstShot) return false;
  if (c.interval == 0) return t == c.firstShot;
  return (t - c.firstShot) % c.interval == 0;
}

// No picture exists in the game folder: the enemy and its bullets draw
// nothing, and it still flies and fires as always.
TEST_P(KindSchedule, FliesFiresAndLeavesOnTimeWithoutPictures) {
  const KindCase& c = GetParam();
  std::unique_ptr<Enemy> enemy = c.make();
  std::size_t spot = 0;
  int leftAt = -1;
  for (int t = 0; t < kFrames; ++t) {
    const Frame frame = step(*enemy);
    ASSERT_EQ(frame.volley.size(), firesAt(c, t) ? static_cast<std::size_t>(c.volley) : 0u)
        << "frame " << t;
    for (const STGObject* bullet : frame.volley) {
      EXPECT_EQ(bullet->count, 0);
      EXPECT_FALSE(bullet->dead);
      if (c.fromEnemy) {
        EXPECT_NEAR(bullet->x, frame.x, 1e-9) << "frame " << t;
        EXPECT_NEAR(bullet->y, frame.y, 1e-9) << "frame " << t;
      }
    }
    if (frame.outside && leftAt < 0) leftAt = t;
    if (spot < c.spots.size() && c.spots[spot].t == t) {
      EXPECT_NEAR(frame.x, c.spots[spot].x, 1e-9) << "frame " << t;
      EXPECT_NEAR(frame.y, c.spots[spot].y, 1e-9) << "frame " << t;
      ++spot;
    }
  }
  EXPECT_EQ(spot, c.spots.size());
  EXPECT_EQ(leftAt, c.leavesAt);
  for (const platform::headless::LogEntry& entry : headless->log()) {
    EXPECT_FALSE(entry.op.starts_with("draw")) << entry.op << " " << entry.args;
  }
}

INSTANTIATE_TEST_SUITE_P(EnemyKinds, KindSchedule, ::testing::ValuesIn(kKinds),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

using FungusTest = EnemyKindTest;

// Three directions 0.1 turn apart around the fan angle, each followed by
// its opposite.
TEST_F(FungusTest, FanAndItsMirrorInOrder) {
  std::unique_ptr<Enemy> enemy = fungus();
  const Frame frame = step(*enemy);
  ASSERT_EQ(frame.volley.size(), 6u);
  const double expected[] = {0.1, 0.6, 0.2, 0.7, 0.3, 0.8};
  for (std::size_t k = 0; k < 6; ++k) {
    EXPECT_NEAR(frame.volley[k]->angle, expected[k], 1e-12) << k;
    EXPECT_EQ(frame.volley[k]->speed, 3.0);
    EXPECT_EQ(frame.volley[k]->radius, 4.0);
  }
}

// Kept while it has not yet been strictly inside; once it has, it goes at
// any edge.
TEST_F(FungusTest, LeavingWaitsForEntry) {
  IEnemy001 enemy;
  struct {
    double x, y;
    bool outside;
  } const kSteps[] = {
      {145, -90, false}, {600, 300, false}, {100, 300, false},  // the edge is not in
      {99, 300, false},  {320, -19, false},                     // now it is in
      {320, -20, false}, {99, 300, true},
  };
  for (const auto& s : kSteps) {
    enemy.x = s.x;
    enemy.y = s.y;
    EXPECT_EQ(enemy.isOutside(), s.outside) << s.x << "," << s.y;
  }
}

using TeapotTest = EnemyKindTest;

TEST_F(TeapotTest, OnlyTheBottomEdgeCounts) {
  IEnemy009 enemy;
  struct {
    double x, y;
    bool outside;
  } const kSpots[] = {{600, 300, false},
                      {40, 300, false},
                      {320, -200, false},
                      {320, 500, false},
                      {320, 500.5, true}};
  for (const auto& s : kSpots) {
    enemy.x = s.x;
    enemy.y = s.y;
    EXPECT_EQ(enemy.isOutside(), s.outside) << s.x << "," << s.y;
  }
}

// The first star leaves straight outward from the orbit centre, the others
// at right angles to it.
TEST_F(TeapotTest, StarsLeaveOutwardAndAtRightAngles) {
  std::unique_ptr<Enemy> enemy = teapot();
  const Frame frame = runTo(*enemy, 32);
  ASSERT_EQ(frame.volley.size(), 4u);
  const double outward = turnsTo(240.0, -120.0 + 1.2 * 32, frame.x, frame.y);
  for (std::size_t i = 0; i < 4; ++i) {
    const double turn = frame.volley[i]->angle - outward - 0.25 * static_cast<double>(i);
    EXPECT_NEAR(turn - std::round(turn), 0.0, 1e-12) << i;
    EXPECT_EQ(frame.volley[i]->speed, 2.5);
    EXPECT_EQ(frame.volley[i]->radius, 6.0);
  }
}

struct BendCase {
  double angularSpeed;
  double heldAngle;
};

class BatBend : public EnemyKindTest, public ::testing::WithParamInterface<BendCase> {};

// The 84th turning step (t 98, the first at t 15) reaches the level flight
// and holds it.
TEST_P(BatBend, HeldLevelFromTheEightyFourthStep) {
  std::unique_ptr<IEnemy004> enemy = bat(GetParam().angularSpeed);
  runTo(*enemy, 14);
  EXPECT_EQ(enemy->angle, 0.25);
  runTo(*enemy, 97);
  EXPECT_NEAR(enemy->angle, GetParam().heldAngle, 0.0011);
  EXPECT_NE(enemy->angle, GetParam().heldAngle);
  runTo(*enemy, 98);
  EXPECT_EQ(enemy->angle, GetParam().heldAngle);
  runTo(*enemy, 150);
  EXPECT_EQ(enemy->angle, GetParam().heldAngle);
}

INSTANTIATE_TEST_SUITE_P(EnemyKinds, BatBend,
                         ::testing::Values(BendCase{-0.003, 0.0}, BendCase{0.003, 0.5}));

}  // namespace
}  // namespace enemy_kinds_test
