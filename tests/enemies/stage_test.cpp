// SPDX-License-Identifier: MIT
// The two halves of the stage: what each timeline appends at which count
// with every value it gives it, where the game's random generator is drawn, the scrolling aisle
// across the hand-over, the room's flash and the closing countdown.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "bosses/boss.h"
#include "bosses/boss_middle.h"
#include "core/object_drawer.h"
#include "core/random.h"
#include "enemies/ienemy001.h"
#include "enemies/ienemy002.h"
#include "enemies/ienemy004.h"
#include "enemies/ienemy007.h"
#include "enemies/ienemy009.h"
#include "enemies/ienemy011.h"
#include "enemies/ienemy012.h"
#include "enemies/ienemy013.h"
#include "enemies/itoybox001.h"
#include "enemies/itoybox002.h"
#include "enemies/itoybox003.h"
#include "enemies/itoybox004.h"
#include "enemies/itoybox005.h"
#include "enemies/stage1f.h"
#include "enemies/stage1l.h"
#include "enemy_play_fixture.h"

namespace {

using enemy_test::EnemyPlayTest;

// Every value the timelines give what they spawn. A kind leaves the fields
// it does not have empty, so a row must list exactly the kind's values.
struct Values {
  std::optional<double> radius{}, speed{}, angle{}, angularSpeed{}, hp{}, scoreValue{};
  std::optional<double> fireInterval{}, bulletSpeed{}, colourIndex{};
  std::optional<double> fanAngle{}, entered{};    // the fungus
  std::optional<double> turnStart{};              // the bat
  std::optional<double> burstsPerAim{};           // the knife bear
  std::optional<double> spinStep{}, spinAngle{};  // the fairy
  std::optional<double> orbitCentreX{}, orbitCentreY{}, orbitRadius{}, orbitPhase{}, orbitRate{};
  std::optional<double> blueRobots{}, colourBase{};  // robot boxes
  std::optional<double> redRoses{}, childAngle{}, greenFungi{};
};

// Pairs each field's printable name with a pointer to that member, so expectSpawns can walk two
// Values side by side and name the field that differs. A field added to Values but not listed here
// is never compared.
constexpr std::pair<const char*, std::optional<double> Values::*> kFields[] = {
    {"radius", &Values::radius},
    {"speed", &Values::speed},
    {"angle", &Values::angle},
    {"angularSpeed", &Values::angularSpeed},
    {"hp", &Values::hp},
    {"scoreValue", &Values::scoreValue},
    {"fireInterval", &Values::fireInterval},
    {"bulletSpeed", &Values::bulletSpeed},
    {"colourIndex", &Values::colourIndex},
    {"fanAngle", &Values::fanAngle},
    {"entered", &Values::entered},
    {"turnStart", &Values::turnStart},
    {"burstsPerAim", &Values::burstsPerAim},
    {"spinStep", &Values::spinStep},
    {"spinAngle", &Values::spinAngle},
    {"orbitCentreX", &Values::orbitCentreX},
    {"orbitCentreY", &Values::orbitCentreY},
    {"orbitRadius", &Values::orbitRadius},
    {"orbitPhase", &Values::orbitPhase},
    {"orbitRate", &Values::orbitRate},
    {"blueRobots", &Values::blueRobots},
    {"colourBase", &Values::colourBase},
    {"redRoses", &Values::redRoses},
    {"childAngle", &Values::childAngle},
    {"greenFungi", &Values::greenFungi},
};

// IToyBox001 and IToyBox002 both carry blueRobots and colourBase, so one template reads either
// kind. When the cast fails, v is left untouched, and those two fields stay empty for every other
// kind.
template <typename Box>
void readRobotBox(STGObject& object, Values& v) {
  if (auto* box = dynamic_cast<Box*>(&object)) {
    v.blueRobots = box->blueRobots;
    v.colourBase = box->colourBase;
  }
}

// Starts from the four motion fields that every object has. Each dynamic_cast is a separate if,
// not an else-if, so an object can match several groups. Enemy's hp and score are added on top of
// its kind's fields, and a later match overwrites a shared name such as fireInterval. Integer
// members are widened to double, so one optional<double> type covers them all.
Values valuesOf(STGObject& object) {
  Values v{.radius = object.radius,
           .speed = object.speed,
           .angle = object.angle,
           .angularSpeed = object.angularSpeed};
  if (auto* e = dynamic_cast<Enemy*>(&object)) {
    v.hp = e->hp;
    v.scoreValue = e->scoreValue;
  }
  if (auto* e = dynamic_cast<IEnemy001*>(&object)) {
    v.fireInterval = e->fireInterval;
    v.bulletSpeed = e->bulletSpeed;
    v.colourIndex = e->colourIndex;
    v.fanAngle = e->fanAngle;
    v.entered = e->entered;
  }
  if (auto* e = dynamic_cast<IEnemy004*>(&object)) {
    v.fireInterval = e->fireInterval;
    v.colourIndex = e->colourIndex;
    v.turnStart = e->turnStart;
  }
  if (auto* e = dynamic_cast<IEnemy007*>(&object)) {
    v.fireInterval = e->fireInterval;
    v.bulletSpeed = e->bulletSpeed;
    v.burstsPerAim = e->burstsPerAim;
  }
  if (auto* e = dynamic_cast<IEnemy009*>(&object)) {
    v.fireInterval = e->fireInterval;
    v.orbitCentreX = e->orbitCentreX;
    v.orbitCentreY = e->orbitCentreY;
    v.orbitRadius = e->orbitRadius;
    v.orbitPhase = e->orbitPhase;
    v.orbitRate = e->orbitRate;
  }
  if (auto* e = dynamic_cast<IEnemy011*>(&object)) {
    v.fireInterval = e->fireInterval;
    v.bulletSpeed = e->bulletSpeed;
  }
  if (auto* e = dynamic_cast<IEnemy012*>(&object)) {
    v.fireInterval = e->fireInterval;
    v.colourIndex = e->colourIndex;
    v.spinStep = e->spinStep;
    v.spinAngle = e->spinAngle;
  }
  readRobotBox<IToyBox001>(object, v);
  readRobotBox<IToyBox002>(object, v);
  if (auto* e = dynamic_cast<IToyBox003*>(&object)) v.redRoses = e->redRoses;
  if (auto* e = dynamic_cast<IToyBox004*>(&object)) v.childAngle = e->childAngle;
  if (auto* e = dynamic_cast<IToyBox005*>(&object)) v.greenFungi = e->greenFungi;
  return v;
}

// A tea-set piece is put on its orbit by its first move; before that its
// position means nothing.
constexpr double kOnOrbit = std::numeric_limits<double>::quiet_NaN();

// One expected append: the count whose script run makes it, its exact dynamic type (compared
// against typeid of the object), its start position, the picture its drawer was made from, and
// every value valuesOf should read.
struct Spawn {
  int count;
  const std::type_info* kind;
  double x;
  double y;
  const char* picture;
  Values values;
};

// The numbers the game's generator gives from seed 0, in order.
constexpr int kSeedZeroDraws[] = {38, 7719, 21238, 2437, 8855, 11797, 8365, 32285, 10450, 30612};

// The x of the n-th gap of the rose-box rows: n x 400/11 + 120.
double roseGap(int n) { return n * 0.5 * 72.72727272727273 + 120; }

// Five rose boxes in the odd gaps (p 0, blue) or the even ones (p 1, red).
void addRoseBoxRow(std::vector<Spawn>& plan, int count, int p, int redRoses) {
  // Takes every other gap, five in all. For p 0 that is n 1, 3, 5, 7, 9, giving x 156.36 up to
  // 447.27. For p 1 it is n 2, 4, 6, 8, 10, giving x 192.73 up to 483.64.
  for (int n = p + 1; n <= p + 9; n += 2) {
    // The picture follows p, but redRoses is a separate argument, so a caller can pair either
    // colour with either roses value.
    plan.push_back({count,
                    &typeid(IToyBox003),
                    roseGap(n),
                    -10,
                    p == 1 ? "ToyBox_red.png" : "Toybox_blue.png",
                    {.radius = 24,
                     .speed = 1.2,
                     .angle = 0.25,
                     .angularSpeed = 0,
                     .hp = 10,
                     .scoreValue = 200,
                     .redRoses = redRoses}});
  }
}

// Rows that share a count must sit next to each other, and counts must rise. expectSpawns consumes
// a run of equal counts per script call and draws the generator in this order from one seed.
std::vector<Spawn> firstHalfPlan() {
  const Values bear{
      .radius = 16, .speed = 0, .angle = 0, .angularSpeed = 0, .hp = 50, .scoreValue = 200};
  // Robot boxes differ only in blueRobots and colourBase. The rest matches the rose box row, apart
  // from hp 50.
  auto robotBox = [](int blueRobots, int colourBase) {
    return Values{.radius = 24,
                  .speed = 1.2,
                  .angle = 0.25,
                  .angularSpeed = 0,
                  .hp = 50,
                  .scoreValue = 200,
                  .blueRobots = blueRobots,
                  .colourBase = colourBase};
  };
  // Two white bears appear at 120. At 240 a brown bear comes first, then two robot boxes, and the
  // second box gets different robot values and picture.
  std::vector<Spawn> plan = {
      {120, &typeid(IEnemy002), 220, -10, "mob4_stfbear_white.png", bear},
      {120, &typeid(IEnemy002), 420, -10, "mob4_stfbear_white.png", bear},
      {240, &typeid(IEnemy002), 320, -10, "mob4_stfbear_brown.png", bear},
      {240, &typeid(IToyBox001), 180, -10, "Toybox_red.png", robotBox(0, 0)},
      {240, &typeid(IToyBox001), 460, -10, "Toybox_red02.png", robotBox(1, 2)},
  };

  const char* const batPictures[4] = {"mob2_bat_small.png", "mob2_bat_large.png",
                                      "mob2_bat_small_blue.png", "mob2_bat_large_green.png"};
  // Indexed by k % 4 alongside batPictures, so the fourth bat of each cycle gets colour 4, not 3.
  const int batColours[4] = {0, 1, 2, 4};
  struct BatRun {
    int firstCount;
    double x1, x2, turn;
  };
  // Two runs of eight pairs, 30 counts apart. The left run covers counts 540 to 750 at x 160 and
  // 208 turning by -0.003. The right run covers 780 to 990 at x 480 and 432 turning by +0.003.
  // Within a pair, x1 is appended before x2.
  for (const BatRun& run : {BatRun{540, 160, 208, -0.003}, BatRun{780, 480, 432, 0.003}}) {
    for (int k = 0; k < 8; ++k) {
      for (double x : {run.x1, run.x2}) {
        plan.push_back({run.firstCount + 30 * k,
                        &typeid(IEnemy004),
                        x,
                        -10,
                        batPictures[k % 4],
                        {.radius = 24,
                         .speed = 3,
                         .angle = 0.25,
                         .angularSpeed = run.turn,
                         .hp = 40,
                         .scoreValue = 200,
                         .fireInterval = 32,
                         .colourIndex = batColours[k % 4],
                         .turnStart = 15}});
      }
    }
  }

  // Wave k appears at count 1200 + 150k at fungusX[k], so the seven columns are 150 counts apart
  // and ordered by wave, not by x.
  const double fungusX[7] = {145, 295, 445, 245, 395, 195, 345};
  for (int k = 0; k < 7; ++k) {
    const int count = 1200 + 150 * k;
    auto fungus = [k](int scoreValue, double fanAngle) {
      return Values{.radius = 18,
                    .speed = 1.2,
                    .angle = 0.25,
                    .angularSpeed = 0,
                    .hp = 50,
                    .scoreValue = scoreValue,
                    .fireInterval = 24,
                    .bulletSpeed = 3,
                    .colourIndex = k % 7,
                    .fanAngle = fanAngle,
                    .entered = 0};
    };
    // The fan angles alternate by wave. For even k, the two red fungi get 0.2 and the green one
    // gets 0.3. For odd k, the reds get 0.3 and the green 0.2.
    const double outer = 0.2 + 0.1 * (k % 2);
    const double middle = 0.2 + 0.1 * ((k + 1) % 2);
    const double x = fungusX[k];
    // Each wave is a column of four at one x, each 40 lower than the next: red at -10, green at
    // -50 paying 400, red at -90, then a robot box at -130.
    plan.push_back({count, &typeid(IEnemy001), x, -10, "mob5_fungi_red.png", fungus(200, outer)});
    plan.push_back(
        {count, &typeid(IEnemy001), x, -50, "mob5_fungi_green.png", fungus(400, middle)});
    plan.push_back({count, &typeid(IEnemy001), x, -90, "mob5_fungi_red.png", fungus(200, outer)});
    plan.push_back(
        {count, &typeid(IToyBox002), x, -130, "Toybox_blue02.png", robotBox(k % 2, 2 * (k % 2))});
  }

  // Eight rows 60 counts apart, from 2400 to 2820. Even rows are blue in the odd gaps with
  // redRoses 0, and odd rows are red in the even gaps with redRoses 1.
  for (int k = 0; k < 8; ++k) addRoseBoxRow(plan, 2400 + 60 * k, k % 2, k % 2);

  // The empty picture tells expectSpawns to skip the drawer checks for the mid-boss.
  plan.push_back({3380,
                  &typeid(BossMiddle),
                  320,
                  -10,
                  "",
                  {.radius = 30,
                   .speed = 0,
                   .angle = 0.25,
                   .angularSpeed = 0,
                   .hp = 4000,
                   .scoreValue = 200}});
  return plan;
}

// The fairies aim at the player standing at (playerX, playerY) as they are made.
std::vector<Spawn> secondHalfPlan(double playerX, double playerY) {
  // Shared by both kinds of box in this half. Each use copies it and sets only its own field.
  const Values box{
      .radius = 24, .speed = 1.2, .angle = 0.25, .angularSpeed = 0, .hp = 50, .scoreValue = 200};
  std::vector<Spawn> plan;
  struct BearRow {
    int count;
    double firstX;
    const char* picture;
    double bulletSpeed;
    double boxX;
    const char* boxPicture;
    double childAngle;
  };
  // Two bear rows, at counts 1 and 300. Each row has four IEnemy007 spaced 30 apart from firstX
  // (370 to 460, then 150 to 240), followed by one bat box appended after them at the same count.
  for (const BearRow& row :
       {BearRow{1, 370, "mob4_stfbear_brown.png", 2.5, 195, "Toybox_blue.png", 0},
        BearRow{300, 150, "mob4_stfbear_white.png", 3, 445, "Toybox_blue02.png", 0.5}}) {
    for (int i = 0; i < 4; ++i) {
      plan.push_back({row.count,
                      &typeid(IEnemy007),
                      row.firstX + 30 * i,
                      -10,
                      row.picture,
                      {.radius = 16,
                       .speed = 0,
                       .angle = 0,
                       .angularSpeed = 0,
                       .hp = 50,
                       .scoreValue = 200,
                       .fireInterval = 8,
                       .bulletSpeed = row.bulletSpeed,
                       .burstsPerAim = 6}});
    }
    Values bats = box;
    bats.childAngle = row.childAngle;
    plan.push_back({row.count, &typeid(IToyBox004), row.boxX, -10, row.boxPicture, bats});
  }

  const char* const pieces[4] = {"mob7_teapot.png", "mob6_coffeecup.png", "mob6_coffeepot.png",
                                 "mob7_teacup.png"};
  // Tea waves appear at 720, 1020, 1320 and 1620, with the orbit centre alternating between x 240
  // and x 400. Each wave has eight pieces spaced an eighth of a turn apart. A piece's angle equals
  // its orbitPhase, and its speed comes from the same rate.
  for (int k = 0; k < 4; ++k) {
    const int count = 720 + 300 * k;
    const double cx = 240 + 160 * (k % 2);
    for (int i = 0; i < 8; ++i) {
      // kOnOrbit as x and y makes expectSpawns skip the position check for these pieces.
      plan.push_back({count,
                      &typeid(IEnemy009),
                      kOnOrbit,
                      kOnOrbit,
                      pieces[i % 4],
                      {.radius = 16,
                       .speed = 1.2,
                       .angle = i * 0.125,
                       .angularSpeed = 0.0033333333333333335,
                       .hp = 80,
                       .scoreValue = 200,
                       .fireInterval = 32,
                       .orbitCentreX = cx,
                       .orbitCentreY = -120,
                       .orbitRadius = 100,
                       .orbitPhase = i * 0.125,
                       .orbitRate = 0.0033333333333333335}});
    }
    // The teapot box sits at the orbit centre, after its eight pieces, and greenFungi alternates
    // 0, 1, 0, 1 by wave.
    Values fungi = box;
    fungi.greenFungi = k % 2;
    plan.push_back({count, &typeid(IToyBox005), cx, -120,
                    k % 2 == 0 ? "Toybox_red.png" : "Toybox_red02.png", fungi});
  }

  // Nine bears, 30 counts apart from 1920 to 2160. Their x runs from 140 to 460 in steps of 40,
  // which puts each one in the middle of a 40-wide slot starting at 120.
  for (int k = 0; k < 9; ++k) {
    plan.push_back({1920 + 30 * k,
                    &typeid(IEnemy011),
                    (k + 0.5) * 40 + 120,
                    -10,
                    "mob4_stfbear_brown.png",
                    {.radius = 16,
                     .speed = 0,
                     .angle = 0.25,
                     .angularSpeed = 0,
                     .hp = 50,
                     .scoreValue = 200,
                     .fireInterval = 30,
                     .bulletSpeed = 2}});
  }

  // The tea-set waves drew the first four numbers; each fairy draws the
  // next as its colour.
  int draw = 4;
  // Three fairy waves at 2400, 2520 and 2640, with m falling from 3 to 1. The pairs close in from
  // x 320±180 to 320±120 to 320±60, and the left fairy (i = -1) is appended first.
  for (int k = 0; k < 3; ++k) {
    const int m = 3 - k;
    for (int i : {-1, 1}) {
      const double x = 320 + 60 * i * m;
      // The angle toward the player as a fraction of a full turn: atan2 divided by 2π. The y
      // difference is playerY + 10 because the fairy starts at y -10. A player straight below the
      // fairy gives atan2(positive, 0) = π/2, which is 0.25.
      const double aim = std::atan2(playerY + 10, playerX - x) * 0.5 / std::numbers::pi;
      // (i + 1) / 2 is 0 on the left and 1 on the right, so in wave 0 the left fairy is violet and
      // the right green, and the colours swap with each wave.
      plan.push_back({2400 + 120 * k,
                      &typeid(IEnemy012),
                      x,
                      -10,
                      ((i + 1) / 2 + k) % 2 == 0 ? "mob1_violet.png" : "mob1_green.png",
                      {.radius = 12,
                       .speed = 2.3,
                       .angle = 0.25,
                       .angularSpeed = 0,
                       .hp = 50,
                       .scoreValue = 200,
                       .fireInterval = 4,
                       .colourIndex = kSeedZeroDraws[draw++] % 7,
                       .spinStep = 0.06,
                       .spinAngle = aim}});
    }
  }

  // Rows 2820 to 3240 keep the first half's colour order, but redRoses is inverted: blue rows get
  // 1 and red rows get 0.
  for (int j = 0; j < 8; ++j) addRoseBoxRow(plan, 2820 + 60 * j, j % 2, 1 - j % 2);

  plan.push_back({3800,
                  &typeid(Boss),
                  320,
                  -10,
                  "",
                  {.radius = 30,
                   .speed = 0,
                   .angle = 0.25,
                   .angularSpeed = 0,
                   .hp = 11000,
                   .scoreValue = 30000}});
  return plan;
}

// Drives a stage's script directly at chosen counts, against the fixture's player and enemy list.
class StageTest : public EnemyPlayTest {
 protected:
  // Runs `stage`'s script at one count and hands back what it appended.
  std::vector<STGObject*> spawnsAt(STAGE& stage, int count) {
    // Emptying the list first means the returned pointers are exactly this run's appends. They
    // stay in enemies and are only valid until the list is next cleared.
    clearList(enemies);
    // Setting the count directly lets one count run without replaying the frames before it.
    stage.count = count;
    stage.script(&player, &enemies);
    return {enemies.begin(), enemies.end()};
  }

  // Runs the counts of `plan` in order from seed 0; the rows of one count
  // are in the order of appending.
  void expectSpawns(STAGE& stage, const std::vector<Spawn>& plan) {
    // Seeded once for the whole plan, so draws build up across counts in plan order. This is what
    // lets the fairies' colours index kSeedZeroDraws from 4 onward.
    seedRandom(0);
    std::size_t row = 0;
    while (row < plan.size()) {
      const int count = plan[row].count;
      const std::vector<STGObject*> spawned = spawnsAt(stage, count);
      std::size_t index = 0;
      // Consumes every consecutive row with this count. index walks the spawned list in step, so
      // order of appending is checked along with content.
      for (; row < plan.size() && plan[row].count == count; ++row, ++index) {
        const Spawn& want = plan[row];
        // Stops here rather than reading past the end when the script appended fewer objects than
        // the plan lists.
        ASSERT_LT(index, spawned.size()) << "count " << count;
        STGObject& got = *spawned[index];
        SCOPED_TRACE("count " + std::to_string(count) + " #" + std::to_string(index));
        EXPECT_EQ(typeid(got), *want.kind);
        if (!std::isnan(want.x)) {
          EXPECT_DOUBLE_EQ(got.x, want.x);
          EXPECT_DOUBLE_EQ(got.y, want.y);
        }
        EXPECT_EQ(pictureOf(got), want.picture);
        // A pictured spawn must have a plain ObjectDrawer with one frame and period 4.
        if (*want.picture != '\0') {  // the bosses carry their own sprites
          ASSERT_NE(got.drawer, nullptr);
          EXPECT_EQ(typeid(*got.drawer), typeid(ObjectDrawer));
          EXPECT_EQ(got.drawer->frameCount, 1);
          EXPECT_EQ(got.drawer->period, 4);
        }
        EXPECT_EQ(got.acceleration, 0);
        if (auto* enemy = dynamic_cast<Enemy*>(&got)) {
          // A fresh enemy starts at full health.
          EXPECT_EQ(enemy->maxHp, enemy->hp);
        }
        const Values values = valuesOf(got);
        // Presence must match in both directions, so a kind that exposes a field the row leaves
        // empty fails under that field's name. The 1e-12 tolerance covers values such as the orbit
        // rate 0.0033333333333333335.
        for (const auto& [name, field] : kFields) {
          const std::optional<double>& have = values.*field;
          const std::optional<double>& expected = want.values.*field;
          ASSERT_EQ(have.has_value(), expected.has_value()) << name;
          if (have) {
            EXPECT_NEAR(*have, *expected, 1e-12) << name;
          }
        }
      }
      // Catches objects appended beyond the rows listed for this count.
      EXPECT_EQ(spawned.size(), index) << "count " << count;
    }
  }

  void putEnemyPictures() {
    for (const char* name :
         {"mob4_stfbear_white.png", "mob4_stfbear_brown.png", "Toybox_red.png", "Toybox_red02.png",
          "Toybox_blue.png", "Toybox_blue02.png", "mob2_bat_small.png", "mob2_bat_large.png",
          "mob2_bat_small_blue.png", "mob2_bat_large_green.png", "mob5_fungi_red.png",
          "mob5_fungi_green.png", "mob7_teapot.png", "mob6_coffeecup.png", "mob6_coffeepot.png",
          "mob7_teacup.png", "mob1_violet.png", "mob1_green.png"}) {
      putPicture(std::string("graphic\\mob\\") + name);
    }
  }

  // The counts at which the generator moved while the script ran.
  std::vector<int> randomDrawCounts(STAGE& stage, int lastCount) {
    std::vector<int> counts;
    for (int count = 0; count <= lastCount; ++count) {
      const auto before = randomState();
      spawnsAt(stage, count);
      if (randomState() != before) counts.push_back(count);
    }
    return counts;
  }
};

TEST_F(StageTest, FirstHalfSpawnsEveryWaveWithItsValues) {
  putEnemyPictures();
  STAGE1F stage;
  // The count 3380 is then run a second time on the same stage, to read the flag pointer the
  // mid-boss was given.
  expectSpawns(stage, firstHalfPlan());
  // The mid-boss is told where to mark the first half done.
  EXPECT_EQ(dynamic_cast<BossMiddle&>(*spawnsAt(stage, 3380).at(0)).stageDoneFlag,
            &stage.stageDone);
}

TEST_F(StageTest, SecondHalfSpawnsEveryWaveWithItsValues) {
  putEnemyPictures();
  // Built with 0, the same argument every test here uses for the second half.
  STAGE1L stage(0);
  expectSpawns(stage, secondHalfPlan(kPlayerX, kPlayerY));
}

// Scans each half up to, but not including, its boss count. Only the wave counts should append
// anything: 120, 240, every 30 from 540 to 990, every 150 from 1200 to 2100, and every 60 from
// 2400 to 2820.
TEST_F(StageTest, NothingSpawnsBetweenTheListedCounts) {
  std::vector<int> expectedFirst = {120, 240};
  for (int c = 540; c <= 990; c += 30) expectedFirst.push_back(c);
  for (int c = 1200; c <= 2100; c += 150) expectedFirst.push_back(c);
  for (int c = 2400; c <= 2820; c += 60) expectedFirst.push_back(c);
  // Second half: the bear rows at 1 and 300, the four tea waves, the nine bears, the three fairy
  // waves, and the eight rose rows.
  std::vector<int> expectedSecond = {1, 300, 720, 1020, 1320, 1620};
  for (int c = 1920; c <= 2160; c += 30) expectedSecond.push_back(c);
  for (int c = 2400; c <= 2640; c += 120) expectedSecond.push_back(c);
  for (int c = 2820; c <= 3240; c += 60) expectedSecond.push_back(c);

  std::vector<int> first;
  STAGE1F firstHalf;
  for (int count = 0; count < 3380; ++count) {
    if (!spawnsAt(firstHalf, count).empty()) first.push_back(count);
  }
  std::vector<int> second;
  STAGE1L secondHalf(0);
  for (int count = 0; count < 3800; ++count) {
    if (!spawnsAt(secondHalf, count).empty()) second.push_back(count);
  }
  EXPECT_EQ(first, expectedFirst);
  EXPECT_EQ(second, expectedSecond);
}

// Each fungus and tea-set wave draws one number before it spawns; the
// fairies of the second half draw their colours. Nothing else does.
TEST_F(StageTest, TheGeneratorIsDrawnExactlyAtTheWaves) {
  // In the first half only the seven fungus waves move the generator. In the second half only the
  // four tea waves and the three fairy waves do.
  seedRandom(0);
  STAGE1F firstHalf;
  EXPECT_EQ(randomDrawCounts(firstHalf, 3379),
            (std::vector<int>{1200, 1350, 1500, 1650, 1800, 1950, 2100}));

  seedRandom(0);
  STAGE1L secondHalf(0);
  EXPECT_EQ(randomDrawCounts(secondHalf, 3799),
            (std::vector<int>{720, 1020, 1320, 1620, 2400, 2520, 2640}));

  // One draw per wave, two per fairy pair.
  seedRandom(0);
  // From state 0, a single step of state × 214013 + 2531011 leaves 2531011, so the tea wave at 720
  // draws exactly once.
  spawnsAt(secondHalf, 720);
  EXPECT_EQ(randomState(), (0u * 214013u + 2531011u));
  seedRandom(0);
  spawnsAt(secondHalf, 2400);
  // Applies the same recurrence twice in unsigned 32-bit arithmetic, which wraps the same way.
  // This shows a fairy wave draws once per fairy.
  std::uint32_t twice = 0;
  for (int i = 0; i < 2; ++i) twice = twice * 214013u + 2531011u;
  EXPECT_EQ(randomState(), twice);
}

TEST_F(StageTest, PhaseCodesAndTheStageMusic) {
  putFile("sound\\BGM\\demo01.mp3", "music");
  putFile("sound\\BGM\\boss_bgm.mp3", "music");
  // Both music files must exist before loadMusic, or there would be nothing to play.
  loadMusic();
  STAGE1F firstHalf;
  spawnsAt(firstHalf, 0);
  EXPECT_TRUE(headless->soundPlaying(bgmStage));
  // The request for the first dialogue is made at 3439 and not a count earlier.
  spawnsAt(firstHalf, 3438);
  EXPECT_EQ(upcomingPhase(), GamePhase::Play);
  spawnsAt(firstHalf, 3439);
  EXPECT_EQ(upcomingPhase(), GamePhase::DialogueFirst);

  // Discards the first half's pending request, so the next check sees only what the second half
  // asks for.
  takePhaseRequest();
  STAGE1L secondHalf(0);
  // At the boss count the stage music stops and the boss music starts.
  spawnsAt(secondHalf, 3800);
  EXPECT_FALSE(headless->soundPlaying(bgmStage));
  EXPECT_TRUE(headless->soundPlaying(bgmBoss));
  spawnsAt(secondHalf, 3859);
  EXPECT_EQ(upcomingPhase(), GamePhase::DialogueSecond);
}

// From the first frame after count 3800 with no enemy left, the closing
// dialogue starts in the 200th frame, that frame included.
TEST_F(StageTest, AnEmptyRoomAfterTheBossEndsTheStage) {
  // The count starts past the boss count. Clearing the list every frame keeps the room empty, and
  // taking the request each frame means upcomingPhase reflects only that frame.
  STAGE1L stage(0);
  stage.count = 3860;
  for (int frame = 1; frame <= 200; ++frame) {
    takePhaseRequest();
    clearList(enemies);
    stage.script(&player, &enemies);
    // advance is what moves the stage on between script runs. Without it the countdown would never
    // progress.
    stage.advance();
    EXPECT_EQ(upcomingPhase(), frame == 200 ? GamePhase::DialogueFinal : GamePhase::Play)
        << "frame " << frame;
  }
  // The countdown has run out once the final dialogue is requested.
  EXPECT_EQ(stage.endCountdown, 0);
}

TEST_F(StageTest, TheCountdownWaitsWhileEnemiesRemain) {
  STAGE1L stage(0);
  stage.count = 3900;
  // This enemy is never removed, so the room is never empty during the 300 frames.
  enemies.push_back(new IEnemy013(320, 100, 10, 0.25));
  for (int frame = 0; frame < 300; ++frame) {
    stage.script(&player, &enemies);
    stage.advance();
  }
  EXPECT_EQ(stage.endCountdown, 0);
  EXPECT_EQ(upcomingPhase(), GamePhase::Play);
}

TEST_F(StageTest, TheAisleScrollsOnAcrossTheHandOver) {
  // The aisle picture is 420 by 600. Its height is the 600 that the scroll offset wraps at.
  putPicture("graphic\\bkg\\1_1\\bg0101_aisle_re.png", 420, 600);
  STAGE1F firstHalf;
  firstHalf.count = 4010;
  // nextStage hands back a new stage that the unique_ptr owns. It must be a STAGE1L restarting at
  // count 0.
  std::unique_ptr<STAGE> secondHalf(firstHalf.nextStage());
  ASSERT_NE(dynamic_cast<STAGE1L*>(secondHalf.get()), nullptr);
  EXPECT_EQ(secondHalf->count, 0);

  headless->clearLog();
  firstHalf.drawBackground();
  const auto firstDraws = headless->entries("drawImage");
  headless->clearLog();
  secondHalf->drawBackground();
  const auto secondDraws = headless->entries("drawImage");
  ASSERT_EQ(firstDraws.size(), 2u);
  ASSERT_EQ(secondDraws.size(), 2u);
  // Identical arguments for both images show the second half carries on the first half's scroll
  // position instead of restarting it.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(firstDraws[i].args, secondDraws[i].args);
  // trunc(4010 x 1.2) mod 600 = 12: drawn at y 12 and 12 - 600.
  EXPECT_NE(firstDraws[0].args.find("y=12 "), std::string::npos) << firstDraws[0].args;
}

// Before 3700 the aisle is drawn dark with two images. From 3700 only the room is drawn, under a
// white box blended additively. The listed values fit 255 × (3750 − count) / 50 cut to an integer:
// 3701 gives 249.9, so 249, and 3749 gives 5.1, so 5. At 3750 there is no box.
TEST_F(StageTest, TheLampsComeOnThroughAFadingWhiteFlash) {
  putPicture("graphic\\bkg\\1_1\\bg0101_aisle_re.png", 420, 600);
  putPicture("graphic\\bkg\\1_1\\bg0201_room.png", 420, 480);
  STAGE1L stage(0);
  struct Case {
    int count;
    bool dark;
    int flash;  // the additive blend of the white box, -1 for none
  };
  for (const Case& c : {Case{3699, true, -1}, Case{3700, false, 255}, Case{3701, false, 249},
                        Case{3749, false, 5}, Case{3750, false, -1}}) {
    SCOPED_TRACE("count " + std::to_string(c.count));
    stage.count = c.count;
    headless->clearLog();
    stage.drawBackground();
    EXPECT_EQ(stage.overlayShown(), c.dark);
    const auto images = headless->entries("drawImage");
    const auto boxes = headless->entries("drawBox");
    if (c.dark) {
      EXPECT_EQ(images.size(), 2u);
      EXPECT_TRUE(boxes.empty());
      continue;
    }
    // Once the lamps are on, the room is drawn as a single image.
    ASSERT_EQ(images.size(), 1u);
    EXPECT_NE(images[0].path.find("bg0201_room.png"), std::string::npos);
    EXPECT_EQ(boxes.size(), c.flash < 0 ? 0u : 1u);
    if (c.flash >= 0) {
      const auto blends = headless->entries("setBlendMode");
      ASSERT_FALSE(blends.empty());
      // Only the first blend call is checked for the flash strength.
      EXPECT_NE(blends[0].args.find("param=" + std::to_string(c.flash)), std::string::npos)
          << blends[0].args;
    }
  }
}

}  // namespace
