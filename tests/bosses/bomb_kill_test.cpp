// SPDX-License-Identifier: MIT
// A bomb that brings the mid-boss or the boss to 0 hit points runs her own
// defeat, once: the mid-boss still gives the extra life and ends the first
// half; the boss still pays and keeps her pause. Ordinary enemies are only
// marked dead.
#include <memory>

#include "assets/digit_string.h"
#include "boss_fixture.h"
#include "bosses/boss.h"
#include "bosses/boss_middle.h"
#include "core/frame_command.h"
#include "core/input.h"
#include "core/session_globals.h"

namespace boss_test {
namespace {

class BombKillTest : public BossTest {
 protected:
  BombKillTest() {
    player.resetForNewGame();
    replayTape.replayMode = ReplayMode::Slot;
  }
  ~BombKillTest() override { replayTape.replayMode = ReplayMode::Live; }

  // The third barrier press in boost: the bomb.
  void bomb() {
    player.barrierState = 2;
    player.gauge = 500.0;
    replayTape.replayByteIn = REPLAY_BARRIER;
    makeFrameCommand(ReplayByteMeaning::Play);
    player.move();
    replayTape.replayByteIn = 0;
    makeFrameCommand(ReplayByteMeaning::Play);
  }

  bool stageDone = false;
};

TEST_F(BombKillTest, AnOrdinaryEnemyIsOnlyMarkedDead) {
  auto* bear = new Enemy(nullptr, 250, 150, 16, 0, 0.25, 15.0, 200);
  enemies.push_back(bear);
  sessionState.killMultiplier = 3;
  bomb();
  EXPECT_TRUE(bear->dead);
  EXPECT_EQ(sessionState.scoreDigits.str(), "0000000000");
  EXPECT_EQ(sessionState.killMultiplier, 2);
  EXPECT_TRUE(effectsOfKind(EFFECT_POPUP).empty());
}

TEST_F(BombKillTest, TheMidBossGivesHerLifeAndEndsTheFirstHalf) {
  auto* chill = new BossMiddle(&stageDone, 300, 90, 30);
  chill->hp = 15.0;
  enemies.push_back(chill);
  putBullets(3);
  sessionState.killMultiplier = 4;
  bomb();

  EXPECT_TRUE(chill->dead);
  EXPECT_TRUE(stageDone);
  EXPECT_EQ(player.lives, 3);
  EXPECT_EQ(plays("extend_item.ogg"), 1);
  const auto popups = effectsOfKind(EFFECT_POPUP);
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_STREQ(popups[0].text, "Extended!!");
  EXPECT_EQ(sessionState.scoreDigits.str(), "0000000200");
  EXPECT_EQ(sessionState.killMultiplier, 2);  // the bomb's cut only
  EXPECT_EQ(effectsOfKind(EFFECT_BOSS_EXPLOSION).size(), 1u);
  // The bomb already turned the bullets into rings; the defeat adds none.
  EXPECT_EQ(effectsOfKind(EFFECT_CANCEL_RING).size(), 3u);
}

TEST_F(BombKillTest, TheBossPaysOnceAndStaysForHerPause) {
  auto* rose = new Boss(300, 90, 30);
  rose->hp = 15.0;
  enemies.push_back(rose);
  putBullets(2);
  bomb();

  EXPECT_FALSE(rose->dead);
  EXPECT_EQ(rose->defeatTimer, 101);  // her move in this frame is still to come
  EXPECT_EQ(sessionState.scoreDigits.str(), "0000030000");
  EXPECT_EQ(effectsOfKind(EFFECT_BOSS_EXPLOSION).size(), 1u);
  EXPECT_EQ(effectsOfKind(EFFECT_CANCEL_RING).size(), 2u);

  for (int i = 0; i < 40; ++i) rose->move();
  bomb();  // a second bomb in the pause changes nothing
  EXPECT_FALSE(rose->dead);
  EXPECT_EQ(rose->defeatTimer, 61);
  EXPECT_EQ(sessionState.scoreDigits.str(), "0000030000");
  EXPECT_EQ(effectsOfKind(EFFECT_BOSS_EXPLOSION).size(), 1u);
  for (int i = 0; i < 60; ++i) rose->move();
  EXPECT_EQ(upcomingPhase(), GamePhase::Play);
  rose->move();
  EXPECT_EQ(upcomingPhase(), GamePhase::DialogueFinal);
}

TEST_F(BombKillTest, ABombThatLeavesHitPointsIsOnlyDamage) {
  auto* chill = new BossMiddle(&stageDone, 300, 90, 30);
  auto* rose = new Boss(300, 90, 30);
  chill->hp = 20.5;
  rose->hp = 20.5;
  enemies.push_back(chill);
  enemies.push_back(rose);
  bomb();
  for (Enemy* boss : {static_cast<Enemy*>(chill), static_cast<Enemy*>(rose)}) {
    EXPECT_FALSE(boss->dead);
    EXPECT_EQ(boss->hp, 0.5);
  }
  EXPECT_FALSE(stageDone);
  EXPECT_EQ(rose->defeatTimer, 0);
  EXPECT_EQ(sessionState.scoreDigits.str(), "0000000000");
}

}  // namespace
}  // namespace boss_test
