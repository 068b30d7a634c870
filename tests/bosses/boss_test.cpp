// SPDX-License-Identifier: MIT
// Rose, the boss: her arrival, hops and glides with their two random draws,
// the familiars and patterns of her three phases, the forced phase changes,
// the damage windows, the red shielded drawing and her defeat's pause.
#include "bosses/boss.h"

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <string>

#include "assets/digit_string.h"
#include "boss_fixture.h"
#include "core/object_drawer.h"
#include "core/session_globals.h"
#include "enemies/bullet_rose.h"
#include "enemies/ienemy001.h"
#include "enemies/ienemy012.h"
#include "enemies/ienemy013.h"
#include "enemies/ienemy014.h"
#include "enemies/ienemy015.h"
#include "enemies/ienemy016.h"

namespace boss_test {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

class RoseTest : public BossTest {
 protected:
  // Rose already in a later phase, standing at (x, y) at `count`.
  std::unique_ptr<Boss> inPhase(int phase, int count, double x = 320, double y = 100) {
    // The boss is made at the usual start, but her phase, phase start and place are set directly.
    // A count one past the start makes the next frame the phase's first.
    auto boss = std::make_unique<Boss>(320, -10, 30);
    boss->phase = phase;
    boss->phaseStart = count;
    boss->count = count + 1;
    boss->x = x;
    boss->y = y;
    return boss;
  }

  double aimFrom(const Boss& boss) const {
    // The aim, in turns, from her to the player.
    return std::atan2(player.y - boss.y, player.x - boss.x) / kTau;
  }

  // Runs frames from..to and answers the number of draws each frame made,
  // for the frames that drew.
  std::map<int, int> drawsByFrame(Boss& boss, int last) {
    std::map<int, int> draws;
    while (boss.count <= last) {
      const int count = boss.count;
      const std::uint32_t before = randomState();
      frame(boss);
      const int n = drawsBetween(before, randomState());
      // drawsBetween steps the generator from the state before the frame until it meets the state
      // after. Frames with no draw are left out, and more than 64 draws would record -1.
      if (n != 0) draws[count] = n;
    }
    return draws;
  }

  std::unique_ptr<Boss> rose = std::make_unique<Boss>(320, -10, 30);
};

TEST_F(RoseTest, ArrivesInWholePixelStepsAndHopsToARandomHeight) {
  // Count 0 leaves her where she was made.
  runTo(*rose, 0);
  EXPECT_EQ(rose->x, 320);
  EXPECT_EQ(rose->y, -10);
  runTo(*rose, 1);
  EXPECT_EQ(rose->x, (59 * 320.0) / 60 + 5);
  EXPECT_EQ(rose->y, (59 * -10.0) / 60 + 2);
  runTo(*rose, 59);
  // Seeding 0 and drawing twice gives the second number of the pair; seeding 0 again lets her
  // count-60 draws repeat exactly that pair.
  seedRandom(0);
  rand15();
  const int kept = rand15();
  seedRandom(0);
  runTo(*rose, 60);
  EXPECT_EQ(rose->x, 320);
  EXPECT_EQ(rose->y, 150);
  // She keeps the second draw for the glide and the player's x for its direction.
  EXPECT_EQ(rose->glideRandom, kept);
  EXPECT_EQ(rose->glidePlayerX, 320);
  runTo(*rose, 90);  // the player stands right below: the hop goes right
  EXPECT_NEAR(rose->x, 380, 1e-9);
  // The hop lands 60 pixels right, at a height of the kept number mod 100 plus 50, so somewhere
  // from 50 to 149.
  EXPECT_NEAR(rose->y, kept % 100 + 50, 1e-9);
}

TEST_F(RoseTest, HopsStepTowardThePlayerButStayBetween160And480) {
  struct Case {
    double fromX;
    double playerX;
    double toX;
  };
  // A hop goes 60 pixels toward the player unless that would pass 160 or 480; then it goes 60 the
  // other way. From 430 toward 500 she would reach 490, so she lands at 370; from 220 toward 100
  // she reaches exactly 160, which is allowed.
  for (const Case& c : {Case{430, 500, 370}, Case{210, 100, 270}, Case{320, 200, 260},
                        Case{320, 400, 380}, Case{220, 100, 160}, Case{420, 500, 480}}) {
    SCOPED_TRACE(c.fromX);
    Boss boss(320, -10, 30);
    boss.count = 120;  // t 60: the second hop of the cycle
    boss.x = c.fromX;
    boss.y = 100;
    player.x = c.playerX;
    runTo(boss, 150);
    EXPECT_NEAR(boss.x, c.toX, 1e-9);
  }
}

TEST_F(RoseTest, TheFirstPhaseDrawsTwoNumbersAtEachGlideStart) {
  runTo(*rose, 59);
  const auto draws = drawsByFrame(*rose, 60 + 2040);
  std::map<int, int> expected;
  // Pairs come at each glide start of the first phase, counted from the end of her arrival at
  // count 60.
  for (int t : {0, 60, 120, 180, 240, 300, 1720, 1780, 1950, 2040}) expected[60 + t] = 2;
  expected[60 + 1560] = 8;  // the cross fairies' colours
  EXPECT_EQ(draws, expected);
}

TEST_F(RoseTest, PosesThroughTheSpiralOfTheFirstPhase) {
  struct Case {
    int t;
    bool posing;
  };
  // She poses from t 660 to t 1379, both included.
  for (const Case& c : {Case{659, false}, Case{660, true}, Case{1379, true}, Case{1380, false}}) {
    SCOPED_TRACE(c.t);
    runTo(*rose, 60 + c.t);
    EXPECT_EQ(rose->posing, c.posing);
  }
}

TEST_F(RoseTest, FirstPhaseFamiliarsAndStarFans) {
  // At t 0, eight IEnemy001 familiars spread 1/8 turn apart, offset half a step from the aim, and
  // each fans its shots at Yurika.
  Volley v = runTo(*rose, 60);
  ASSERT_EQ(v.familiars.size(), 8u);
  double aim = aimFrom(*rose);
  for (int j = 0; j < 8; ++j) {
    auto* f = dynamic_cast<IEnemy001*>(v.familiars[j]);
    ASSERT_NE(f, nullptr);
    EXPECT_NEAR(f->angle, (j + 0.5) * 0.125 + aim, 1e-12);
    EXPECT_EQ(f->speed, 2.3);
    EXPECT_NEAR(f->fanAngle, aim, 1e-12);
    EXPECT_EQ(f->fireInterval, 40);
    EXPECT_EQ(f->bulletSpeed, 3.0);
    EXPECT_EQ(f->colourIndex, 0);
  }
  v = runTo(*rose, 60 + 360);
  ASSERT_EQ(v.familiars.size(), 8u);
  // The t 360 volley has colour index 6, and by t 420 no more familiars come.
  EXPECT_EQ(dynamic_cast<IEnemy001*>(v.familiars[0])->colourIndex, 6);
  EXPECT_TRUE(runTo(*rose, 60 + 420).familiars.empty());

  // The spiral sends one IEnemy013 every 6 frames for 120 shots, starting opposite the aim,
  // turning 0.05 per shot and leaving 16 pixels out from her.
  for (int i : {0, 119}) {
    SCOPED_TRACE(i);
    v = runTo(*rose, 60 + 660 + 6 * i);
    ASSERT_EQ(v.familiars.size(), 1u);
    ASSERT_NE(dynamic_cast<IEnemy013*>(v.familiars[0]), nullptr);
    const double theta = aimFrom(*rose) + 0.5 + 0.05 * i;
    EXPECT_NEAR(v.familiars[0]->angle, theta, 1e-12);
    EXPECT_NEAR(v.familiars[0]->x, rose->x + 16 * std::cos(kTau * theta), 1e-9);
  }
  EXPECT_TRUE(runTo(*rose, 60 + 1380).familiars.empty());

  v = runTo(*rose, 60 + 1560);  // player x 320: x0 = 266 mod 66 + 120 = 122
  ASSERT_EQ(v.familiars.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    auto* f = dynamic_cast<IEnemy012*>(v.familiars[i]);
    ASSERT_NE(f, nullptr);
    EXPECT_NEAR(f->x, 122 - 66.66666666666667 + 66.66666666666667 * i, 1e-9);
    EXPECT_EQ(f->fireInterval, 10);
    EXPECT_EQ(f->spinStep, 0.047);
  }

  // Each star fan is 12 bullets from aim - 0.048 to aim + 0.084, spaced 0.012 turn apart (0.132 /
  // 11).
  for (int t : {1800, 1830, 1860}) {
    SCOPED_TRACE(t);
    v = runTo(*rose, 60 + t);
    ASSERT_EQ(v.bullets.size(), 12u);
    aim = aimFrom(*rose);
    EXPECT_NEAR(v.bullets.front()->angle, aim - 0.048, 1e-12);
    EXPECT_NEAR(v.bullets.back()->angle, aim + 0.084, 1e-12);
    EXPECT_EQ(v.bullets[0]->speed, 3.2);
    EXPECT_NE(dynamic_cast<StarDrawer*>(v.bullets[0]->drawer), nullptr);
  }
}

TEST_F(RoseTest, PhaseChangesComeByHitPointsOrAreForcedLate) {
  // With her hit points untouched, the first phase is forced to end at count 6001, which also
  // resets her to 7000.
  runTo(*rose, 5995);
  runTo(*rose, 6000);
  EXPECT_EQ(rose->phase, 0);
  runTo(*rose, 6001);
  EXPECT_EQ(rose->phase, 1);
  EXPECT_EQ(rose->phaseStart, 6001);
  EXPECT_EQ(rose->hp, 7000.0);

  auto boss = inPhase(1, 100);
  // The second phase is forced to end 7001 frames after it began, leaving 3000 hit points for the
  // last.
  runTo(*boss, 100 + 7000);
  EXPECT_EQ(boss->phase, 1);
  runTo(*boss, 100 + 7001);
  EXPECT_EQ(boss->phase, 2);
  EXPECT_EQ(boss->phaseStart, 100 + 7001);
  EXPECT_EQ(boss->hp, 3000.0);

  auto hurt = inPhase(1, 100);
  hurt->hp = 3000.0;
  runTo(*hurt, 100 + 239);
  EXPECT_EQ(hurt->phase, 1);  // the check waits for the phase's patterns
  runTo(*hurt, 100 + 240);
  EXPECT_EQ(hurt->phase, 2);
}

TEST_F(RoseTest, TheSecondPhaseGlidesHomeThenFollowsItsCycle) {
  auto boss = inPhase(1, 1000, 200, 130);
  const auto draws = drawsByFrame(*boss, 1000 + 240 + 2340);
  // One pair is drawn for the glide home at 1001, then a pair at each hop start, counted from the
  // patterns' start 240 frames into the phase; no other frame draws.
  std::map<int, int> expected{{1001, 2}};
  for (int t : {780, 900, 1020, 1500, 1620, 1740, 1860, 1980}) expected[1000 + 240 + t] = 2;
  EXPECT_EQ(draws, expected);

  boss = inPhase(1, 1000, 200, 130);
  // The glide home from (200, 130) to (320, 100) takes 60 frames and is halfway at count 1031.
  runTo(*boss, 1031);
  EXPECT_NEAR(boss->x, 260, 1e-9);
  EXPECT_NEAR(boss->y, 115, 1e-9);
  runTo(*boss, 1061);
  EXPECT_EQ(boss->x, 320);
  EXPECT_EQ(boss->y, 100);

  const int start = 1000 + 240;
  // Patterns begin 240 frames into the phase; she poses while the IEnemy014 bursters leave 16
  // pixels right of her.
  Volley v = runTo(*boss, start);
  EXPECT_TRUE(boss->posing);
  ASSERT_EQ(v.familiars.size(), 1u);
  auto* burster = dynamic_cast<IEnemy014*>(v.familiars[0]);
  ASSERT_NE(burster, nullptr);
  EXPECT_EQ(burster->x, 336);
  EXPECT_EQ(burster->speed, 1.6);
  EXPECT_EQ(burster->hp, 10.0);
  // Burster i leaves at start + 6 * i with colour i mod 7 and angle i / 30 turn. None comes at t
  // 540, and she stops posing there.
  v = runTo(*boss, start + 6 * 89);
  burster = dynamic_cast<IEnemy014*>(v.familiars.at(0));
  ASSERT_NE(burster, nullptr);
  EXPECT_EQ(burster->colourIndex, 89 % 7);
  EXPECT_NEAR(burster->angle, 89 * 0.03333333333333333, 1e-12);
  EXPECT_TRUE(runTo(*boss, start + 540).familiars.empty());
  EXPECT_FALSE(boss->posing);

  v = runTo(*boss, start + 780);
  ASSERT_EQ(v.familiars.size(), 5u);
  EXPECT_NE(dynamic_cast<IEnemy015*>(v.familiars[4]), nullptr);

  struct Fan {
    int t;
    std::size_t hearts;
    bool fairy;
    double fairyTurn;
  };
  // Heart fans 0.025 turn apart alternate 15 and 16 hearts; a 16-heart fan shifts half a step, so
  // its first heart sits at aim - 7.5 * 0.025. IEnemy016 fairies come at t 1500 turned -0.2 from
  // the aim and at t 1550, with no hearts, turned +0.2.
  for (const Fan& f : {Fan{1500, 15, true, -0.2}, Fan{1530, 16, false, 0}, Fan{1550, 0, true, 0.2},
                       Fan{2070, 16, false, 0}}) {
    SCOPED_TRACE(f.t);
    v = runTo(*boss, start + f.t);
    const double aim = aimFrom(*boss);
    ASSERT_EQ(v.bullets.size(), f.hearts);
    if (f.hearts > 0) {
      const double half = f.hearts == 16 ? 0.5 : 0.0;
      EXPECT_NEAR(v.bullets[0]->angle, aim + (-7 - half) * 0.025, 1e-12);
      EXPECT_EQ(v.bullets[0]->speed, 2.2);
    }
    ASSERT_EQ(v.familiars.size(), f.fairy ? 1u : 0u);
    if (f.fairy) {
      ASSERT_NE(dynamic_cast<IEnemy016*>(v.familiars[0]), nullptr);
      EXPECT_NEAR(v.familiars[0]->angle, aim + f.fairyTurn, 1e-12);
      EXPECT_EQ(dynamic_cast<Enemy*>(v.familiars[0])->scoreValue, 10);
    }
  }
}

// Her second phase hops three times for 60 frames and five times for 30,
// each time 60 pixels toward where the player stood at its start (never
// past 160 or 480) and to a height drawn at its start.
TEST_F(RoseTest, TheSecondPhaseHopsLandOnTheirMarks) {
  // The second number of each hop's pair from seed 0 (after the pair of the
  // glide home), mod 100, plus 50.
  const double heights[8] = {87, 147, 135, 62, 50, 131, 71, 135};
  struct Hop {
    int start;
    int land;
  };
  const Hop hops[8] = {{780, 840},   {900, 960},   {1020, 1080}, {1500, 1530},
                       {1620, 1650}, {1740, 1770}, {1860, 1890}, {1980, 2010}};
  struct Case {
    double playerX;
    double landX[8];
  };
  // With Yurika far left the hops alternate: 320 - 60 = 260, then 200; 200 - 60 = 140 is below
  // 160, so she goes back to 260. Far right mirrors this between 380 and 440.
  for (const Case& c : {Case{100, {260, 200, 260, 200, 260, 200, 260, 200}},
                        Case{540, {380, 440, 380, 440, 380, 440, 380, 440}}}) {
    SCOPED_TRACE(c.playerX);
    // Seeding 0 makes her draws match the heights above.
    seedRandom(0);
    player.x = c.playerX;
    auto boss = inPhase(1, 1000, 200, 130);
    const int patterns = 1000 + 240;
    double x = 320;
    double y = 100;
    for (int j = 0; j < 8; ++j) {
      SCOPED_TRACE(j);
      runTo(*boss, patterns + hops[j].start);
      EXPECT_NEAR(boss->x, x, 1e-9);  // it waited where the last one landed
      EXPECT_NEAR(boss->y, y, 1e-9);
      const int frames = hops[j].land - hops[j].start;
      runTo(*boss, patterns + hops[j].land - 1);
      // One frame before landing she is one step short: 60 / 60 = 1 pixel for the long hops and 60
      // / 30 = 2 for the short ones.
      EXPECT_NEAR(std::abs(boss->x - c.landX[j]), 60.0 / frames, 1e-9);
      runTo(*boss, patterns + hops[j].land);
      EXPECT_NEAR(boss->x, c.landX[j], 1e-9);
      EXPECT_NEAR(boss->y, heights[j], 1e-9);
      x = boss->x;
      y = boss->y;
    }
  }
}

TEST_F(RoseTest, TheLastPhaseShowsTheCutInAndFiresRosesAndSlantingKnives) {
  auto boss = inPhase(2, 1000, 200, 130);
  // In the last phase the only draws up to 1049 are the glide-home pair; the cut-in starts at
  // phaseStart + 50.
  EXPECT_EQ(drawsByFrame(*boss, 1049), (std::map<int, int>{{1001, 2}}));
  EXPECT_FALSE(boss->cutIn.active);
  runTo(*boss, 1050);
  EXPECT_TRUE(boss->cutIn.active);
  runTo(*boss, 1061);
  EXPECT_EQ(boss->x, 320);
  EXPECT_EQ(boss->y, 100);

  struct Burst {
    int i;
    double playerX;
    double centre;
    const char* colour;
  };
  for (const Burst& b :
       {Burst{0, 130, 140, "red"}, Burst{1, 130, 400, "blue"}, Burst{2, 510, 240, "red"},
        Burst{3, 510, 500, "blue"}, Burst{0, 300, 220, "red"}}) {
    SCOPED_TRACE(b.i);
    // e counts frames from the patterns' start, and bursts come every 150 frames; the last case
    // takes e 600, which fires like burst 0.
    const int e = 600 * (b.i == 0 && b.playerX == 300) + 150 * b.i;
    runTo(*boss, 1000 + 240 + e - 1);
    player.x = b.playerX;
    // One step of the generator predicts the burst's single draw, and u is its 15-bit value mod
    // 1000 over 1000. The state check after the frame shows no other draw was made.
    const std::uint32_t state = randomState() * 214013u + 2531011u;
    const double u = (static_cast<int>((state >> 16) & 0x7FFF) % 1000) / 1000.0;
    const Volley v = frame(*boss);
    EXPECT_EQ(randomState(), state);
    ASSERT_GE(v.bullets.size(), 20u);
    // Even bursts turn at -0.001 and odd ones at +0.001. For the same player x an odd burst's
    // centre lies 260 right of the even one's (140 and 400, 240 and 500).
    const int sign = b.i % 2 == 0 ? -1 : 1;
    for (int n : {0, 19}) {
      auto* rosette = dynamic_cast<BulletRose*>(v.bullets[n]);
      ASSERT_NE(rosette, nullptr);
      EXPECT_EQ(rosette->centreX, b.centre);
      EXPECT_EQ(rosette->centreY, -80);
      EXPECT_NEAR(rosette->baseAngle, (n + u) * 0.05, 1e-12);
      EXPECT_EQ(rosette->angularRate, sign * 0.001);
      // For example, e 150 and n 19 give (1 + 57) * 3 % 180 = 174, and adding 180 gives 354.
      EXPECT_EQ(rosette->phaseOffset, sign * ((e / 150 + 3 * n) * 3 % 180) + 180);
      EXPECT_NE(picturePath(rosette).find(b.colour), std::string::npos);
    }
  }

  struct Curtain {
    int e;
    double angle;
  };
  // Curtains of ten knives 20 frames apart slant alternately, 0.26 then 0.24 turn, with the third
  // knife at Yurika's x.
  for (const Curtain& c : {Curtain{620, 0.26}, Curtain{640, 0.24}}) {
    player.x = 200;
    const Volley v = runTo(*boss, 1000 + 240 + c.e);
    ASSERT_EQ(v.bullets.size(), 10u);
    EXPECT_EQ(v.bullets[2]->x, 200);
    EXPECT_EQ(v.bullets[2]->speed, 3.2);
    EXPECT_EQ(v.bullets[2]->angle, c.angle);
  }
}

TEST_F(RoseTest, HitsCountOnlyInsideTheWindowOfEachPhase) {
  struct Case {
    int phase;
    int count;
    int barrierState;
    int invulnTimer;
    bool hurts;
  };
  // The first phase's window opens after count 360 whatever phaseStart says, the second's after
  // phaseStart + 360 and the last's after phaseStart + 600. Only in the last phase do barrier
  // state 1 or a running invulnerability timer block damage; barrier state 2 does not. A shot of 2
  // takes the full 2 from 11000.
  const Case cases[] = {{0, 360, 0, 0, false},  {0, 361, 0, 0, true},   {1, 1360, 0, 0, false},
                        {1, 1361, 0, 0, true},  {2, 1600, 0, 0, false}, {2, 1601, 0, 0, true},
                        {2, 1601, 1, 0, false}, {2, 1601, 0, 5, false}, {2, 1601, 2, 0, true},
                        {0, 361, 1, 9, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.phase << " " << c.count << " " << c.barrierState);
    Boss boss(320, 100, 30);
    boss.phase = c.phase;
    boss.phaseStart = 1000;
    boss.count = c.count;
    player.barrierState = c.barrierState;
    player.invulnTimer = c.invulnTimer;
    enemy_test::Striker shot(2.0);
    EXPECT_FALSE(boss.onHit(&sessionState.scoreDigits, &shot));
    EXPECT_EQ(boss.hp, c.hurts ? 10998.0 : 11000.0);
  }
}

TEST_F(RoseTest, ShowsRedOnlyWhileSheCannotBeHurtInTheLastPhase) {
  struct Case {
    int phase;
    int barrierState;
    int invulnTimer;
    bool red;
  };
  for (const Case& c :
       {Case{2, 1, 0, true}, Case{2, 0, 3, true}, Case{2, 2, 0, false}, Case{1, 1, 0, false}}) {
    SCOPED_TRACE(testing::Message() << c.phase << " " << c.barrierState << " " << c.invulnTimer);
    Boss boss(320, 100, 30);
    boss.phase = c.phase;
    player.barrierState = c.barrierState;
    player.invulnTimer = c.invulnTimer;
    headless->clearLog();
    boss.draw();
    const auto tints = headless->entries("setBrightness");
    ASSERT_FALSE(tints.empty());
    // The first brightness set is the red tint only in the last phase under barrier state 1 or
    // invulnerability; the last one always restores white.
    EXPECT_EQ(tints.front().args == "r=255 g=100 b=100", c.red);
    EXPECT_EQ(tints.back().args, "r=255 g=255 b=255");
  }
}

TEST_F(RoseTest, DrawsPoseOrFlightSpriteByDirection) {
  for (const char* name : {"rose_dot03.png", "rose_dot04.png", "rose_dot06.png", "rose_dot07.png",
                           "rose_rev_00.png"}) {
    putPicture(std::string("graphic\\chara_dot\\rose\\") + name);
  }
  Boss boss(320, 100, 30);
  struct Case {
    double x;
    double y;
    bool posing;
    const char* picture;
  };
  // Flight pictures follow the last shown place as Chill's do: standing still gives dot03, a
  // rising x dot06, a falling x dot04, and a rising y with x unchanged dot07. Posing uses the rev
  // picture whatever the motion.
  for (const Case& c :
       {Case{320, 100, false, "rose_dot03.png"}, Case{321, 100, false, "rose_dot06.png"},
        Case{320, 100, false, "rose_dot04.png"}, Case{320, 101, false, "rose_dot07.png"},
        Case{300, 90, true, "rose_rev_00.png"}}) {
    SCOPED_TRACE(c.picture);
    headless->clearLog();
    boss.x = c.x;
    boss.y = c.y;
    boss.posing = c.posing;
    boss.draw();
    boss.shown();  // as the game does after every drawn frame
    const auto drawn = headless->entries("drawImageRotated");
    ASSERT_FALSE(drawn.empty());
    EXPECT_TRUE(drawn[0].path.ends_with(c.picture)) << drawn[0].path;
  }
}

TEST_F(RoseTest, DefeatPaysClearsAndPausesForAHundredFramesBeforeTheClosingDialogue) {
  putBullets(4);
  sessionState.killMultiplier = 5;
  rose->count = 800;
  rose->move();  // the shot lands after her move of the frame
  rose->x = 300;
  rose->y = 120;
  rose->hp = 2.0;
  enemy_test::Striker shot(2.0);
  // A shot of 2 at count 800 ends her 2 hit points, yet onHit answers false: she stays in play for
  // the pause.
  EXPECT_FALSE(rose->onHit(&sessionState.scoreDigits, &shot));
  // The defeat pays 30000 and leaves the multiplier at 5.
  EXPECT_EQ(sessionState.scoreDigits.str(), "0000030000");
  EXPECT_EQ(sessionState.killMultiplier, 5);
  EXPECT_EQ(effectsOfKind(EFFECT_CANCEL_RING).size(), 4u);
  for (const STGObject* b : bullets) EXPECT_TRUE(b->dead);
  ASSERT_EQ(effectsOfKind(EFFECT_BOSS_EXPLOSION).size(), 1u);
  EXPECT_EQ(rose->defeatTimer, 100);

  // In the pause: no damage, no second payment, no attacks, no decay, no
  // motion.
  EXPECT_FALSE(rose->onHit(&sessionState.scoreDigits, &shot));
  EXPECT_EQ(rose->hp, 0.0);
  EXPECT_EQ(sessionState.scoreDigits.str(), "0000030000");
  for (int i = 1; i <= 100; ++i) {
    SCOPED_TRACE(i);
    const Volley v = frame(*rose);
    EXPECT_TRUE(v.bullets.empty() && v.familiars.empty());
    EXPECT_EQ(rose->x, 300);
    // The request for the closing dialogue appears only on the hundredth frame of the pause.
    EXPECT_EQ(upcomingPhase(), i < 100 ? GamePhase::Play : GamePhase::DialogueFinal);
  }
  EXPECT_EQ(sessionState.killMultiplier, 5);
}

}  // namespace
}  // namespace boss_test
