// SPDX-License-Identifier: MIT
// Chill, the mid-boss: her glides, the ring, arms and familiars of her
// cycle, the forced second phase with its sine hearts and knife curtain, the
// damage windows, the multiplier's decay and her defeat.
#include "bosses/boss_middle.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "assets/catalogue.h"
#include "assets/digit_string.h"
#include "boss_fixture.h"
#include "core/object_drawer.h"
#include "core/session_globals.h"
#include "enemies/bullet_sin_curve.h"
#include "enemies/ienemy001.h"

namespace boss_test {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

class BossMiddleTest : public BossTest {
 protected:
  // Chill starts above the screen at (320, -10); the flag she is given is set when her defeat ends
  // the first half.
  std::unique_ptr<BossMiddle> chill = std::make_unique<BossMiddle>(&stageDone, 320, -10, 30);
  bool stageDone = false;
};

struct Place {
  int count;
  double x;
  double y;
};

TEST_F(BossMiddleTest, ArrivesAndGlidesBetweenTheFixedPointsOfHerCycle) {
  // Glides start at t 420, 510, 600, 720 and 1140 of the cycle (count 60 + t).
  const Place places[] = {{0, 320, -10},    {30, 320, 45},    {60, 320, 100},   {479, 320, 100},
                          {495, 270, 100},  {510, 220, 100},  {569, 220, 100},  {585, 320, 100},
                          {600, 420, 100},  {690, 300, 75},   {720, 180, 50},   {960, 320, 100},
                          {1140, 460, 150}, {1230, 390, 125}, {1260, 320, 100}, {1755, 270, 100}};
  // runTo never rewinds, so the places must stay in rising count order; each check sees her after
  // that frame's move.
  for (const Place& p : places) {
    SCOPED_TRACE(p.count);
    runTo(*chill, p.count);
    EXPECT_NEAR(chill->x, p.x, 1e-9);
    EXPECT_NEAR(chill->y, p.y, 1e-9);
  }
}

TEST_F(BossMiddleTest, TheRingClosesThroughHerWithSlowingBulletsAndHeartsOnEvenSteps) {
  // Angles are in turns. From her rest point (320, 100) to Yurika at (320, 400) the aim is
  // atan2(300, 0) / tau = 0.25, straight down.
  const double aim = std::atan2(300.0, 0.0) / kTau;
  // At count 60 she fires the ring's first step: eight minis 1/8 turn apart on a circle of radius
  // 96 around her, each with a heart at the same place turned a quarter turn further.
  Volley v = runTo(*chill, 60);
  ASSERT_EQ(v.bullets.size(), 16u);  // mini, heart, mini, heart, ...
  for (int j = 0; j < 8; ++j) {
    SCOPED_TRACE(j);
    const STGObject* mini = v.bullets[2 * j];
    const STGObject* heart = v.bullets[2 * j + 1];
    const double a = j * 0.125 + aim;
    EXPECT_NEAR(mini->x, 320 + 96 * std::cos(kTau * a), 1e-9);
    EXPECT_NEAR(mini->y, 100 + 96 * std::sin(kTau * a), 1e-9);
    EXPECT_EQ(mini->speed, 3.0);
    EXPECT_NEAR(mini->angle, a, 1e-12);
    EXPECT_EQ(picturePath(mini), "bullets\\enemy\\mini\\blue.png");
    EXPECT_NE(dynamic_cast<HeartDrawer*>(heart->drawer), nullptr);
    EXPECT_EQ(heart->x, mini->x);
    EXPECT_EQ(heart->speed, 4.0);
    EXPECT_EQ(heart->acceleration, 0.001);
    EXPECT_NEAR(heart->angle, a + 0.25, 1e-12);
  }
  // Counts 61 and 62 fire nothing, because the ring steps every third frame.
  EXPECT_TRUE(runTo(*chill, 62).bullets.empty());
  v = runTo(*chill, 63);  // step 1: no hearts, the aim turned by 0.005
  ASSERT_EQ(v.bullets.size(), 8u);
  EXPECT_NEAR(v.bullets[0]->speed, 2.9, 1e-12);
  EXPECT_NEAR(v.bullets[0]->angle, aim + 0.005, 1e-12);
  // Step 19 at count 117: each step takes 0.1 off the mini speed, so 3 - 1.9 = 1.1.
  v = runTo(*chill, 60 + 3 * 19);
  EXPECT_NEAR(v.bullets[0]->speed, 1.1, 1e-12);
  v = runTo(*chill, 60 + 3 * 48);  // the ring has closed on her
  for (const STGObject* b : v.bullets) {
    EXPECT_NEAR(b->x, 320, 1e-9);
    EXPECT_NEAR(b->y, 100, 1e-9);
  }
  // Step 79 at count 297 still fires eight bullets; by count 300 the ring has ended.
  EXPECT_EQ(runTo(*chill, 60 + 3 * 79).bullets.size(), 8u);
  EXPECT_TRUE(runTo(*chill, 300).bullets.empty());
}

TEST_F(BossMiddleTest, SweepingArmsCloseOnTheAimWithAHeartEverySixFrames) {
  struct Case {
    int t;
    std::size_t bullets;  // 12 arms, plus a heart every 6 frames
    double firstTurn;     // from the aim
    const char* colour;
  };
  // The first arm starts 0.6 turn before the aim at t 360 and closes by 0.01 a frame (t 366 gives
  // -0.54, t 418 gives -0.02); at t 450 and 540 it is back at -0.6. A heart rides along when t -
  // 360 is a multiple of 6.
  const Case cases[] = {
      {360, 13, -0.6, "bullets\\enemy\\mini\\red.png"},
      {362, 12, -0.58, "bullets\\enemy\\mini\\yellow.png"},
      {366, 13, -0.54, "bullets\\enemy\\mini\\lightblue.png"},
      {418, 12, -0.02, "bullets\\enemy\\mini\\yellow.png"},
      {450, 13, -0.6, "bullets\\enemy\\mini\\gray.png"},
      {540, 13, -0.6, "bullets\\enemy\\mini\\purple.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    const Volley v = runTo(*chill, 60 + c.t);
    // The aim is taken afresh from where she stands after this frame, since her glides may have
    // moved her.
    const double aim = std::atan2(400 - chill->y, 320 - chill->x) / kTau;
    const double firstAngle = aim + c.firstTurn;
    ASSERT_EQ(v.bullets.size(), c.bullets);
    EXPECT_NEAR(v.bullets[0]->angle, firstAngle, 1e-9);
    // Arms are 1/6 turn apart on each side, and bullet 6 mirrors bullet 0 about the aim, so each
    // sweep closes symmetrically on Yurika.
    EXPECT_NEAR(v.bullets[1]->angle, firstAngle + 1 / 6.0, 1e-9);
    EXPECT_NEAR(v.bullets[6]->angle, 2 * aim - firstAngle, 1e-9);
    EXPECT_EQ(v.bullets[0]->speed, 2.5);
    EXPECT_EQ(picturePath(v.bullets[0]), c.colour);
    if (c.bullets == 13) {
      EXPECT_EQ(v.bullets[12]->speed, 3.0);
    }
  }
  EXPECT_TRUE(runTo(*chill, 60 + 420).bullets.empty());
}

TEST_F(BossMiddleTest, FamiliarsFlyApartAndFireFasterInEveryCycle) {
  struct Case {
    int count;
    int interval;
    int colour;
  };
  // The cases are t 720 and 1110 of the first 1260-frame cycle, t 750 of the second and t 720 of
  // the fourth; the fire interval drops 3 per cycle: 20, 17, then 11.
  for (const Case& c : {Case{60 + 720, 20, 0}, Case{60 + 1110, 20, 6}, Case{60 + 1260 + 750, 17, 1},
                        Case{60 + 3 * 1260 + 720, 11, 0}}) {
    SCOPED_TRACE(c.count);
    // Stops one frame short so that frame() returns exactly that count's volley.
    runTo(*chill, c.count - 1);
    const Volley v = frame(*chill);
    ASSERT_EQ(v.familiars.size(), 2u);
    for (int i = 0; i < 2; ++i) {
      auto* f = dynamic_cast<IEnemy001*>(v.familiars[i]);
      ASSERT_NE(f, nullptr);
      // The pair flies apart, at angles 0 and 0.5 turn.
      EXPECT_EQ(f->angle, 0.5 * i);
      EXPECT_EQ(f->speed, 1.0);
      EXPECT_EQ(f->fireInterval, c.interval);
      EXPECT_EQ(f->colourIndex, c.colour);
      EXPECT_EQ(f->bulletSpeed, 3.5);
      EXPECT_NEAR(f->fanAngle, std::atan2(400 - chill->y, 320 - chill->x) / kTau, 1e-12);
      EXPECT_EQ(f->hp, 50.0);
      EXPECT_EQ(f->scoreValue, 50);
    }
    EXPECT_TRUE(frame(*chill).familiars.empty());
  }
}

TEST_F(BossMiddleTest, TheSecondPhaseIsForcedAfterCount5040) {
  // Her hit points are untouched at 4000, so the change at 5041 comes from the count alone and
  // resets her to 1500.
  runTo(*chill, 5040);
  EXPECT_FALSE(chill->phase2);
  EXPECT_EQ(chill->hp, 4000.0);
  runTo(*chill, 5041);
  EXPECT_TRUE(chill->phase2);
  EXPECT_EQ(chill->phase2Start, 5041);
  EXPECT_EQ(chill->hp, 1500.0);
}

TEST_F(BossMiddleTest, TheSecondPhaseGlidesHomeShowsTheCutInAndSways) {
  // Bringing her to 1500 at count 699 starts the second phase on the next frame, wherever her
  // glide has taken her.
  runTo(*chill, 699);
  chill->hp = 1500.0;
  runTo(*chill, 700);  // at (260, 66.67) on her way to (180, 50)
  ASSERT_TRUE(chill->phase2);
  ASSERT_EQ(chill->phase2Start, 700);
  // The glide home covers the 60 by 33.33 pixels to (320, 100) in 60 frames, 1 pixel of x a frame;
  // she rests there to 880 and then sways.
  const Place places[] = {{701, 260, 200 / 3.0},   {731, 290, 250 / 3.0}, {761, 320, 100},
                          {880, 320, 100},         {925, 290, 100},       {969, 23460 / 90.0, 100},
                          {970, 23460 / 90.0, 100}};
  for (const Place& p : places) {
    SCOPED_TRACE(p.count);
    runTo(*chill, p.count);
    EXPECT_NEAR(chill->x, p.x, 1e-9);
    EXPECT_NEAR(chill->y, p.y, 1e-9);
  }
  runTo(*chill, 1015);
  EXPECT_NEAR(chill->x, (23460 / 90.0 + 380) / 2, 1e-9);
}

TEST_F(BossMiddleTest, TheCutInStartsOnFrame51OfTheSecondPhase) {
  // At 1500 from the start she enters the second phase as soon as her arrival ends at count 60.
  // Frame 51 of that phase is therefore count 111, which also plays the sound once.
  chill->hp = 1500.0;
  runTo(*chill, 60);
  ASSERT_EQ(chill->phase2Start, 60);
  runTo(*chill, 110);
  EXPECT_FALSE(chill->cutIn.active);
  EXPECT_EQ(plays("power_item.ogg"), 0);
  runTo(*chill, 111);
  EXPECT_TRUE(chill->cutIn.active);
  EXPECT_EQ(plays("power_item.ogg"), 1);
}

TEST_F(BossMiddleTest, SineHeartsAndTheKnifeCurtainFromTheHundredAndTwentiethFrame) {
  player.x = 200;
  chill->hp = 1500.0;
  runTo(*chill, 60);
  EXPECT_TRUE(runTo(*chill, 60 + 119).bullets.empty());
  Volley v = runTo(*chill, 60 + 120);  // d 0: two waves and ten knives
  ASSERT_EQ(v.bullets.size(), 12u);
  const double dx = 200 - chill->x;
  const double dy = 400 - chill->y;
  const double distance = std::sqrt(dx * dx + dy * dy);
  for (int m = 0; m < 2; ++m) {
    auto* wave = dynamic_cast<BulletSinCurve*>(v.bullets[m]);
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->wavelength, 700.0);
    EXPECT_NEAR(wave->amplitude, 350 / std::numbers::pi, 1e-12);
    // Each wave's phase falls by distance / 700, and the second wave is offset from the first by
    // half a cycle.
    EXPECT_NEAR(wave->wavePhase, 0.25 - distance / 700 + 0.5 * m, 1e-12);
    EXPECT_EQ(wave->speed, 3.0);
    EXPECT_NE(dynamic_cast<HeartDrawer*>(wave->drawer), nullptr);
  }
  for (int k = 0; k < 10; ++k) {
    const STGObject* knife = v.bullets[2 + k];
    // Ten knives 48 pixels apart span x 104 to 536 from above the screen, falling straight down
    // (0.25 turn) and speeding up.
    EXPECT_EQ(knife->x, 104 + 48 * k);
    EXPECT_EQ(knife->y, -10);
    EXPECT_EQ(knife->speed, 4.8);
    EXPECT_EQ(knife->acceleration, 0.003);
    EXPECT_EQ(knife->angle, 0.25);
  }
  // Frame 6 of the pattern fires only the two waves, and frame 10 only the ten knives.
  EXPECT_EQ(runTo(*chill, 60 + 126).bullets.size(), 2u);
  EXPECT_EQ(runTo(*chill, 60 + 130).bullets.size(), 10u);
  v = runTo(*chill, 60 + 120 + 354);  // past d 350 the wavelength stays 350
  EXPECT_EQ(dynamic_cast<BulletSinCurve*>(v.bullets[0])->wavelength, 350.0);
}

TEST_F(BossMiddleTest, HitsCountAt91PercentOnlyInsideTheTwoWindows) {
  struct Case {
    bool phase2;
    int count;
    double hpAfter;
  };
  // A shot of 2 takes 1.82, which is 91 percent. The first phase's window opens after count 280
  // and the second's after phase2Start + 300, so a hit 30 frames into the phase does nothing.
  const Case cases[] = {{false, 280, 4000.0},
                        {false, 281, 4000.0 - 1.82},
                        {true, 1000 + 300, 3000.0},
                        {true, 1000 + 301, 3000.0 - 1.82},
                        {true, 1000 + 30, 3000.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    BossMiddle boss(&stageDone, 320, 100, 30);
    boss.phase2 = c.phase2;
    boss.phase2Start = 1000;
    boss.hp = c.phase2 ? 3000.0 : 4000.0;
    boss.count = c.count;
    enemy_test::Striker shot(2.0);
    EXPECT_FALSE(boss.onHit(&sessionState.scoreDigits, &shot));
    EXPECT_NEAR(boss.hp, c.hpAfter, 1e-9);
  }
}

TEST_F(BossMiddleTest, TheMultiplierFallsByOneEveryFiftyFramesDownToOne) {
  sessionState.killMultiplier = 3;
  runTo(*chill, 49);
  EXPECT_EQ(sessionState.killMultiplier, 2);  // at count 0
  runTo(*chill, 50);
  EXPECT_EQ(sessionState.killMultiplier, 1);
  runTo(*chill, 150);
  EXPECT_EQ(sessionState.killMultiplier, 1);
}

TEST_F(BossMiddleTest, DefeatClearsTheBulletsGivesALifeAndEndsTheFirstHalf) {
  putBullets(3);
  sessionState.killMultiplier = 5;
  const int lives = player.lives = 2;
  chill->x = 300;
  chill->y = 90;
  // Count 400 is inside the first window, so the 1.82 taken from 1 hit point ends her and onHit
  // answers true.
  chill->count = 400;
  chill->hp = 1.0;
  enemy_test::Striker shot(2.0);
  EXPECT_TRUE(chill->onHit(&sessionState.scoreDigits, &shot));

  for (const STGObject* b : bullets) EXPECT_TRUE(b->dead);
  const auto rings = effectsOfKind(EFFECT_CANCEL_RING);
  ASSERT_EQ(rings.size(), 3u);
  // Each bullet becomes a ring at its own place: the third bullet sits at 200 + 10 * 2 = 220.
  EXPECT_EQ(rings[2].x, 220.0);
  EXPECT_EQ(player.lives, lives + 1);
  EXPECT_EQ(plays("extend_item.ogg"), 1);
  const auto popups = effectsOfKind(EFFECT_POPUP);
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_STREQ(popups[0].text, "Extended!!");
  EXPECT_EQ(popups[0].x, 240.0);
  EXPECT_EQ(popups[0].y, 100.0);
  EXPECT_TRUE(stageDone);
  // Her defeat pays 200 and leaves the multiplier at 5.
  EXPECT_EQ(sessionState.scoreDigits.str(), "0000000200");
  EXPECT_EQ(sessionState.killMultiplier, 5);
  const auto blast = effectsOfKind(EFFECT_BOSS_EXPLOSION);
  ASSERT_EQ(blast.size(), 1u);
  EXPECT_EQ(blast[0].x, 300.0);
  EXPECT_EQ(blast[0].y, 90.0);
}

TEST_F(BossMiddleTest, DrawsHerSpriteByDirectionAndHerHitPointBar) {
  for (const char* name :
       {"mid\\mid_dot_00.png", "mid\\mid_dot_right_00.png", "mid\\mid_dot_left_00.png"}) {
    putPicture(std::string("graphic\\") + name);
  }
  BossMiddle boss(&stageDone, 320, 100, 30);
  struct Case {
    double x;
    double y;
    const char* picture;
  };
  // Each case compares against the place the last shown() kept. Standing still gives the front
  // picture, a rising x the left one and a falling x the right one; in the fourth case x is
  // unchanged and y has risen, and the right one stays.
  const Case cases[] = {{320, 100, "mid_dot_00.png"},
                        {321, 100, "mid_dot_left_00.png"},
                        {320, 100, "mid_dot_right_00.png"},
                        {320, 101, "mid_dot_right_00.png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    headless->clearLog();
    boss.x = c.x;
    boss.y = c.y;
    boss.draw();
    boss.shown();  // as the game does after every drawn frame
    const auto drawn = headless->entries("drawImageRotated");
    ASSERT_FALSE(drawn.empty());
    EXPECT_TRUE(drawn[0].path.ends_with(c.picture)) << drawn[0].path;
  }
  // The hit-point bar is drawn into the offscreen target before drawing returns to target -2; for
  // this fresh boss its line runs from x 130 to 510.
  const auto targets = headless->entries("setDrawTarget");
  ASSERT_EQ(targets.size(), 2u);
  EXPECT_NE(targets[0].args.find("target=" + std::to_string(offscreen640x320)), std::string::npos);
  EXPECT_NE(targets[1].args.find("target=-2"), std::string::npos);
  const auto lines = headless->entries("drawLine");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].args.find("x1=130 y1=20 x2=510 y2=20"), std::string::npos) << lines[0].args;
}

}  // namespace
}  // namespace boss_test
