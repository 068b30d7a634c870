// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/digit_string.h"
#include "core/object_drawer.h"
#include "core/random.h"
#include "core/session_globals.h"
#include "core/stg_object.h"
#include "support/session_fixture.h"

namespace {

// Names of Probe objects in the order their destructors ran; each test's fixture constructor
// clears it.
std::vector<std::string> deleted;

// An object that says when it is deleted.
class Probe : public STGObject {
 public:
  Probe(std::string initialName, double initialX, double initialY, double initialRadius)
      : STGObject(initialX, initialY, initialRadius, 0.0, 0.0, 0.25, 0.0, 0, nullptr),
        name(std::move(initialName)) {}
  // Records its name so a test can see which list operations delete it, and in what order.
  ~Probe() override { deleted.push_back(name); }
  std::string name;
};

// Tests with half its radius, as enemies do.
class HalfReach : public STGObject {
 public:
  using STGObject::STGObject;
  // Halving only the tester's radius makes hits() asymmetric, as the enemy case in the hit test
  // shows.
  double hitRadius() override { return radius / 2; }
};

// Casts every entry to Probe, so it is only used on lists that hold nothing else.
std::vector<std::string> names(ObjectList& list) {
  std::vector<std::string> out;
  for (STGObject* object : list) out.push_back(static_cast<Probe*>(object)->name);
  return out;
}

class ObjectModelTest : public SessionTest {
 protected:
  ObjectModelTest() { deleted.clear(); }
};

// The bounds are x 100..540 and y -20..500 with the edges inside: only a point strictly past an
// edge counts as outside.
TEST_F(ObjectModelTest, PlayAreaBoundsAreInside) {
  struct Case {
    double x, y;
    bool outside;
  } cases[] = {{100, 240, false},    {540, 240, false},   {320, -20, false},
               {320, 500, false},    {99.999, 240, true}, {540.001, 240, true},
               {320, -20.001, true}, {320, 500.001, true}};
  for (const Case& c : cases) {
    STGObject object(c.x, c.y, 1, 0, 0, 0, 0, 0, nullptr);
    EXPECT_EQ(object.isOutside(), c.outside) << c.x << "," << c.y;
  }
}

// Contact at exactly the sum of radii counts: 10 + 1 = 11 apart hits, 11.0001 misses.
TEST_F(ObjectModelTest, TouchingCirclesHitAndTheTesterChoosesItsRadius) {
  STGObject player(320, 400, 1, 0, 0, 0, 0, 0, nullptr);
  STGObject touching(320, 400 - 11, 10, 0, 0, 0, 0, 0, nullptr);
  STGObject apart(320, 400 - 11.0001, 10, 0, 0, 0, 0, 0, nullptr);
  EXPECT_TRUE(touching.hits(&player));
  EXPECT_FALSE(apart.hits(&player));
  STGObject diagonal(320 + 6, 400 + 8, 9, 0, 0, 0, 0, 0, nullptr);  // distance 10 = 9 + 1
  EXPECT_TRUE(diagonal.hits(&player));

  // An enemy of radius 20 reaches the player only within 10 + 1, but a
  // shot testing the enemy sees its full 20.
  HalfReach enemy(320, 400 - 15, 20, 0, 0, 0, 0, 0, nullptr);
  // The enemy tests with 20 / 2 + 1 = 11 against a gap of 15, while the player tests with 1 + 20 =
  // 21.
  EXPECT_FALSE(enemy.hits(&player));
  EXPECT_TRUE(player.hits(&enemy));
}

// move() first steps by the current speed along the current angle, then adds acceleration to speed
// and the turn rate to angle; angle is in turns, 0 to the right and 0.25 down, so the first move
// goes 2 right and the second goes 3 down.
TEST_F(ObjectModelTest, MoveUsesTheSpeedAndAngleOfBeforeTheCall) {
  STGObject object(200, 200, 1, 2.0, 1.0, 0.0, 0.25, 0, nullptr);
  object.move();
  EXPECT_DOUBLE_EQ(object.x, 202.0);
  EXPECT_DOUBLE_EQ(object.y, 200.0);
  EXPECT_DOUBLE_EQ(object.speed, 3.0);
  EXPECT_DOUBLE_EQ(object.angle, 0.25);
  object.move();  // now straight down at 3
  EXPECT_NEAR(object.x, 202.0, 1e-12);
  EXPECT_DOUBLE_EQ(object.y, 203.0);

  // Turning on the spot never leaves the play area.
  STGObject spinner(320, 240, 1, 0.0, 0.0, 0.0, 0.01, 0, nullptr);
  // A thousand turns of 0.01 at zero speed must leave the position unchanged.
  for (int i = 0; i < 1000; ++i) spinner.move();
  EXPECT_FALSE(spinner.isOutside());
}

TEST_F(ObjectModelTest, DefaultHitScoresPointsTimesMultiplierAndAsksForRemoval) {
  // 200 points at multiplier 3 give 600 in the ten-digit score; a true return asks the caller to
  // remove the object.
  sessionState.killMultiplier = 3;
  STGObject object(320, 240, 1, 0, 0, 0, 0, 200, nullptr);
  EXPECT_TRUE(object.onHit(&sessionState.scoreDigits, nullptr));
  EXPECT_EQ(sessionState.scoreDigits.str(), "0000000600");
}

// removeOutside and removeDead delete only what they drop and keep the survivors' order; clearList
// then deletes the rest.
TEST_F(ObjectModelTest, RemovalKeepsOrderAndDeletesOnlyWhatIsRemoved) {
  ObjectList list;
  list.push_back(new Probe("a", 320, 240, 1));
  list.push_back(new Probe("out", 50, 240, 1));
  list.push_back(new Probe("b", 320, 240, 1));
  auto* marked = new Probe("dead", 320, 240, 1);
  marked->dead = true;
  list.push_back(marked);
  list.push_back(new Probe("c", 320, 240, 1));

  removeOutside(list);
  EXPECT_EQ(deleted, std::vector<std::string>{"out"});
  removeDead(list);
  EXPECT_EQ(deleted, (std::vector<std::string>{"out", "dead"}));
  EXPECT_EQ(names(list), (std::vector<std::string>{"a", "b", "c"}));

  // The null entry checks that clearList passes over it: five deletions in all, not six.
  list.push_back(nullptr);
  clearList(list);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(deleted.size(), 5u);
}

// Deleting an STGObject deletes its drawer only while the drawer's owned flag is set.
TEST_F(ObjectModelTest, AnObjectDeletesTheDrawerItOwns) {
  // A probe drawer that reports its own deletion.
  struct ProbeDrawer : ObjectDrawer {
    explicit ProbeDrawer(bool* initialGone)
        : ObjectDrawer("bullets\\my\\bullet.png", 1, 4), gone(initialGone) {}
    ~ProbeDrawer() override { *gone = true; }
    bool* gone;
  };
  bool ownedGone = false;
  bool sharedGone = false;
  auto* owned = new ProbeDrawer(&ownedGone);
  // This drawer lives on the stack, so its flag is cleared and the object must leave it alone.
  ProbeDrawer notOwned(&sharedGone);
  notOwned.owned = false;
  delete new STGObject(0, 0, 1, 0, 0, 0, 0, 0, owned);
  delete new STGObject(0, 0, 1, 0, 0, 0, 0, 0, &notOwned);
  EXPECT_TRUE(ownedGone);
  EXPECT_FALSE(sharedGone);
}

// With seed 0 the first state is 0 × 214013 + 2531011 = 2531011, and bits 16..30 of that give 38,
// the first value expected here.
TEST_F(ObjectModelTest, GeneratorIsTheClassicLcgSeededWithZero) {
  seedRandom(0);
  const int expected[] = {38, 7719, 21238, 2437, 8855};
  for (int value : expected) EXPECT_EQ(rand15(), value);
  EXPECT_EQ(randomState(), 2727824503u);
  // An all-ones seed checks, over 1000 draws, that every value stays within 0..32767.
  seedRandom(0xFFFFFFFFu);
  for (int i = 0; i < 1000; ++i) {
    const int value = rand15();
    ASSERT_GE(value, 0);
    ASSERT_LE(value, 32767);
  }
}

}  // namespace
