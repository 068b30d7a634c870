// SPDX-License-Identifier: MIT
#include "scenes/sc_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "app/game_run.h"
#include "assets/catalogue.h"
#include "assets/effect_pool.h"
#include "core/frame_command.h"
#include "core/input.h"
#include "core/random.h"
#include "frontend/replay_file.h"
#include "scenes/scene.h"
#include "support/session_fixture.h"

namespace {

class ScGameTest : public SessionTest {
 protected:
  ScGameTest() = default;
  ScGameTest(bool recordLog, const char* root) : SessionTest(recordLog, root) {}

  void startGame(ReplayMode mode, std::vector<std::uint8_t> bytes = {}) {
    run = std::make_unique<GameRun>(GameTape{mode, std::move(bytes), {}});
    game = &run->scene();
  }
  // One frame as the scene runner runs it: input first.
  void runFrame(std::initializer_list<int> keys = {}) {
    holdKeys(keys);
    game->frame();
  }
  void TearDown() override {
    run.reset();
    game = nullptr;
    replayTape = {};
  }

  std::unique_ptr<GameRun> run;
  scGame* game = nullptr;
};

TEST_F(ScGameTest, LivePlayRecordsOneBytePerPlayFrameButNothingAroundAPause) {
  startGame(ReplayMode::Live);
  runFrame({KEY_LEFT});
  runFrame({KEY_Z});
  ASSERT_EQ(replayTape.replayBytes, (std::vector<std::uint8_t>{REPLAY_LEFT, REPLAY_SHOT}));

  runFrame({KEY_ESCAPE});  // pauses: no byte
  EXPECT_EQ(sessionState.gamePhase, GamePhase::Pause);
  runFrame({KEY_ESCAPE});  // still held: no new press
  runFrame({});
  runFrame({KEY_ESCAPE});  // resumes: the resume frame records nothing either
  EXPECT_EQ(sessionState.gamePhase, GamePhase::Play);
  EXPECT_EQ(replayTape.replayBytes.size(), 2u);
  // The cursor stays in step with the recording.
  EXPECT_EQ(replayTape.replayCursor, 2);
  EXPECT_EQ(sessionState.sessionFrame, 2);

  runFrame({KEY_RIGHT});
  EXPECT_EQ(replayTape.replayBytes,
            (std::vector<std::uint8_t>{REPLAY_LEFT, REPLAY_SHOT, REPLAY_RIGHT}));
  EXPECT_EQ(replayTape.replayCursor, 3);
}

TEST_F(ScGameTest, StartInThePauseFrameDoesNotResume) {
  startGame(ReplayMode::Live);
  runFrame({});
  runFrame({KEY_ESCAPE});
  runFrame({});
  EXPECT_EQ(sessionState.gamePhase, GamePhase::Pause);
}

TEST_F(ScGameTest, PauseStopsTheMusicAndResumeRestartsItWhereItStopped) {
  // Any existing file gives the headless platform a music handle.
  const char* kMusicFile = "qm_session_test_music.ogg";
  std::ofstream(kMusicFile) << "music";
  bgmStage = platform::sound().loadMusic(kMusicFile);
  bgmBoss = platform::sound().loadMusic(kMusicFile);
  std::remove(kMusicFile);
  ASSERT_NE(bgmBoss, platform::kNoHandle);

  for (bool boss : {false, true}) {
    startGame(ReplayMode::Live);
    runFrame({});  // the stage's first frame starts its music
    const SoundHandle music = boss ? bgmBoss : bgmStage;
    if (boss) {
      platform::sound().stop(bgmStage);
      platform::sound().play(bgmBoss, platform::PlayMode::Loop);
    }
    runFrame({KEY_ESCAPE});
    EXPECT_EQ(sessionState.pausedMusic, boss ? PausedMusic::Boss : PausedMusic::Stage);
    EXPECT_FALSE(headless.soundPlaying(music));
    EXPECT_FALSE(headless.entries("captureScreen").empty());
    runFrame({});
    headless.clearLog();
    runFrame({KEY_ESCAPE});
    EXPECT_TRUE(headless.soundPlaying(music));
    const auto plays = headless.entries("play");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_NE(plays[0].args.find("fromTop=0"), std::string::npos) << plays[0].args;
    TearDown();
  }
  resetCatalogueGlobals();
}

TEST_F(ScGameTest, PlaybackConsumesTheRecordedBytesAcrossAPauseAndStopsAtTheEndMarker) {
  const std::vector<std::uint8_t> bytes = {REPLAY_RIGHT, REPLAY_RIGHT, REPLAY_RIGHT, REPLAY_END};
  startGame(ReplayMode::Slot, bytes);
  runFrame({});
  const double xAfterOne = game->session.player.x;
  runFrame({KEY_ESCAPE});  // the pause is live even in playback: its byte stays
  EXPECT_EQ(replayTape.replayCursor, 1);
  EXPECT_EQ(sessionState.gamePhase, GamePhase::ReplayPause) << "a replay pauses into its own menu";
  runFrame({});
  runFrame({KEY_ESCAPE});
  EXPECT_EQ(sessionState.gamePhase, GamePhase::ReplayPause) << "only its Continue resumes";
  runFrame({KEY_Z});
  EXPECT_EQ(sessionState.gamePhase, GamePhase::Play);
  EXPECT_EQ(replayTape.replayCursor, 1);
  EXPECT_DOUBLE_EQ(game->session.player.x, xAfterOne);
  runFrame({});
  runFrame({});
  EXPECT_EQ(game->session.player.x, xAfterOne + 2 * 4.0);
  runFrame({});
  EXPECT_EQ(sessionState.gamePhase, GamePhase::ReplayEnd);
  EXPECT_EQ(sessionState.sessionFrame, 3);
}

TEST_F(ScGameTest, PHeldInPlaybackRunsTwoStepsPerFrameButNotInADemo) {
  const std::vector<std::uint8_t> idle(20, 0);
  for (ReplayMode mode : {ReplayMode::Slot, ReplayMode::Demo}) {
    startGame(mode, idle);
    runFrame({KEY_P});
    runFrame({KEY_P});
    EXPECT_EQ(sessionState.sessionFrame, mode == ReplayMode::Slot ? 4 : 2);
    EXPECT_EQ(replayTape.replayCursor, sessionState.sessionFrame);
    EXPECT_EQ(game->sceneFrames, sessionState.sessionFrame);
    TearDown();
  }
}

// Watching a replay with P held must show the same game: the undrawn extra
// step ages the effects and ticks the objects as a drawn frame does, or
// every enemy's schedule would fall behind its moves.
TEST_F(ScGameTest, FastForwardWatchesTheSameGame) {
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < 600; ++i) {
    bytes.push_back(REPLAY_SHOT | ((i / 40) % 2 ? REPLAY_LEFT : REPLAY_RIGHT));
  }
  auto playTo500 = [&](bool fastForward) {
    startGame(ReplayMode::Slot, bytes);
    while (sessionState.sessionFrame < 500) {
      if (fastForward) {
        runFrame({KEY_P});
      } else {
        runFrame({});
      }
    }
    const std::uint64_t state = game->session.stateHash();
    TearDown();
    return state;
  };
  EXPECT_EQ(playTo500(true), playTo500(false));
}

// Live play that pauses now and then, with explosions in the air, and the
// playback of its recording: after every frame that recorded a byte, the
// live game and the playback frame that used that byte are the same game.
TEST_F(ScGameTest, APausedGameAndItsPlaybackAreTheSameGameFrameByFrame) {
  const std::vector<int> pauseAt = {150, 152, 300, 420, 555, 640};
  startGame(ReplayMode::Live);
  std::vector<std::uint64_t> live;
  int pauses = 0;
  for (int frame = 0; frame < 2000 && sessionState.gamePhase < GamePhase::ContinueMenu; ++frame) {
    const std::size_t recorded = replayTape.replayBytes.size();
    const int side = (frame / 40) % 2 ? KEY_LEFT : KEY_RIGHT;
    if (std::find(pauseAt.begin(), pauseAt.end(), frame) != pauseAt.end()) {
      runFrame({KEY_Z, side, KEY_ESCAPE});
      ++pauses;
      for (int wait = 0; wait < frame % 17; ++wait) runFrame({});
      runFrame({KEY_ESCAPE});
      ASSERT_EQ(sessionState.gamePhase, GamePhase::Play);
      EXPECT_EQ(replayTape.replayBytes.size(), recorded) << "pausing and resuming record nothing";
      continue;
    }
    runFrame({KEY_Z, side});
    if (replayTape.replayBytes.size() > recorded) live.push_back(game->session.stateHash());
  }
  ASSERT_EQ(pauses, 6) << "the game lasted " << live.size() << " play frames";
  ASSERT_GT(live.size(), 600u);
  std::vector<std::uint8_t> recording = replayTape.replayBytes;
  recording.push_back(REPLAY_END);
  TearDown();

  startGame(ReplayMode::Slot, recording);
  for (std::size_t frame = 0; frame < live.size(); ++frame) {
    runFrame({});
    ASSERT_EQ(game->session.stateHash(), live[frame]) << "playback frame " << frame;
  }
}

// The last life's countdown runs out in the ticks after the drawing: that
// frame records no byte, as playback never moves its cursor past it, and
// no bit of it is left for the byte after a continue. The continue menu
// shows the picture of that frame.
TEST_F(ScGameTest, TheFrameThatLosesTheLastLifeKeepsNoByte) {
  startGame(ReplayMode::Live);
  while (sessionState.gamePhase != GamePhase::ContinueMenu && sessionState.sessionFrame < 20000) {
    headless.clearLog();
    runFrame({KEY_LEFT, KEY_LSHIFT});
  }
  ASSERT_EQ(sessionState.gamePhase, GamePhase::ContinueMenu);
  const auto log = headless.log();
  const auto captured = std::find_if(log.begin(), log.end(),
                                     [](const auto& entry) { return entry.op == "captureScreen"; });
  EXPECT_NE(captured, log.end()) << "the continue menu's picture is taken in that frame";
  EXPECT_EQ(static_cast<int>(replayTape.replayBytes.size()), sessionState.sessionFrame - 1);
  EXPECT_EQ(replayTape.replayByteOut, 0);
  EXPECT_EQ(replayTape.replayCursor, sessionState.sessionFrame - 1);
}

TEST_F(ScGameTest, ADemoEndsAtAnyButtonAndAtItsEndMarker) {
  startGame(ReplayMode::Demo, {0, 0, REPLAY_END});
  runFrame({});
  EXPECT_FALSE(game->finished);
  runFrame({KEY_Z});
  EXPECT_TRUE(game->finished);
  EXPECT_EQ(program.nextScene, SceneCode::Title);

  TearDown();
  startGame(ReplayMode::Demo, {REPLAY_END});
  runFrame({});
  EXPECT_TRUE(game->finished);
  EXPECT_EQ(sessionState.gamePhase, GamePhase::Play);
}

TEST_F(ScGameTest, DemoPlayBlinksOnEvenSceneFrames) {
  startGame(ReplayMode::Demo, std::vector<std::uint8_t>(10, 0));
  // The large sprite font draws "DEMO PLAY" one cell per letter at y 220.
  auto demoLetters = [this] {
    int letters = 0;
    for (const auto& entry : headless.log()) {
      if (entry.op.rfind("drawImage", 0) == 0 && entry.args.find("y=220") != std::string::npos) {
        ++letters;
      }
    }
    return letters;
  };
  std::vector<bool> shown;
  for (int frame = 0; frame < 4; ++frame) {
    headless.clearLog();
    runFrame({});
    shown.push_back(demoLetters() > 0);
  }
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));
}

TEST_F(ScGameTest, ADialogueWithoutItsFileEndsAtOnce) {
  struct Case {
    GamePhase phase, after;
  } cases[] = {{GamePhase::DialogueFirst, GamePhase::Play},
               {GamePhase::DialogueSecond, GamePhase::Play},
               {GamePhase::DialogueFinal, GamePhase::Clear}};
  for (const Case& c : cases) {
    startGame(ReplayMode::Live);
    sessionState.gamePhase = c.phase;
    runFrame({});
    EXPECT_EQ(sessionState.gamePhase, c.after);
    // Even the frame that closes the last dialogue into the clear keeps its
    // byte: playback needs it to reach the clear.
    EXPECT_EQ(replayTape.replayBytes.size(), 1u);
    TearDown();
  }
}

// A game draws one sequence of numbers from seed 0 to its end, whatever
// the generator held before the game began, and a continue does not start
// it over. The fungus waves at stage counts 1200, 1350 and 1500 each draw one.
TEST_F(ScGameTest, EveryGameDrawsFromSeedZeroOnAndAContinueGoesOnWithTheSameSequence) {
  auto lastDraw = [] { return static_cast<int>((randomState() >> 16) & 0x7FFF); };
  auto playToStageCount = [this](int count) {
    game->session.player.invulnTimer = 1 << 30;
    while (game->session.stage->count <= count) runFrame({});
  };
  seedRandom(0x5EED1234u);
  startGame(ReplayMode::Live);
  playToStageCount(1200);
  EXPECT_EQ(lastDraw(), 38);
  playToStageCount(1350);
  EXPECT_EQ(lastDraw(), 7719);

  game->session.player.lives = 0;
  sessionState.gamePhase = GamePhase::ContinueAccepted;
  runFrame({});
  ASSERT_EQ(sessionState.continuesUsed, 1);
  EXPECT_EQ(lastDraw(), 7719);
  playToStageCount(1500);
  EXPECT_EQ(lastDraw(), 21238);
}

// Out of lives: Continue revives the player and the game goes on with the
// continue counted; End shows the game-over banner, whose SHOT opens the
// name entry and the replay question, which returns to the title; Retry
// starts a new game.
TEST_F(ScGameTest, TheContinueMenuLeadsOnEveryWay) {
  auto loseEveryLife = [this] {
    startGame(ReplayMode::Live);
    while (sessionState.gamePhase != GamePhase::ContinueMenu && sessionState.sessionFrame < 20000)
      runFrame({});
    ASSERT_EQ(sessionState.gamePhase, GamePhase::ContinueMenu);
    runFrame({});
  };

  loseEveryLife();
  runFrame({KEY_Z});
  EXPECT_EQ(sessionState.gamePhase, GamePhase::ContinueAccepted);
  runFrame({});
  EXPECT_EQ(sessionState.gamePhase, GamePhase::Play);
  EXPECT_EQ(sessionState.continuesUsed, 1);
  EXPECT_GT(game->session.player.lives, 0);
  const int frameAfterContinue = sessionState.sessionFrame;
  for (int i = 0; i < 10; ++i) runFrame({});
  EXPECT_EQ(sessionState.sessionFrame, frameAfterContinue + 10);
  TearDown();

  loseEveryLife();
  runFrame({KEY_UP});
  runFrame({KEY_Z});
  EXPECT_EQ(game->events.exitRequest, EXIT_GAME_OVER_BANNER);
  EXPECT_FALSE(game->finished);
  runFrame({});
  runFrame({KEY_Z});
  EXPECT_EQ(sessionState.gamePhase, GamePhase::NameEntry);
  // The end key offers the default name, the next SHOT enters it; the
  // ranking stays in memory, as nothing may be written in the test's folder.
  headless.setReadOnly(true);
  testing::internal::CaptureStderr();
  runFrame({KEY_ESCAPE});
  runFrame({KEY_Z});
  runFrame({});
  EXPECT_FALSE(game->finished);
  runFrame({KEY_Z});
  testing::internal::GetCapturedStderr();
  // Then the question whether to keep the replay: "保存しない".
  EXPECT_EQ(sessionState.gamePhase, GamePhase::ReplaySave);
  EXPECT_FALSE(game->finished);
  runFrame({KEY_DOWN});
  runFrame({KEY_Z});
  EXPECT_TRUE(game->finished);
  EXPECT_EQ(program.nextScene, SceneCode::Title);
  TearDown();

  loseEveryLife();
  runFrame({KEY_DOWN});
  runFrame({KEY_Z});
  EXPECT_TRUE(game->finished);
  EXPECT_EQ(program.nextScene, SceneCode::Game);
}

}  // namespace
