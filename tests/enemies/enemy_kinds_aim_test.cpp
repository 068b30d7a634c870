// SPDX-License-Identifier: MIT
// How the enemy kinds aim and what they fire: aims held and renewed, the
// charge heading, the gun that turns by steps, the bullets' pictures and
// colours, the cross fairy's draw from the game's generator, and the
// bursting fairy's burst, payment and edge.
#include "assets/catalogue.h"
#include "assets/digit_string.h"
#include "assets/effect_pool.h"
#include "core/random.h"
#include "core/session_globals.h"
#include "enemies/bullet_acc.h"
#include "enemies/bullet_sin_curve.h"
#include "enemies/bullet_to_player.h"
#include "enemy_kinds_fixture.h"

namespace enemy_kinds_test {
namespace {

// Yurika's two places: where the aim is first taken, and where she stands
// after she has moved.
constexpr double kFirstX = 320.0, kFirstY = 400.0;
constexpr double kMovedX = 500.0, kMovedY = 300.0;

struct HeldAimCase {
  const char* name;
  std::function<std::unique_ptr<Enemy>()> make;
  int aimTaken;  // the frame the aim in use at heldVolley was taken
  int heldVolley;
  int renewedVolley;
  // The turn of each knife of a volley away from the aim.
  std::vector<double> spread;
};

void PrintTo(const HeldAimCase& c, std::ostream* out) { *out << c.name; }

const HeldAimCase kHeldAims[] = {
    {"IEnemy002", hoveringBear, 30, 64, 72, {-2 / 36.0, -1 / 36.0, 0.0, 1 / 36.0, 2 / 36.0}},
    {"IEnemy007", knifeBear, 31, 71, 79, {-0.05, 0.0, 0.05, -0.05, 0.0, 0.05}},
};

class HeldAim : public EnemyKindTest, public ::testing::WithParamInterface<HeldAimCase> {};

// Yurika moves after the aim was taken: the volleys keep the old aim until
// the aim is renewed.
TEST_P(HeldAim, VolleysKeepTheAimUntilItIsRenewed) {
  const HeldAimCase& c = GetParam();
  std::unique_ptr<Enemy> enemy = c.make();
  runTo(*enemy, c.aimTaken + 10);
  putPlayer(kMovedX, kMovedY);
  // A frame's bullets are dropped at the next step: take the angles first.
  const auto anglesOf = [](const Frame& frame) {
    std::vector<double> angles;
    for (const STGObject* bullet : frame.volley) angles.push_back(bullet->angle);
    return angles;
  };
  const Frame held = runTo(*enemy, c.heldVolley);
  const std::vector<double> heldAngles = anglesOf(held);
  const Frame renewed = runTo(*enemy, c.renewedVolley);
  const std::vector<double> renewedAngles = anglesOf(renewed);
  const double oldAim = turnsTo(held.x, held.y, kFirstX, kFirstY);
  const double newAim = turnsTo(renewed.x, renewed.y, kMovedX, kMovedY);
  ASSERT_EQ(heldAngles.size(), c.spread.size());
  ASSERT_EQ(renewedAngles.size(), c.spread.size());
  for (std::size_t k = 0; k < c.spread.size(); ++k) {
    EXPECT_NEAR(heldAngles[k], oldAim + c.spread[k], 1e-12) << k;
    EXPECT_NEAR(renewedAngles[k], newAim + c.spread[k], 1e-12) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(EnemyKinds, HeldAim, ::testing::ValuesIn(kHeldAims),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

using KnifeBearTest = EnemyKindTest;

// The two fans leave from 16 pixels either side of the bear, across the aim.
TEST_F(KnifeBearTest, FansLeaveFromBothSidesAcrossTheAim) {
  std::unique_ptr<Enemy> enemy = knifeBear();
  const Frame frame = runTo(*enemy, 31);
  ASSERT_EQ(frame.volley.size(), 6u);
  const double aim = std::atan2(kFirstY - frame.y, kFirstX - frame.x);
  for (std::size_t k = 0; k < 6; ++k) {
    const double side = k < 3 ? -16.0 : 16.0;
    EXPECT_NEAR(frame.volley[k]->x, frame.x + side * std::cos(aim + std::numbers::pi / 2), 1e-9);
    EXPECT_NEAR(frame.volley[k]->y, frame.y + side * std::sin(aim + std::numbers::pi / 2), 1e-9);
    EXPECT_EQ(frame.volley[k]->speed, 2.5);
  }
}

struct ChargeCase {
  const char* name;
  std::function<std::unique_ptr<Enemy>()> make;
  double targetX, targetY;
};

void PrintTo(const ChargeCase& c, std::ostream* out) { *out << c.name; }

class Charge : public EnemyKindTest, public ::testing::WithParamInterface<ChargeCase> {};

// At t 21 the diver takes aim from its place in the row and holds still;
// from then on it flies straight, wherever Yurika goes.
TEST_P(Charge, DivesAtWhereThePlayerWasAtFrameTwentyOne) {
  const ChargeCase& c = GetParam();
  std::unique_ptr<Enemy> enemy = c.make();
  runTo(*enemy, 21);
  putPlayer(kMovedX, kMovedY);
  const Frame frame = runTo(*enemy, 30);
  const double heading = std::atan2(kFirstY - c.targetY, kFirstX - c.targetX);
  EXPECT_NEAR(frame.x, c.targetX + 9 * 2.0 * std::cos(heading), 1e-9);
  EXPECT_NEAR(frame.y, c.targetY + 9 * 2.0 * std::sin(heading), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(EnemyKinds, Charge,
                         ::testing::Values(ChargeCase{"IEnemy003", divingRobot, 260.0, 0.0},
                                           ChargeCase{"IEnemy010", chargingFungus, 224.0, 50.0}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

using RingBearTest = EnemyKindTest;

// The first, third, ... rings start at angle 0; the second, fourth, ... are
// turned toward Yurika.
TEST_F(RingBearTest, RingsAlternateBetweenFixedAndAimed) {
  std::unique_ptr<Enemy> enemy = ringBear();
  for (int t : {20, 50, 80, 110}) {
    const Frame frame = runTo(*enemy, t);
    ASSERT_EQ(frame.volley.size(), 24u);
    const double start = t % 60 == 20 ? 0.0 : turnsTo(frame.x, frame.y, kFirstX, kFirstY);
    for (std::size_t i = 0; i < 24; ++i) {
      EXPECT_NEAR(frame.volley[i]->angle, start + static_cast<double>(i) / 24, 1e-12) << t;
      EXPECT_EQ(frame.volley[i]->radius, 3.0);
    }
  }
}

using RingBatTest = EnemyKindTest;

TEST_F(RingBatTest, FifteenBulletRingAlignedToThePlayer) {
  std::unique_ptr<Enemy> enemy = ringBat();
  const Frame frame = runTo(*enemy, 24);
  ASSERT_EQ(frame.volley.size(), 15u);
  const double aim = turnsTo(frame.x, frame.y, kFirstX, kFirstY);
  for (std::size_t i = 0; i < 15; ++i) {
    EXPECT_NEAR(frame.volley[i]->angle, aim + static_cast<double>(i) / 15, 1e-12);
    EXPECT_EQ(frame.volley[i]->speed, 1.5);
  }
}

struct PictureCase {
  const char* name;
  std::function<std::unique_ptr<Enemy>()> make;
  // The picture of the first bullet of each of the first three volleys.
  std::vector<std::string> pictures;
};

void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }

const PictureCase kPictures[] = {
    {"IEnemy001", fungus, {"mini\\lightblue", "mini\\lightblue", "mini\\lightblue"}},
    {"IEnemy002", hoveringBear, {"knife\\knife_00", "knife\\knife_00", "knife\\knife_00"}},
    // Colours that advance go round the seven colours.
    {"IEnemy003", divingRobot, {"nano\\purple", "nano\\gray", "nano\\red"}},
    {"IEnemy004", bendingBat, {"nano\\blue", "nano\\blue", "nano\\blue"}},
    // Seed 9 starts at colour 2.
    {"IEnemy005", sinkingRobot, {"mini\\green", "mini\\lightblue", "mini\\blue"}},
    {"IEnemy006",
     roseGunner,
     {"rose\\rose_red_mini", "rose\\rose_red_mini", "rose\\rose_red_mini"}},
    {"IEnemy007", knifeBear, {"knife\\knife_00", "knife\\knife_00", "knife\\knife_00"}},
    {"IEnemy008", ringBat, {"nano\\gray", "nano\\red", "nano\\yellow"}},
    {"IEnemy009", teapot, {"star\\star_00", "star\\star_00", "star\\star_00"}},
    {"IEnemy010", chargingFungus, {"mini\\gray", "mini\\red", "mini\\yellow"}},
    {"IEnemy011", ringBear, {"knife\\knife_00", "knife\\knife_00", "knife\\knife_00"}},
    {"IEnemy015", starFairy, {"star\\star_00", "star\\star_00", "star\\star_00"}},
    // Colour (t / 4) mod 7 at t 0, 4, 8.
    {"IEnemy016", waveFairy, {"nano\\red", "nano\\yellow", "nano\\green"}},
};

class BulletPictures : public EnemyKindTest, public ::testing::WithParamInterface<PictureCase> {
 protected:
  BulletPictures() { putBulletPictures(); }
};

TEST_P(BulletPictures, VolleysUseTheirPicturesAndColours) {
  const PictureCase& c = GetParam();
  std::unique_ptr<Enemy> enemy = c.make();
  std::vector<std::string> seen;
  while (seen.size() < c.pictures.size() && enemy->count < 300) {
    const Frame frame = step(*enemy);
    if (!frame.volley.empty()) {
      seen.push_back(picturePath(frame.volley.front()));
      for (const STGObject* bullet : frame.volley) {
        EXPECT_EQ(picturePath(bullet), seen.back()) << "one picture per volley";
      }
    }
  }
  ASSERT_EQ(seen.size(), c.pictures.size());
  for (std::size_t k = 0; k < seen.size(); ++k) {
    EXPECT_EQ(seen[k], "bullets\\enemy\\" + c.pictures[k] + ".png") << k;
  }
}

INSTANTIATE_TEST_SUITE_P(EnemyKinds, BulletPictures, ::testing::ValuesIn(kPictures),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

struct WaitingBulletCase {
  const char* name;
  std::function<std::unique_ptr<Enemy>()> make;
  int frame;
  std::vector<double> speeds;
  double acceleration;
  double radius;
  int waitFrames;
};

void PrintTo(const WaitingBulletCase& c, std::ostream* out) { *out << c.name; }

class AimedBullets : public EnemyKindTest,
                     public ::testing::WithParamInterface<WaitingBulletCase> {};

// Bullets that take aim by themselves start with heading 0.
TEST_P(AimedBullets, FiredWithTheirSpeedsAndWait) {
  const WaitingBulletCase& c = GetParam();
  std::unique_ptr<Enemy> enemy = c.make();
  const Frame frame = runTo(*enemy, c.frame);
  ASSERT_EQ(frame.volley.size(), c.speeds.size());
  for (std::size_t k = 0; k < c.speeds.size(); ++k) {
    const auto* bullet = dynamic_cast<const BulletToPlayer*>(frame.volley[k]);
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->speed, c.speeds[k]);
    EXPECT_EQ(bullet->acceleration, c.acceleration);
    EXPECT_EQ(bullet->radius, c.radius);
    EXPECT_EQ(bullet->waitFrames, c.waitFrames);
    EXPECT_EQ(bullet->angle, 0.0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EnemyKinds, AimedBullets,
    ::testing::Values(WaitingBulletCase{"IEnemy003", divingRobot, 21, {2.0}, 0.02, 2.0, 60},
                      WaitingBulletCase{"IEnemy004", bendingBat, 0, {1, 2, 3, 4, 5}, 0.01, 4.0, 0},
                      WaitingBulletCase{"IEnemy005", sinkingRobot, 0, {2.3}, 0.0, 4.0, 0}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

struct TurnCase {
  const char* name;
  double playerX;
  // The gun's aim after each of four shots, Yurika a quarter turn away.
  double aims[4];
};

void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.name; }

class GunTurn : public EnemyKindTest, public ::testing::WithParamInterface<TurnCase> {};

// The gun turns by at most 0.08 per shot; once Yurika lies within that it
// points straight at her. Every rose leaves along the new aim.
TEST_P(GunTurn, TurnsByAtMostMaxTurnPerShot) {
  const TurnCase& c = GetParam();
  putPlayer(c.playerX, 200.0);
  IEnemy006 gunner(320.0, 320.0, 200.0, 200.0, 12.0, 2.0, 0.25, 0.08, nullptr, 0);
  for (int shot = 0; shot < 4; ++shot) {
    clearList(bullets);
    gunner.count = 32 * shot;
    gunner.act(&bullets);
    EXPECT_NEAR(gunner.aim, c.aims[shot], 1e-12) << shot;
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_EQ(bullets.front()->angle, gunner.aim);
    EXPECT_EQ(bullets.front()->speed, 2.0);
  }
}

INSTANTIATE_TEST_SUITE_P(EnemyKinds, GunTurn,
                         ::testing::Values(TurnCase{"Right", 420.0, {0.17, 0.09, 0.01, 0.0}},
                                           TurnCase{"Left", 220.0, {0.33, 0.41, 0.49, 0.5}}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

using CrossFairyTest = EnemyKindTest;

// Exactly one number of the game's generator, drawn as the fairy is made;
// its colour is that number mod 7.
TEST_F(CrossFairyTest, DrawsOneNumberForItsColour) {
  seedRandom(12345);
  const std::uint32_t next = 12345u * 214013u + 2531011u;
  IEnemy012 fairy(4, nullptr, 140.0, -10.0, 12.0, 2.3, 0.06);
  EXPECT_EQ(randomState(), next);
  EXPECT_EQ(fairy.colourIndex, static_cast<int>((next >> 16) & 0x7FFF) % 7);
  EXPECT_NEAR(fairy.spinAngle, turnsTo(140.0, -10.0, kFirstX, kFirstY), 1e-15);
}

// Each cross rests where it was laid for 60 frames, then its arms fly off a
// quarter turn apart; the next cross is turned spinStep further.
TEST_F(CrossFairyTest, LaysRestingCrossesTurnedFurtherEachTime) {
  IEnemy012 fairy(4, nullptr, 140.0, -10.0, 12.0, 2.3, 0.06);
  const double spin = fairy.spinAngle;
  for (int volley = 0; volley < 2; ++volley) {
    const Frame frame = runTo(fairy, 4 * volley);
    ASSERT_EQ(frame.volley.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
      const auto* arm = dynamic_cast<const BulletAcc*>(frame.volley[i]);
      ASSERT_NE(arm, nullptr);
      EXPECT_EQ(arm->switchCount, 60);
      EXPECT_EQ(arm->phaseSpeed[0], 0.0);
      EXPECT_NEAR(arm->phaseAngle[0], spin + 0.06 * volley, 1e-12);
      EXPECT_EQ(arm->phaseSpeed[1], 1.3);
      EXPECT_EQ(arm->phaseAcceleration[1], 0.01);
      EXPECT_NEAR(arm->phaseAngle[1], spin + 0.06 * volley + 0.25 * static_cast<double>(i), 1e-12);
      EXPECT_EQ(arm->radius, 2.0);
    }
  }
}

using SpeedingFairyTest = EnemyKindTest;

// Seven layers, one colour and one speed each, every layer a fan of three
// 0.01 turn apart around the aim.
TEST_F(SpeedingFairyTest, SevenLayersOfThreeAtFrameEighty) {
  putBulletPictures();
  std::unique_ptr<Enemy> enemy = speedingFairy();
  const Frame frame = runTo(*enemy, 80);
  ASSERT_EQ(frame.volley.size(), 21u);
  const double aim = turnsTo(frame.x, frame.y, kFirstX, kFirstY);
  for (int i = 0; i < 7; ++i) {
    for (int j = -1; j <= 1; ++j) {
      const STGObject* bullet = frame.volley[static_cast<std::size_t>(3 * i + j + 1)];
      EXPECT_NEAR(bullet->speed, 3.0 - 0.2 * i, 1e-12);
      EXPECT_EQ(bullet->acceleration, 0.001);
      EXPECT_NEAR(bullet->angle, aim + 0.01 * j, 1e-12);
      EXPECT_EQ(picturePath(bullet), bulletPicturePath("nano", i));
    }
  }
}

struct SideStarCase {
  const char* name;
  double speed;
  // Each star's speed and its turn away from the heading (first to the
  // heading's minus side).
  double starSpeed;
  double turn;
};

void PrintTo(const SideStarCase& c, std::ostream* out) { *out << c.name; }

class SideStars : public EnemyKindTest, public ::testing::WithParamInterface<SideStarCase> {};

// A star thrown back 165 degrees at 2.5 pixels per frame, carried along by
// the fairy: standing still it keeps both; flying at 2.5 the two velocities
// meet halfway, at 82.5 degrees.
TEST_P(SideStars, ThrownBackAndCarriedAlong) {
  const SideStarCase& c = GetParam();
  IEnemy015 fairy(320.0, 100.0, 12.0, c.speed, 0.25);
  const double turns[2] = {0.25 - c.turn, 0.25 + c.turn};
  for (int k = 0; k < 2; ++k) {
    EXPECT_NEAR(fairy.sideSpeed[k], c.starSpeed, 1e-12) << k;
    const double apart = fairy.sideAngle[k] - turns[k];
    EXPECT_NEAR(apart - std::round(apart), 0.0, 1e-12) << k;
  }
  const Frame frame = step(fairy);
  ASSERT_EQ(frame.volley.size(), 2u);
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(frame.volley[k]->speed, fairy.sideSpeed[k]);
    EXPECT_EQ(frame.volley[k]->angle, fairy.sideAngle[k]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EnemyKinds, SideStars,
    ::testing::Values(SideStarCase{"Standing", 0.0, 2.5, 165.0 / 360},
                      SideStarCase{"Flying", 2.5, 5.0 * std::cos(82.5 / 180 * std::numbers::pi),
                                   82.5 / 360}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

using WaveFairyTest = EnemyKindTest;

// Two mirrored waves: after travelling the distance to Yurika one is at its
// crest and the other at its trough, equally far to either side of her.
TEST_F(WaveFairyTest, MirroredWavesStraddleThePlayer) {
  std::unique_ptr<Enemy> enemy = waveFairy();
  enemy->speed = 0.0;
  const Frame frame = step(*enemy);  // 300 pixels straight above Yurika
  ASSERT_EQ(frame.volley.size(), 2u);
  const double amplitude = 150.0 / std::numbers::pi;
  const double sides[2] = {-amplitude, amplitude};
  for (std::size_t i = 0; i < 2; ++i) {
    auto* wave = dynamic_cast<BulletSinCurve*>(frame.volley[i]);
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->amplitude, amplitude);
    EXPECT_EQ(wave->wavelength, 300.0);
    EXPECT_EQ(wave->speed, 4.0);
    EXPECT_EQ(wave->originX, frame.x);
    EXPECT_EQ(wave->originY, frame.y);
    wave->count = 75;  // 75 frames at 4 pixels
    wave->move();
    EXPECT_NEAR(wave->x, kFirstX + sides[i], 1e-9) << i;
    EXPECT_NEAR(wave->y, kFirstY, 1e-9) << i;
  }
}

class BurstingFairyTest : public EnemyKindTest {
 protected:
  static std::vector<int> effectKinds() {
    std::vector<int> kinds;
    for (const EffectEntry& entry : effectsInUse()) kinds.push_back(entry.kind);
    return kinds;
  }
};

// Twelve directions from the aim, a slow and a fast bullet each, in that
// order; the colour is the fairy's own.
TEST_F(BurstingFairyTest, BurstIsARingOfTwelveAtTwoSpeeds) {
  putBulletPictures();
  std::unique_ptr<Enemy> fairy = burstingFairy();
  fairy->x = 520.0;
  ASSERT_TRUE(fairy->isOutside());
  ASSERT_EQ(bullets.size(), 24u);
  const double aim = turnsTo(520.0, 100.0, kFirstX, kFirstY);
  std::size_t k = 0;
  for (const STGObject* bullet : bullets) {
    EXPECT_NEAR(bullet->angle, aim + static_cast<double>(k / 2) / 12, 1e-12) << k;
    EXPECT_EQ(bullet->speed, 1.6 + static_cast<double>(k % 2)) << k;
    EXPECT_EQ(bullet->radius, 4.0);
    EXPECT_EQ(bullet->x, 520.0);
    EXPECT_EQ(picturePath(bullet), bulletPicturePath("mini", 1));
    ++k;
  }
}

struct EdgeCase {
  double x, y;
  bool bursts;
};

class BurstingFairyEdge : public BurstingFairyTest,
                          public ::testing::WithParamInterface<EdgeCase> {};

// Strictly inside x 120..520, y 0..480 it flies on; on or beyond that edge
// it bursts, explodes and is gone, paying nothing.
TEST_P(BurstingFairyEdge, BurstsAtTheEdgeOfTheVisiblePlayfield) {
  std::unique_ptr<Enemy> fairy = burstingFairy();
  fairy->x = GetParam().x;
  fairy->y = GetParam().y;
  const bool bursts = GetParam().bursts;
  EXPECT_EQ(fairy->isOutside(), bursts);
  EXPECT_EQ(bullets.size(), bursts ? 24u : 0u);
  EXPECT_EQ(crashPlays(), bursts ? 1 : 0);
  EXPECT_EQ(effectKinds(), bursts ? std::vector<int>{EFFECT_EXPLOSION} : std::vector<int>{});
  EXPECT_EQ(sessionState.scoreDigits.str(), "0000000000");
}

INSTANTIATE_TEST_SUITE_P(EnemyKinds, BurstingFairyEdge,
                         ::testing::Values(EdgeCase{121, 1, false}, EdgeCase{519.5, 479.5, false},
                                           EdgeCase{120, 240, true}, EdgeCase{520, 240, true},
                                           EdgeCase{300, 0, true}, EdgeCase{300, 480, true}));

struct ShotDownCase {
  const char* name;
  int count;
  double hp;
  bool destroyed;
  double hpAfter;
};

void PrintTo(const ShotDownCase& c, std::ostream* out) { *out << c.name; }

class BurstingFairyShot : public BurstingFairyTest,
                          public ::testing::WithParamInterface<ShotDownCase> {};

// Shot down it bursts and pays its score once, whatever the multiplier,
// which stays as it was; there is no popup.
TEST_P(BurstingFairyShot, PaysOnceAndLeavesTheMultiplier) {
  const ShotDownCase& c = GetParam();
  std::unique_ptr<Enemy> fairy = burstingFairy();
  fairy->count = c.count;
  fairy->hp = c.hp;
  sessionState.killMultiplier = 3;
  Bullet shot(300.0, 100.0, 4.0, 0.0, 0.0, 0.75, 0.0, 0, nullptr);  // power 1
  EXPECT_EQ(fairy->onHit(&sessionState.scoreDigits, &shot), c.destroyed);
  EXPECT_EQ(fairy->hp, c.hpAfter);
  EXPECT_EQ(sessionState.killMultiplier, 3);
  EXPECT_EQ(sessionState.scoreDigits.str(), c.destroyed ? "0000000010" : "0000000000");
  EXPECT_EQ(bullets.size(), c.destroyed ? 24u : 0u);
  EXPECT_EQ(crashPlays(), c.destroyed ? 1 : 0);
  EXPECT_EQ(effectKinds(), c.destroyed ? std::vector<int>{EFFECT_EXPLOSION} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(EnemyKinds, BurstingFairyShot,
                         ::testing::Values(ShotDownCase{"InvulnerableAt44", 44, 1.0, false, 1.0},
                                           ShotDownCase{"HurtAt45", 45, 2.0, false, 1.0},
                                           ShotDownCase{"DownAtZero", 45, 1.0, true, 0.0}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace enemy_kinds_test
