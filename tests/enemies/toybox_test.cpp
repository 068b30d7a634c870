// SPDX-License-Identifier: MIT
// The toy boxes: what each one lets out when destroyed, where its group
// takes its places, what it pays, and where it leaves.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/digit_string.h"
#include "core/session_globals.h"
#include "core/state_hash.h"
#include "enemies/enemy.h"
#include "enemies/ienemy003.h"
#include "enemies/ienemy005.h"
#include "enemies/ienemy006.h"
#include "enemies/ienemy008.h"
#include "enemies/ienemy010.h"
#include "enemies/itoybox001.h"
#include "enemies/itoybox002.h"
#include "enemies/itoybox003.h"
#include "enemies/itoybox004.h"
#include "enemies/itoybox005.h"
#include "enemy_play_fixture.h"

namespace enemy_test {
namespace {

// Every box in these tests sits here unless a case moves it, and its children start from the same
// point.
constexpr double kBoxX = 300.0;
constexpr double kBoxY = 200.0;
constexpr double kHalfDiagonal = 45.254833995939045;  // 64 / sqrt 2

ObjectDrawer* boxPicture() { return newEnemyDrawer("mob\\Toybox_red.png"); }

// Kinds 1 to 4 pick their box type, and any other kind builds an IToyBox005. Only the rose box is
// made with hp 10. The trailing arguments become each kind's own fields.
Enemy* makeBox(int kind, double x = kBoxX, double y = kBoxY) {
  switch (kind) {
    case 1:
      return new IToyBox001(boxPicture(), x, y, 24.0, 1.2, 50.0, 200, 1, 5);
    case 2:
      return new IToyBox002(boxPicture(), x, y, 24.0, 1.2, 50.0, 200, 0, 5);
    case 3:
      return new IToyBox003(boxPicture(), x, y, 24.0, 1.2, 10.0, 200, 1);
    case 4:
      return new IToyBox004(boxPicture(), x, y, 24.0, 1.2, 50.0, 200, 0.5);
    default:
      return new IToyBox005(boxPicture(), x, y, 24.0, 1.2, 50.0, 200, 0);
  }
}

struct Place {
  double x;
  double y;
};

// One case per box kind: the children's radius, where each child is after 20 steps in release
// order, each child's picture, and a value it inherits from the box.
struct ReleaseCase {
  const char* name;
  int kind;
  double childRadius;
  std::vector<Place> targets;
  std::vector<const char*> pictures;
  // A value each child carries from the box (its colour, or its roses).
  std::function<int(STGObject*)> carried;
  std::vector<int> carriedValues;
};

// Lets gtest print a case by its name.
void PrintTo(const ReleaseCase& c, std::ostream* out) { *out << c.name; }

// Returns -1 when the child is not of the expected kind, so a wrong type fails the carried-value
// comparison instead of dereferencing null.
template <typename Kind>
int colourOf(STGObject* child) {
  auto* kind = dynamic_cast<Kind*>(child);
  return kind == nullptr ? -1 : kind->colourIndex;
}

std::vector<const char*> repeated(const char* picture, int times) {
  return std::vector<const char*>(static_cast<std::size_t>(times), picture);
}

// Static, so ValuesIn gets a reference that outlives the call. The robots start from colourBase 5
// and each takes the next colour modulo 7: 5, 6, 0, 1, 2, 3, 4. The gunners stand on a circle of
// radius 64 around the box, and the bats on the corners of a square centred at (300, 136).
const std::vector<ReleaseCase>& releaseCases() {
  const double h = kHalfDiagonal;
  static const std::vector<ReleaseCase> cases = {
      {"SevenRobotsDivingFromARowAbove",
       1,
       20.0,
       {{240, 104}, {260, 104}, {280, 104}, {300, 104}, {320, 104}, {340, 104}, {360, 104}},
       repeated("mob3_robot_blue.png", 7),
       colourOf<IEnemy003>,
       {5, 6, 0, 1, 2, 3, 4}},
      {"SevenRobotsSinkingFromAWiderRow",
       2,
       18.0,
       {{204, 104}, {236, 104}, {268, 104}, {300, 104}, {332, 104}, {364, 104}, {396, 104}},
       repeated("mob3_robot_green.png", 7),
       colourOf<IEnemy005>,
       {5, 6, 0, 1, 2, 3, 4}},
      {"FiveGunnersOnTheUpperHalfCircle",
       3,
       12.0,
       {{236, 200}, {300 - h, 200 - h}, {300, 136}, {300 + h, 200 - h}, {364, 200}},
       repeated("mob1_green.png", 5),
       [](STGObject* child) {
         auto* gunner = dynamic_cast<IEnemy006*>(child);
         return gunner == nullptr ? -1 : gunner->redRoses;
       },
       {1, 1, 1, 1, 1}},
      {"FourBatsOnTheCornersOfASquareAbove",
       4,
       12.0,
       {{300 + h, 136 + h}, {300 - h, 136 + h}, {300 - h, 136 - h}, {300 + h, 136 - h}},
       {"mob2_bat_small.png", "mob2_bat_large.png", "mob2_bat_small_blue.png",
        "mob2_bat_large_green.png"},
       colourOf<IEnemy008>,
       {0, 1, 2, 3}},
      {"FiveFungiFlyingUpToARowAtHeight50",
       5,
       18.0,
       {{204, 50}, {252, 50}, {300, 50}, {348, 50}, {396, 50}},
       repeated("mob5_fungi_red.png", 5),
       colourOf<IEnemy010>,
       {2, 3, 4, 5, 6}},
  };
  return cases;
}

class ToyBoxTest : public EnemyPlayTest {
 protected:
  ToyBoxTest() {
    for (const char* picture :
         {"mob3_robot_blue", "mob3_robot_green", "mob1_green", "mob2_bat_small", "mob2_bat_large",
          "mob2_bat_small_blue", "mob2_bat_large_green", "mob5_fungi_red"}) {
      putPicture(std::string("graphic\\mob\\") + picture + ".png");
    }
  }

  // A box that the next shot of power 1 destroys; it is last in the list.
  Enemy* vulnerableBox(int kind, double x = kBoxX, double y = kBoxY) {
    Enemy* box = makeBox(kind, x, y);
    box->count = 45;
    box->hp = 1.0;
    enemies.push_back(box);
    return box;
  }

  // The enemies after the box in the list: what it let out.
  std::vector<Enemy*> releasedAfter(Enemy* box) {
    std::vector<Enemy*> released;
    bool past = false;
    for (STGObject* object : enemies) {
      if (past) released.push_back(dynamic_cast<Enemy*>(object));
      past = past || object == box;
    }
    return released;
  }

  Striker shot{1.0};
};

class ToyBoxReleaseTest : public ToyBoxTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ToyBoxReleaseTest, ReleasesItsGroupWhichGlidesToItsPlaces) {
  const ReleaseCase& c = GetParam();
  // An unrelated enemy placed ahead of the box, so the box is not first in the list and
  // releasedAfter really has to search for it.
  enemies.push_back(new Enemy(nullptr, 120.0, 120.0, 10.0, 0.0, 0.25, 50.0, 200));
  Enemy* box = vulnerableBox(c.kind);
  ASSERT_TRUE(box->onHit(&sessionState.scoreDigits, &shot));

  const std::vector<Enemy*> released = releasedAfter(box);
  ASSERT_EQ(released.size(), c.targets.size());
  for (std::size_t i = 0; i < released.size(); ++i) {
    SCOPED_TRACE(i);
    Enemy* child = released[i];
    ASSERT_NE(child, nullptr);
    // Children start at the box with count 0 and full health. After 20 steps each stands on its
    // target.
    EXPECT_EQ(child->count, 0);
    EXPECT_EQ(child->x, kBoxX);
    EXPECT_EQ(child->y, kBoxY);
    EXPECT_EQ(child->radius, c.childRadius);
    EXPECT_EQ(child->scoreValue, 200);
    EXPECT_EQ(child->hp, child->maxHp);
    EXPECT_EQ(pictureOf(*child), c.pictures[i]);
    EXPECT_EQ(c.carried(child), c.carriedValues[i]);
    step(*child, 20);
    EXPECT_NEAR(child->x, c.targets[i].x, 1e-9);
    EXPECT_NEAR(child->y, c.targets[i].y, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(ToyBoxes, ToyBoxReleaseTest, ::testing::ValuesIn(releaseCases()),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(ToyBoxTest, ABoxStillInvulnerableReleasesNothing) {
  for (int kind = 1; kind <= 5; ++kind) {
    SCOPED_TRACE(kind);
    Enemy* box = vulnerableBox(kind);
    // One count too early: the hit is refused, hp stays at 1, and nothing is let out.
    box->count = 44;
    EXPECT_FALSE(box->onHit(&sessionState.scoreDigits, &shot));
    EXPECT_EQ(box->hp, 1.0);
    EXPECT_TRUE(releasedAfter(box).empty());
  }
}

TEST_F(ToyBoxTest, ADamagedBoxThatSurvivesReleasesNothing) {
  Enemy* box = vulnerableBox(3);
  // With hp 2 the shot of power 1 leaves the box alive, so it releases nothing.
  box->hp = 2.0;
  EXPECT_FALSE(box->onHit(&sessionState.scoreDigits, &shot));
  EXPECT_TRUE(releasedAfter(box).empty());
}

// With the multiplier at 3, every box pays 200 × 3 = 600, and the multiplier then rises to 4. The
// teapot box (kind 5) adds a further 200 unmultiplied, for 800 in total.
TEST_F(ToyBoxTest, OnlyTheTeapotBoxPaysItsScoreASecondTimeUnmultiplied) {
  struct Case {
    int kind;
    const char* score;
  };
  for (const Case& c : {Case{1, "0000000600"}, Case{2, "0000000600"}, Case{3, "0000000600"},
                        Case{4, "0000000600"}, Case{5, "0000000800"}}) {
    SCOPED_TRACE(c.kind);
    setDigits(0, sessionState.scoreDigits);
    resetEffectGlobals();
    sessionState.killMultiplier = 3;
    Enemy* box = vulnerableBox(c.kind);
    EXPECT_TRUE(box->onHit(&sessionState.scoreDigits, &shot));
    EXPECT_EQ(sessionState.scoreDigits.str(), c.score);
    EXPECT_EQ(sessionState.killMultiplier, 4);
    const auto effects = effectsInUse();
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_STREQ(effects[1].text, "800");
  }
}

TEST_F(ToyBoxTest, WhereEachBoxLeaves) {
  struct Case {
    int kind;
    double x;
    double y;
    bool outside;
  };
  // The boxes of the fungus and teapot waves wait far above and leave only
  // at the bottom; the others leave by any edge.
  for (const Case& c :
       {Case{2, 300, -130, false}, Case{2, 300, 499.9, false}, Case{2, 300, 500, true},
        Case{2, 50, 200, false}, Case{5, 240, -120, false}, Case{5, 600, 200, false},
        Case{5, 300, 500, true}, Case{1, 300, -130, true}, Case{1, 300, 500, false},
        Case{3, 50, 200, true}, Case{4, 300, 500.5, true}, Case{4, 300, -20, false}}) {
    // The box is owned here and never enters the enemy list.
    std::unique_ptr<Enemy> box(makeBox(c.kind, c.x, c.y));
    EXPECT_EQ(box->isOutside(), c.outside) << "box " << c.kind << " at " << c.x << ", " << c.y;
  }
}

// Robots take a row 96 above the box (y 104 for a box at y 200). From y 50 that row would be at
// -46, and it is held at the top edge, 0, instead.
TEST_F(ToyBoxTest, RobotsOfABoxNearTheTopStopAtTheTopEdge) {
  for (int kind : {1, 2}) {
    SCOPED_TRACE(kind);
    Enemy* box = vulnerableBox(kind, kBoxX, 50.0);
    ASSERT_TRUE(box->onHit(&sessionState.scoreDigits, &shot));
    for (Enemy* robot : releasedAfter(box)) {
      step(*robot, 20);
      EXPECT_NEAR(robot->y, 0.0, 1e-9);
    }
  }
}

TEST_F(ToyBoxTest, BatsLeaveInTheDirectionTheBoxGives) {
  struct Case {
    double childAngle;
    double dx;
  };
  for (const Case& c : {Case{0.5, -2.0}, Case{0.0, 2.0}}) {
    SCOPED_TRACE(c.childAngle);
    auto* box = new IToyBox004(boxPicture(), kBoxX, kBoxY, 24.0, 1.2, 1.0, 200, c.childAngle);
    box->count = 45;
    enemies.push_back(box);
    ASSERT_TRUE(box->onHit(&sessionState.scoreDigits, &shot));
    std::vector<int> firePhases;
    for (Enemy* bat : releasedAfter(box)) {
      step(*bat, 21);
      const double glidedX = bat->x;
      const double glidedY = bat->y;
      step(*bat);
      EXPECT_NEAR(bat->x - glidedX, c.dx, 1e-9);
      EXPECT_NEAR(bat->y - glidedY, 0.0, 1e-9);
      firePhases.push_back(dynamic_cast<IEnemy008*>(bat)->firePhase);
    }
    EXPECT_EQ(firePhases, (std::vector<int>{0, 3, 6, 9}));
  }
}

TEST_F(ToyBoxTest, FungiOfTheTeapotBoxGetTheirFullSetOfValues) {
  Enemy* box = vulnerableBox(5);
  ASSERT_TRUE(box->onHit(&sessionState.scoreDigits, &shot));
  for (Enemy* child : releasedAfter(box)) {
    auto* fungus = dynamic_cast<IEnemy010*>(child);
    ASSERT_NE(fungus, nullptr);
    EXPECT_EQ(fungus->startX, kBoxX);
    EXPECT_EQ(fungus->startY, kBoxY);
    EXPECT_EQ(fungus->speed, 2.0);
    EXPECT_EQ(fungus->acceleration, 0.0);
    EXPECT_EQ(fungus->angle, 0.25);
    EXPECT_EQ(fungus->angularSpeed, 0.0);
    EXPECT_EQ(fungus->hp, 50.0);
    EXPECT_EQ(fungus->bulletSpeed, 2.5);
    EXPECT_EQ(fungus->fireInterval, 32);
    EXPECT_EQ(fungus->points, 0);
    EXPECT_FALSE(fungus->dead);
  }
}

// The box started at colourBase 5 and counts on by one for each of its seven robots, ending at 12.
TEST_F(ToyBoxTest, TheRobotBoxCountsItsColoursOnAsItReleases) {
  auto* box = dynamic_cast<IToyBox002*>(vulnerableBox(2));
  ASSERT_TRUE(box->onHit(&sessionState.scoreDigits, &shot));
  EXPECT_EQ(box->colourBase, 12);
}

// For each kind, two boxes are built identically and one of them has a single field of its own
// changed. Their hashes must then differ, which shows that field feeds hashState.
TEST_F(ToyBoxTest, EveryOwnFieldReachesTheFingerprint) {
  const auto hashOf = [](STGObject& box) {
    StateHasher hasher;
    box.hashState(hasher);
    return hasher.value();
  };
  struct Case {
    int kind;
    std::function<void(Enemy*)> change;
  };
  const std::vector<Case> cases = {
      {1, [](Enemy* e) { static_cast<IToyBox001*>(e)->blueRobots = 0; }},
      {1, [](Enemy* e) { static_cast<IToyBox001*>(e)->colourBase = 6; }},
      {2, [](Enemy* e) { static_cast<IToyBox002*>(e)->blueRobots = 1; }},
      {2, [](Enemy* e) { static_cast<IToyBox002*>(e)->colourBase = 6; }},
      {3, [](Enemy* e) { static_cast<IToyBox003*>(e)->redRoses = 0; }},
      {4, [](Enemy* e) { static_cast<IToyBox004*>(e)->childAngle = 0.0; }},
      {5, [](Enemy* e) { static_cast<IToyBox005*>(e)->greenFungi = 1; }},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Enemy> original(makeBox(c.kind));
    std::unique_ptr<Enemy> changed(makeBox(c.kind));
    c.change(changed.get());
    EXPECT_NE(hashOf(*original), hashOf(*changed)) << "box " << c.kind;
  }
}

}  // namespace
}  // namespace enemy_test
