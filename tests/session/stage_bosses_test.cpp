// SPDX-License-Identifier: MIT
// The whole stage with nobody playing (the player kept from dying): the
// mid-boss arrives at count 3380 with her dialogue at 3439, a bomb that
// finishes her hands over to the second half, and the boss arrives at 3800
// with her dialogue at 3859; a bomb that finishes her leads to the closing
// dialogue 100 frames later while she stays in play.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "assets/digit_string.h"
#include "bosses/boss.h"
#include "bosses/boss_middle.h"
#include "core/frame_command.h"
#include "core/input.h"
#include "core/session_globals.h"
#include "enemies/stage1f.h"
#include "enemies/stage1l.h"
#include "player/shots.h"
#include "support/session_fixture.h"

namespace boss_test {
namespace {

template <class Kind>
Kind* findIn(ObjectList& list) {
  for (STGObject* object : list) {
    if (auto* found = dynamic_cast<Kind*>(object)) return found;
  }
  return nullptr;
}

class StageBossesTest : public SessionTest {
 protected:
  StageBossesTest() : SessionTest(false) {
    game = startSession();
    replayTape.replayMode = ReplayMode::Slot;
    replayTape.replayByteIn = 0;
  }
  ~StageBossesTest() override { replayTape.replayMode = ReplayMode::Live; }

  // One play frame with no input; hits pass through the player.
  void frame() {
    game->player.invulnTimer = 1000;
    makeFrameCommand(ReplayByteMeaning::Play);
    game->update();
    applyPhaseRequest();
    game->tickAll();
    applyPhaseRequest();
  }

  // Plays until the stage's count is `count`, the frame that runs it
  // included.
  void playThroughCount(int count) {
    while (game->stage->count <= count && sessionState.gamePhase == GamePhase::Play) frame();
  }

  void bombNow() {
    game->player.barrierState = 2;
    game->player.gauge = 500.0;
    replayTape.replayByteIn = REPLAY_BARRIER;
    frame();
    replayTape.replayByteIn = 0;
  }

  std::unique_ptr<Gamemain> game;
};

TEST_F(StageBossesTest, BothBossesArriveOnTimeAndBombKillsEndEachHalf) {
  playThroughCount(3379);
  EXPECT_EQ(findIn<BossMiddle>(game->enemyList), nullptr);
  frame();
  BossMiddle* chill = findIn<BossMiddle>(game->enemyList);
  ASSERT_NE(chill, nullptr);
  EXPECT_EQ(chill->x, 320);
  EXPECT_EQ(chill->y, -10);
  EXPECT_EQ(chill->radius, 30);
  playThroughCount(3438);
  EXPECT_EQ(sessionState.gamePhase, GamePhase::Play);
  frame();
  EXPECT_EQ(sessionState.gamePhase, GamePhase::DialogueFirst);
  EXPECT_EQ(game->stage->count, 3440);
  sessionState.gamePhase = GamePhase::Play;  // the dialogue ends at once

  // Without the mended bomb this half would never end.
  for (int i = 0; i < 200; ++i) frame();
  chill->hp = 10.0;
  const int lives = game->player.lives;
  bombNow();
  EXPECT_EQ(findIn<BossMiddle>(game->enemyList), nullptr);
  EXPECT_NE(dynamic_cast<STAGE1L*>(game->stage.get()), nullptr);
  EXPECT_EQ(game->player.lives, lives + 1);

  playThroughCount(3799);
  EXPECT_EQ(findIn<Boss>(game->enemyList), nullptr);
  frame();
  Boss* rose = findIn<Boss>(game->enemyList);
  ASSERT_NE(rose, nullptr);
  playThroughCount(3858);
  frame();
  EXPECT_EQ(sessionState.gamePhase, GamePhase::DialogueSecond);
  sessionState.gamePhase = GamePhase::Play;

  for (int i = 0; i < 100; ++i) frame();
  rose->hp = 10.0;
  bombNow();
  EXPECT_EQ(rose->defeatTimer, 100);
  for (int i = 0; i < 99; ++i) frame();
  EXPECT_EQ(sessionState.gamePhase, GamePhase::Play);
  EXPECT_EQ(findIn<Boss>(game->enemyList), rose);
  frame();
  EXPECT_EQ(sessionState.gamePhase, GamePhase::DialogueFinal);
  EXPECT_EQ(findIn<Boss>(game->enemyList), rose);
}

enum class Finish { Shot, BombButton, BarrierBomb };

// The boss met in play, her damage window open, the second dialogue over,
// finished in the way of the test's parameter.
class BossDefeatTest : public StageBossesTest, public ::testing::WithParamInterface<Finish> {
 protected:
  BossDefeatTest() {
    playThroughCount(3439);
    sessionState.gamePhase = GamePhase::Play;  // the first dialogue ends at once
    for (int i = 0; i < 200; ++i) frame();
    findIn<BossMiddle>(game->enemyList)->hp = 10.0;
    bombNow();
    playThroughCount(3859);
    sessionState.gamePhase = GamePhase::Play;  // and so does the second
    rose = findIn<Boss>(game->enemyList);
    for (int i = 0; i < 400; ++i) frame();
  }

  // A shot inside her, to land in the next frame's collision step.
  void shootHer() { game->shotList.push_back(new PBullet(rose->x, rose->y, 0.75, 1.0)); }

  // The barrier up and an enemy bullet on the player, so the collision
  // step sets off the barrier's own bomb after every move of the frame.
  void barrierBombNow() {
    Player& player = game->player;
    player.invulnTimer = 0;
    player.barrierState = 1;
    player.gauge = 500.0;
    game->enemyBulletList.push_back(
        new Bullet(player.x, player.y, 4.0, 0.0, 0.0, 0.25, 0.0, 0, nullptr));
    makeFrameCommand(ReplayByteMeaning::Play);
    game->update();
    applyPhaseRequest();
    game->tickAll();
    applyPhaseRequest();
  }

  void finishHer() {
    rose->hp = 0.5;
    switch (GetParam()) {
      case Finish::Shot:
        shootHer();
        frame();
        break;
      case Finish::BombButton:
        bombNow();
        break;
      case Finish::BarrierBomb:
        barrierBombNow();
        break;
    }
  }

  Boss* rose = nullptr;
};

TEST_P(BossDefeatTest, SheIsDefeatedOnceAndTheClosingDialogueComesOneHundredFramesLater) {
  const std::string before = sessionState.scoreDigits.str();
  finishHer();
  ASSERT_NE(rose->defeatTimer, 0) << "she is defeated";
  EXPECT_EQ(sessionState.gamePhase, GamePhase::Play);
  for (int i = 1; i < 100; ++i) {
    shootHer();  // hits in the pause change nothing
    frame();
    ASSERT_EQ(sessionState.gamePhase, GamePhase::Play) << "frame " << i << " after her defeat";
  }
  // Shot again on the frame her pause ends: no second defeat.
  shootHer();
  frame();
  EXPECT_EQ(sessionState.gamePhase, GamePhase::DialogueFinal);
  char expected[24];
  std::snprintf(expected, sizeof expected, "%010lld", std::stoll(before) + 30000);
  EXPECT_EQ(sessionState.scoreDigits.str(), expected);
}

std::string finishName(const ::testing::TestParamInfo<Finish>& info) {
  switch (info.param) {
    case Finish::Shot:
      return "Shot";
    case Finish::BombButton:
      return "BombButton";
    case Finish::BarrierBomb:
      return "BarrierBomb";
  }
  return "";
}

INSTANTIATE_TEST_SUITE_P(EveryWayToFinishHer, BossDefeatTest,
                         ::testing::Values(Finish::Shot, Finish::BombButton, Finish::BarrierBomb),
                         finishName);

}  // namespace
}  // namespace boss_test
