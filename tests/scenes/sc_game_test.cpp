// SPDX-License-Identifier: MIT
#include "scenes/sc_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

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

  void startGame(int mode, std::vector<std::uint8_t> bytes = {}) {
    replayMode = mode;
    replayBytes = std::move(bytes);
    game = std::make_unique<scGame>();
    game->enter();
    game->start();
  }
  // One frame as the scene runner runs it: input first.
  void runFrame(std::initializer_list<int> keys = {}) {
    holdKeys(keys);
    game->frame();
  }
  void TearDown() override {
    if (game) game->leave();
    game.reset();
    replayMode = 0;
    replayBytes.clear();
  }

  std::unique_ptr<scGame> game;
};

TEST_F(ScGameTest, LivePlayRecordsOneBytePerPlayFrameButNothingAroundAPause) {
  startGame(0);
  runFrame({KEY_LEFT});
  runFrame({KEY_Z});
  ASSERT_EQ(replayBytes, (std::vector<std::uint8_t>{REPLAY_LEFT, REPLAY_SHOT}));

  runFrame({KEY_ESCAPE});  // pauses: no byte
  EXPECT_EQ(gamePhase, PHASE_PAUSE);
  runFrame({KEY_ESCAPE});  // still held: no new press
  runFrame({});
  runFrame({KEY_ESCAPE});  // resumes: the resume frame records nothing either
  EXPECT_EQ(gamePhase, PHASE_PLAY);
  EXPECT_EQ(replayBytes.size(), 2u);
  // The cursor stays in step with the recording.
  EXPECT_EQ(replayCursor, 2);
  EXPECT_EQ(sessionFrame, 2);

  runFrame({KEY_RIGHT});
  EXPECT_EQ(replayBytes, (std::vector<std::uint8_t>{REPLAY_LEFT, REPLAY_SHOT, REPLAY_RIGHT}));
  EXPECT_EQ(replayCursor, 3);
}

TEST_F(ScGameTest, StartInThePauseFrameDoesNotResume) {
  startGame(0);
  runFrame({});
  runFrame({KEY_ESCAPE});
  runFrame({});
  EXPECT_EQ(gamePhase, PHASE_PAUSE);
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
    startGame(0);
    runFrame({});  // the stage's first frame starts its music
    const SoundHandle music = boss ? bgmBoss : bgmStage;
    if (boss) {
      platform::sound().stop(bgmStage);
      platform::sound().play(bgmBoss, platform::PlayMode::Loop);
    }
    runFrame({KEY_ESCAPE});
    EXPECT_EQ(pausedMusic, boss ? 3 : 1);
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
  startGame(1, bytes);
  runFrame({});
  const double xAfterOne = game->session.player.x;
  runFrame({KEY_ESCAPE});  // the pause is live even in playback: its byte stays
  EXPECT_EQ(replayCursor, 1);
  EXPECT_EQ(gamePhase, PHASE_REPLAY_PAUSE) << "a replay pauses into its own menu";
  runFrame({});
  runFrame({KEY_ESCAPE});
  EXPECT_EQ(gamePhase, PHASE_REPLAY_PAUSE) << "only its Continue resumes";
  runFrame({KEY_Z});
  EXPECT_EQ(gamePhase, PHASE_PLAY);
  EXPECT_EQ(replayCursor, 1);
  EXPECT_DOUBLE_EQ(game->session.player.x, xAfterOne);
  runFrame({});
  runFrame({});
  EXPECT_EQ(game->session.player.x, xAfterOne + 2 * 4.0);
  runFrame({});
  EXPECT_EQ(gamePhase, PHASE_REPLAY_END);
  EXPECT_EQ(sessionFrame, 3);
}

TEST_F(ScGameTest, PHeldInPlaybackRunsTwoStepsPerFrameButNotInADemo) {
  const std::vector<std::uint8_t> idle(20, 0);
  for (int mode : {1, 2}) {
    startGame(mode, idle);
    runFrame({KEY_P});
    runFrame({KEY_P});
    EXPECT_EQ(sessionFrame, mode == 1 ? 4 : 2) << "mode " << mode;
    EXPECT_EQ(replayCursor, sessionFrame);
    EXPECT_EQ(game->sceneFrames, sessionFrame);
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
    startGame(1, bytes);
    while (sessionFrame < 500) {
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

// Drawing never changes the game: through a whole recorded game (both
// halves, both bosses and their explosions, to the clear) each frame drawn
// once more leaves the state as it was.
class DrawingTest : public ScGameTest {
 protected:
  // The game folder, for the dialogues the recording turns through.
  DrawingTest() : ScGameTest(false, QM_GAME_DIR) {}
};

TEST_F(DrawingTest, DrawingAFrameAgainChangesNothing) {
  std::ifstream file(std::string(QM_TEST_DATA_DIR) + "/replays/bot-boss.rpy", std::ios::binary);
  const auto replay =
      parseReplayFile(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {}));
  ASSERT_TRUE(replay);
  loadPictures();
  startGame(REPLAY_MODE_SLOT, replay->inputs);
  int frame = 0;
  while (gamePhase != PHASE_REPLAY_END && frame < 30000) {
    runFrame({});
    ++frame;
    const std::uint64_t before = game->session.stateHash();
    game->gameDraw();
    game->drawOverlays();
    ASSERT_EQ(game->session.stateHash(), before) << "frame " << frame << ", phase " << gamePhase;
  }
  EXPECT_GT(frame, 17000) << "the game reaches its clear";
}

// Live play that pauses now and then, with explosions in the air, and the
// playback of its recording: after every frame that recorded a byte, the
// live game and the playback frame that used that byte are the same game.
TEST_F(ScGameTest, APausedGameAndItsPlaybackAreTheSameGameFrameByFrame) {
  const std::vector<int> pauseAt = {150, 152, 300, 420, 555, 640};
  startGame(0);
  std::vector<std::uint64_t> live;
  int pauses = 0;
  for (int frame = 0; frame < 2000 && gamePhase < PHASE_CONTINUE_MENU; ++frame) {
    const std::size_t recorded = replayBytes.size();
    const int side = (frame / 40) % 2 ? KEY_LEFT : KEY_RIGHT;
    if (std::find(pauseAt.begin(), pauseAt.end(), frame) != pauseAt.end()) {
      runFrame({KEY_Z, side, KEY_ESCAPE});
      ++pauses;
      for (int wait = 0; wait < frame % 17; ++wait) runFrame({});
      runFrame({KEY_ESCAPE});
      ASSERT_EQ(gamePhase, PHASE_PLAY);
      EXPECT_EQ(replayBytes.size(), recorded) << "pausing and resuming record nothing";
      continue;
    }
    runFrame({KEY_Z, side});
    if (replayBytes.size() > recorded) live.push_back(game->session.stateHash());
  }
  ASSERT_EQ(pauses, 6) << "the game lasted " << live.size() << " play frames";
  ASSERT_GT(live.size(), 600u);
  std::vector<std::uint8_t> recording = replayBytes;
  recording.push_back(REPLAY_END);
  TearDown();

  startGame(1, recording);
  for (std::size_t frame = 0; frame < live.size(); ++frame) {
    runFrame({});
    ASSERT_EQ(game->session.stateHash(), live[frame]) << "playback frame " << frame;
  }
}

// The last life runs out in the drawing, after the frame's byte was taken:
// the recording drops it, as playback never moves its cursor past that
// frame, and no bit of it is left for the byte after a continue.
TEST_F(ScGameTest, TheFrameThatLosesTheLastLifeKeepsNoByte) {
  startGame(0);
  while (gamePhase != PHASE_CONTINUE_MENU && sessionFrame < 20000) {
    runFrame({KEY_LEFT, KEY_LSHIFT});
  }
  ASSERT_EQ(gamePhase, PHASE_CONTINUE_MENU);
  EXPECT_EQ(static_cast<int>(replayBytes.size()), sessionFrame - 1);
  EXPECT_EQ(replayByteOut, 0);
  EXPECT_EQ(replayCursor, sessionFrame - 1);
}

TEST_F(ScGameTest, ADemoEndsAtAnyButtonAndAtItsEndMarker) {
  startGame(2, {0, 0, REPLAY_END});
  runFrame({});
  EXPECT_FALSE(game->finished);
  runFrame({KEY_Z});
  EXPECT_TRUE(game->finished);
  EXPECT_EQ(nextScene, SCENE_TITLE);

  TearDown();
  startGame(2, {REPLAY_END});
  runFrame({});
  EXPECT_TRUE(game->finished);
  EXPECT_EQ(gamePhase, PHASE_PLAY);
}

TEST_F(ScGameTest, DemoPlayBlinksOnEvenSceneFrames) {
  startGame(2, std::vector<std::uint8_t>(10, 0));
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
    int phase, after;
  } cases[] = {{PHASE_DIALOGUE_FIRST, PHASE_PLAY},
               {PHASE_DIALOGUE_SECOND, PHASE_PLAY},
               {PHASE_DIALOGUE_FINAL, PHASE_CLEAR}};
  for (const Case& c : cases) {
    startGame(0);
    gamePhase = c.phase;
    runFrame({});
    EXPECT_EQ(gamePhase, c.after);
    // Even the frame that closes the last dialogue into the clear keeps its
    // byte: playback needs it to reach the clear.
    EXPECT_EQ(replayBytes.size(), 1u);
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
  startGame(0);
  playToStageCount(1200);
  EXPECT_EQ(lastDraw(), 38);
  playToStageCount(1350);
  EXPECT_EQ(lastDraw(), 7719);

  game->session.player.lives = 0;
  gamePhase = PHASE_CONTINUE_ACCEPTED;
  runFrame({});
  ASSERT_EQ(continuesUsed, 1);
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
    startGame(0);
    while (gamePhase != PHASE_CONTINUE_MENU && sessionFrame < 20000) runFrame({});
    ASSERT_EQ(gamePhase, PHASE_CONTINUE_MENU);
    runFrame({});
  };

  loseEveryLife();
  runFrame({KEY_Z});
  EXPECT_EQ(gamePhase, PHASE_CONTINUE_ACCEPTED);
  runFrame({});
  EXPECT_EQ(gamePhase, PHASE_PLAY);
  EXPECT_EQ(continuesUsed, 1);
  EXPECT_GT(game->session.player.lives, 0);
  const int frameAfterContinue = sessionFrame;
  for (int i = 0; i < 10; ++i) runFrame({});
  EXPECT_EQ(sessionFrame, frameAfterContinue + 10);
  TearDown();

  loseEveryLife();
  runFrame({KEY_UP});
  runFrame({KEY_Z});
  EXPECT_EQ(game->events.exitRequest, EXIT_GAME_OVER_BANNER);
  EXPECT_FALSE(game->finished);
  runFrame({});
  runFrame({KEY_Z});
  EXPECT_EQ(gamePhase, PHASE_NAME_ENTRY);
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
  EXPECT_EQ(gamePhase, PHASE_REPLAY_SAVE);
  EXPECT_FALSE(game->finished);
  runFrame({KEY_DOWN});
  runFrame({KEY_Z});
  EXPECT_TRUE(game->finished);
  EXPECT_EQ(nextScene, SCENE_TITLE);
  TearDown();

  loseEveryLife();
  runFrame({KEY_DOWN});
  runFrame({KEY_Z});
  EXPECT_TRUE(game->finished);
  EXPECT_EQ(nextScene, SCENE_GAME);
}

}  // namespace
