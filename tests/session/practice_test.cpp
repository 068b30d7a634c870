// SPDX-License-Identifier: MIT
// Practice: each section starts where the stage's timeline brings it, in
// the state a new game starts in and with the section's music; the same
// inputs play the same game; a section of the first half is over in the
// frame after the hand-over to the second.
#include "core/practice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "bosses/boss.h"
#include "bosses/boss_middle.h"
#include "core/game_setup.h"
#include "enemies/ienemy007.h"
#include "enemies/itoybox003.h"
#include "enemies/itoybox004.h"
#include "enemies/stage1f.h"
#include "enemies/stage1l.h"
#include "platform/platform.h"
#include "support/headless_fixture.h"
#include "support/session_fixture.h"

namespace {

template <class Kind>
int countIn(ObjectList& list) {
  int found = 0;
  for (STGObject* object : list) found += dynamic_cast<Kind*>(object) != nullptr ? 1 : 0;
  return found;
}

// The game folder of the two pieces of music, made before the session.
struct MusicFolder {
  MusicFolder() {
    folder.write("sound\\BGM\\stage.mp3", "x");
    folder.write("sound\\BGM\\boss.mp3", "x");
  }
  qmtest::TempFolder folder;
};

class PracticeTest : private MusicFolder, public SessionTest {
 protected:
  PracticeTest() : SessionTest(false, folder.path().c_str()) {
    bgmStage = platform::sound().loadMusic("sound\\BGM\\stage.mp3");
    bgmBoss = platform::sound().loadMusic("sound\\BGM\\boss.mp3");
  }

  std::unique_ptr<Gamemain> startPractice(PracticeSection section) {
    gameSetup.practiceSection = section;
    return startSession();
  }

  // One play frame: the keys held, the step and the ticks.
  void frame(Gamemain& game, std::initializer_list<int> keys = {}) {
    holdKeys(keys);
    game.update();
    applyPhaseRequest();
    game.tickAll();
    applyPhaseRequest();
  }
};

TEST_F(PracticeTest, EachSectionStartsWhereItsTimelineDoes) {
  const auto ordinary = startSession();
  const int lives = ordinary->player.lives;
  const double gauge = ordinary->player.gauge;

  struct Start {
    PracticeSection section;
    bool secondHalf;
    // What the section's first frame has put on the stage.
    int roseBoxes, midBosses, bosses;
    bool stageMusic, bossMusic;
  };
  const Start starts[] = {
      {PracticeSection::FirstHalf, false, 0, 0, 0, true, false},
      {PracticeSection::ToyBoxes, false, 5, 0, 0, true, false},
      {PracticeSection::MidBoss, false, 0, 1, 0, true, false},
      // The second half's first row comes at its count 1: the second frame.
      {PracticeSection::SecondHalf, true, 0, 0, 0, true, false},
      {PracticeSection::Boss, true, 0, 0, 1, false, true},
  };
  for (const Start& start : starts) {
    const std::string name = practiceSectionName(start.section);
    platform::sound().stop(bgmStage);
    platform::sound().stop(bgmBoss);
    const auto game = startPractice(start.section);
    EXPECT_EQ(game->player.lives, lives) << name;
    EXPECT_EQ(game->player.gauge, gauge) << name;
    EXPECT_EQ(sessionState.scoreDigits.str(), "0000000000") << name;
    frame(*game);
    EXPECT_EQ(dynamic_cast<STAGE1L*>(game->stage.get()) != nullptr, start.secondHalf) << name;
    EXPECT_EQ(countIn<IToyBox003>(game->enemyList), start.roseBoxes) << name;
    EXPECT_EQ(countIn<BossMiddle>(game->enemyList), start.midBosses) << name;
    EXPECT_EQ(countIn<Boss>(game->enemyList), start.bosses) << name;
    EXPECT_EQ(headless.soundPlaying(bgmStage), start.stageMusic) << name;
    EXPECT_EQ(headless.soundPlaying(bgmBoss), start.bossMusic) << name;
    if (start.section == PracticeSection::ToyBoxes) {
      // The first row of boxes, not a later one: blue, from the left edge.
      EXPECT_NEAR(game->enemyList.front()->x, 120 + 400.0 / 11, 1e-9);
    }
    if (start.section == PracticeSection::SecondHalf) {
      frame(*game);
      EXPECT_EQ(countIn<IEnemy007>(game->enemyList), 4);
      EXPECT_EQ(countIn<IToyBox004>(game->enemyList), 1);
    }
  }
}

TEST_F(PracticeTest, TheSameInputsPlayTheSameGame) {
  const auto play = [this] {
    const auto game = startPractice(PracticeSection::ToyBoxes);
    for (int i = 0; i < 600; ++i) {
      frame(*game, i % 40 < 20 ? std::initializer_list<int>{KEY_Z, KEY_LEFT}
                               : std::initializer_list<int>{KEY_Z, KEY_RIGHT});
    }
    return std::make_pair(game->stateHash(), sessionState.scoreDigits.str());
  };
  const auto first = play();
  EXPECT_NE(first.second, "0000000000") << "the boxes were shot";
  EXPECT_EQ(play(), first);
}

// The mid-boss finished by a bomb: the hand-over's frame still plays, and
// the next frame ends the practice without a step.
TEST_F(PracticeTest, TheFirstHalfIsOverInTheFrameAfterTheHandOver) {
  const auto game = startPractice(PracticeSection::MidBoss);
  game->player.invulnTimer = 100000;
  while (sessionState.gamePhase == GamePhase::Play) frame(*game);
  ASSERT_EQ(sessionState.gamePhase, GamePhase::DialogueFirst);
  sessionState.gamePhase = GamePhase::Play;  // the dialogue ends at once
  for (int i = 0; i < 200; ++i) frame(*game);
  BossMiddle* chill = nullptr;
  for (STGObject* object : game->enemyList) {
    if (auto* found = dynamic_cast<BossMiddle*>(object)) chill = found;
  }
  ASSERT_NE(chill, nullptr);
  chill->hp = 10.0;
  game->player.barrierState = 2;
  game->player.gauge = 500.0;
  frame(*game, {KEY_X});
  ASSERT_NE(dynamic_cast<STAGE1L*>(game->stage.get()), nullptr);
  EXPECT_EQ(sessionState.gamePhase, GamePhase::Play) << "the hand-over's frame is a frame of play";
  const int frames = sessionState.sessionFrame;
  frame(*game);
  EXPECT_EQ(sessionState.gamePhase, GamePhase::PracticeOver);
  EXPECT_EQ(sessionState.sessionFrame, frames) << "no step in the frame that ends the practice";
}

}  // namespace
