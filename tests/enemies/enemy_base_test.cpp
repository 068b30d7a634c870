// SPDX-License-Identifier: MIT
// What every enemy shares: the first 45 frames without damage, the kill
// that pays score times the multiplier, the half radius against the
// player's body, the upright picture and the bullet picture names.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "assets/digit_string.h"
#include "core/object_drawer.h"
#include "core/session_globals.h"
#include "core/state_hash.h"
#include "enemies/enemy.h"
#include "enemy_play_fixture.h"

namespace enemy_test {
namespace {

// The count from which hits start to take hit points.
constexpr int kVulnerable = 45;

class EnemyBaseTest : public EnemyPlayTest {
 protected:
  // A 200-point enemy at (250, 150).
  static Enemy* makeEnemy(double hp, int count) {
    auto* enemy = new Enemy(nullptr, 250.0, 150.0, 20.0, 0.0, 0.25, hp, 200);
    // Setting count directly skips the invulnerable frames without stepping the enemy.
    enemy->count = count;
    return enemy;
  }

  static std::string score() { return sessionState.scoreDigits.str(); }
};

// Before count 45 a hit returns false and leaves hp as it was; from 45 on a power 1 hit takes 10
// to 9 without a kill, so nothing is paid and no crash sound plays.
TEST_F(EnemyBaseTest, HitsDoNoDamageUntilCount45) {
  struct Case {
    int count;
    double hpAfter;
  };
  for (const Case& c : {Case{0, 10.0}, Case{44, 10.0}, Case{45, 9.0}, Case{300, 9.0}}) {
    SCOPED_TRACE(c.count);
    Enemy* enemy = makeEnemy(10.0, c.count);
    enemies.push_back(enemy);
    Striker shot(1.0);
    EXPECT_FALSE(enemy->onHit(&sessionState.scoreDigits, &shot));
    EXPECT_EQ(enemy->hp, c.hpAfter);
  }
  EXPECT_EQ(score(), "0000000000");
  EXPECT_EQ(crashPlays(), 0);
}

// A kill adds 200 times the multiplier, raises the multiplier by one and plays one crash, then
// puts an explosion with parameter 1 and a popup at the enemy; the popup shows the next kill's
// worth, so multiplier 0 pays 0 and shows 200.
TEST_F(EnemyBaseTest, AKillPaysAtTheMultiplierAndThePopupShowsTheNextStep) {
  struct Case {
    int multiplier;
    const char* score;
    int raised;
    const char* popup;
  };
  for (const Case& c : {Case{1, "0000000200", 2, "400"}, Case{0, "0000000000", 1, "200"},
                        Case{3, "0000000600", 4, "800"}}) {
    SCOPED_TRACE(c.multiplier);
    // Score, effects and log are reset so that each case counts only its own kill.
    setDigits(0, sessionState.scoreDigits);
    resetEffectGlobals();
    headless->clearLog();
    sessionState.killMultiplier = c.multiplier;
    Enemy* enemy = makeEnemy(1.0, kVulnerable);
    enemies.push_back(enemy);
    Striker shot(1.0);

    EXPECT_TRUE(enemy->onHit(&sessionState.scoreDigits, &shot));
    EXPECT_EQ(score(), c.score);
    EXPECT_EQ(sessionState.killMultiplier, c.raised);
    EXPECT_EQ(crashPlays(), 1);
    const auto effects = effectsInUse();
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0].kind, EFFECT_EXPLOSION);
    EXPECT_EQ(effects[0].param, 1);
    EXPECT_EQ(effects[0].x, 250.0);
    EXPECT_EQ(effects[0].y, 150.0);
    EXPECT_EQ(effects[1].kind, EFFECT_POPUP);
    EXPECT_STREQ(effects[1].text, c.popup);
    EXPECT_EQ(effects[1].x, 250.0);
    EXPECT_EQ(effects[1].y, 150.0);
  }
}

// A hit that leaves hp at exactly zero destroys: 2 − 2 = 0.
TEST_F(EnemyBaseTest, HitPointsReachingExactlyZeroDestroy) {
  Enemy* enemy = makeEnemy(2.0, kVulnerable);
  enemies.push_back(enemy);
  Striker shot(2.0);
  EXPECT_TRUE(enemy->onHit(&sessionState.scoreDigits, &shot));
  EXPECT_EQ(enemy->hp, 0.0);
}

// Five hits at counts 40..44 do nothing; after that 50 / 2 = 25 hits are needed, and only the 25th
// reports the kill.
TEST_F(EnemyBaseTest, FiftyHitPointsFallToThe25thHitOfPowerTwoAfterCount45) {
  Enemy* enemy = makeEnemy(50.0, 40);
  enemies.push_back(enemy);
  Striker shot(2.0);
  // Five hits in frames 40..44 are wasted.
  for (; enemy->count < kVulnerable; enemy->tick()) {
    ASSERT_FALSE(enemy->onHit(&sessionState.scoreDigits, &shot));
  }
  for (int hit = 1; hit <= 24; ++hit) {
    ASSERT_FALSE(enemy->onHit(&sessionState.scoreDigits, &shot)) << "hit " << hit;
  }
  EXPECT_TRUE(enemy->onHit(&sessionState.scoreDigits, &shot));
  EXPECT_EQ(score(), "0000000200");
}

// NaN compares false with every number, and the test pins that such hp is never treated as spent.
TEST_F(EnemyBaseTest, NotANumberHitPointsNeverDestroy) {
  Enemy* enemy = makeEnemy(std::numeric_limits<double>::quiet_NaN(), kVulnerable);
  enemies.push_back(enemy);
  Striker shot(1.0);
  EXPECT_FALSE(enemy->onHit(&sessionState.scoreDigits, &shot));
  EXPECT_EQ(crashPlays(), 0);
}

// The player as striker returns false and leaves hp at 1.
TEST_F(EnemyBaseTest, ThePlayersBodyDoesNoDamage) {
  Enemy* enemy = makeEnemy(1.0, kVulnerable);
  enemies.push_back(enemy);
  EXPECT_FALSE(enemy->onHit(&sessionState.scoreDigits, &player));
  EXPECT_EQ(enemy->hp, 1.0);
}

// At y 505 the enemy is past the 500 edge, and removeOutside drops it without the kill path: no
// score, multiplier still 1, no sound and no effect.
TEST_F(EnemyBaseTest, LeavingThePlayfieldPaysNothing) {
  Enemy* enemy = makeEnemy(1.0, kVulnerable);
  enemy->y = 505.0;
  enemies.push_back(enemy);
  removeOutside(enemies);
  EXPECT_TRUE(enemies.empty());
  EXPECT_EQ(score(), "0000000000");
  EXPECT_EQ(sessionState.killMultiplier, 1);
  EXPECT_EQ(crashPlays(), 0);
  EXPECT_TRUE(effectsInUse().empty());
}

// Against the player the radius-20 enemy reaches 10 + player.targetRadius(); a radius-3 shot
// testing the enemy reaches 3 + 20 = 23, and 23.01 misses.
TEST_F(EnemyBaseTest, TouchesThePlayerWithHalfItsRadiusButMeetsShotsWithAllOfIt) {
  Enemy* enemy = makeEnemy(1.0, 0);
  enemies.push_back(enemy);
  const double playerReach = 10.0 + player.targetRadius();
  player.x = enemy->x;
  player.y = enemy->y + playerReach;
  EXPECT_TRUE(enemy->hits(&player));
  player.y += 0.01;
  EXPECT_FALSE(enemy->hits(&player));

  Striker shot(1.0);
  shot.radius = 3.0;
  shot.x = enemy->x + 23.0;
  shot.y = enemy->y;
  EXPECT_TRUE(shot.hits(enemy));
  shot.x += 0.01;
  EXPECT_FALSE(shot.hits(enemy));
}

// The position is cut to whole pixels (250.9 to 250, 150.7 to 150) and the rotation stays 0
// whatever the heading.
TEST_F(EnemyBaseTest, DrawsUprightWhateverItsHeading) {
  putPicture("graphic\\mob\\mob1_green.png");
  Enemy* enemy = makeEnemy(1.0, 0);
  enemy->drawer = newEnemyDrawer("mob\\mob1_green.png");
  enemy->angle = 0.6;
  enemy->x = 250.9;
  enemy->y = 150.7;
  enemies.push_back(enemy);
  enemy->draw();
  const auto draws = headless->entries("drawImageRotated");
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_NE(draws[0].args.find("x=250 y=150 "), std::string::npos) << draws[0].args;
  EXPECT_NE(draws[0].args.find(" rad=0 "), std::string::npos) << draws[0].args;
}

TEST_F(EnemyBaseTest, AMissingPictureDrawsNothing) {
  Enemy* enemy = makeEnemy(1.0, 0);
  // A drawer whose picture cannot be found still lets draw() run, logging no draw call.
  enemy->drawer = newEnemyDrawer("mob\\no_such_picture.png");
  enemies.push_back(enemy);
  enemy->draw();
  EXPECT_TRUE(headless->entries("drawImageRotated").empty());
}

// Indices 0..6 name red, yellow, green, lightblue, blue, purple and gray; 7 comes back to red and
// -1 to gray.
TEST(BulletPicturePath, NamesTheSevenColoursOfBothKinds) {
  struct Case {
    const char* kind;
    int colour;
    const char* path;
  };
  for (const Case& c : {Case{"mini", 0, "bullets\\enemy\\mini\\red.png"},
                        Case{"nano", 1, "bullets\\enemy\\nano\\yellow.png"},
                        Case{"mini", 2, "bullets\\enemy\\mini\\green.png"},
                        Case{"nano", 3, "bullets\\enemy\\nano\\lightblue.png"},
                        Case{"mini", 4, "bullets\\enemy\\mini\\blue.png"},
                        Case{"nano", 5, "bullets\\enemy\\nano\\purple.png"},
                        Case{"mini", 6, "bullets\\enemy\\mini\\gray.png"},
                        // Outside the table: taken round the seven colours.
                        Case{"nano", 7, "bullets\\enemy\\nano\\red.png"},
                        Case{"nano", -1, "bullets\\enemy\\nano\\gray.png"}}) {
    EXPECT_EQ(bulletPicturePath(c.kind, c.colour), c.path);
  }
}

// Both aims measure from +x toward +y, which is down the screen: from straight above, the aim is
// π/2 radians, from the left 0, from the right 0.5 and from below -0.25 turns.
TEST_F(EnemyBaseTest, AimsAtThePlayerInRadiansAndTurns) {
  EXPECT_DOUBLE_EQ(aimAtPlayerRadians(kPlayerX, 100.0), std::numbers::pi / 2.0);
  EXPECT_DOUBLE_EQ(aimAtPlayerTurns(kPlayerX - 100.0, kPlayerY), 0.0);
  EXPECT_DOUBLE_EQ(aimAtPlayerTurns(kPlayerX + 100.0, kPlayerY), 0.5);
  EXPECT_DOUBLE_EQ(aimAtPlayerTurns(kPlayerX, kPlayerY + 100.0), -0.25);
  // With no player the aim in turns falls back to 0.25, straight down.
  inPlay.thePlayer = nullptr;
  EXPECT_DOUBLE_EQ(aimAtPlayerTurns(0.0, 0.0), 0.25);
}

// Each change is made on a fresh enemy, so every hash differs from the base only by that one
// field.
TEST(EnemyFingerprint, ScoreAndHitPointsReachTheHash) {
  const auto hashOf = [](auto change) {
    Enemy enemy(nullptr, 250.0, 150.0, 20.0, 1.0, 0.25, 50.0, 200);
    change(enemy);
    StateHasher hasher;
    enemy.hashState(hasher);
    return hasher.value();
  };
  const auto same = hashOf([](Enemy&) {});
  EXPECT_NE(hashOf([](Enemy& e) { e.scoreValue = 400; }), same);
  EXPECT_NE(hashOf([](Enemy& e) { e.hp = 49.0; }), same);
  EXPECT_NE(hashOf([](Enemy& e) { e.maxHp = 80.0; }), same);
  EXPECT_NE(hashOf([](Enemy& e) { e.x = 251.0; }), same);
}

}  // namespace
}  // namespace enemy_test
