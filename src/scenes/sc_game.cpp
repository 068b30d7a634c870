// SPDX-License-Identifier: MIT
#include "scenes/sc_game.h"

#include "assets/catalogue.h"
#include "assets/effect_pool.h"
#include "assets/graphic_map.h"
#include "assets/sprite_text.h"
#include "core/frame_command.h"
#include "core/input.h"
#include "core/random.h"
#include "core/session_globals.h"
#include "platform/platform.h"
#include "scenes/scene.h"

using platform::BlendMode;

namespace {}  // namespace

scGame::~scGame() {
  if (thePlayer == &session.player) thePlayer = nullptr;
  if (enemyList == &session.enemyList) enemyList = nullptr;
  if (enemyBulletList == &session.enemyBulletList) enemyBulletList = nullptr;
  if (shotList == &session.shotList) shotList = nullptr;
}

void scGame::enter() {
  thePlayer = &session.player;
  enemyList = &session.enemyList;
  enemyBulletList = &session.enemyBulletList;
  shotList = &session.shotList;
  endRequested = false;
}

void scGame::start() {
  preloadGraphics();
  sceneFrames = 0;
  session.resetSession();
  finished = false;
  events.reset();
  replayByteOut = 0;
  replayCursor = 0;
  pausedMusic = 0;
  ending.rollFrames = 0;
  ending.begin(0);
  keepReplay = false;
}

void scGame::leave() {
  if (events.dialogueOpen) {
    platform::files().close(events.dialogueFile);
    events.dialogueOpen = 0;
  }
  platform::sound().stop(bgmStage);
  if (!keepReplay) replayBytes.clear();
}

void scGame::countFrame() {
  if (gamePhase < PHASE_PAUSE) {
    replayCursor += 1;
  } else if (byteRecorded && phaseAfterUpdate < PHASE_PAUSE) {
    // The phase left play during the drawing (the last life lost): like
    // playback, which does not move its cursor past this frame, the
    // recording keeps no byte for it.
    replayBytes.pop_back();
  }
  byteRecorded = false;
  // Nothing built in this frame may leak into the next recorded byte.
  replayByteOut = 0;
  sceneFrames += 1;
}

bool scGame::showsPlayfield() const {
  switch (gamePhase) {
    case PHASE_STAFF_ROLL:
    case PHASE_ENDING:
    case PHASE_PAUSE:
    case PHASE_REPLAY_PAUSE:
    case PHASE_CONTINUE_MENU:
      return false;
    default:
      return true;
  }
}

void scGame::ageAndTick() {
  // A frame in which a menu ran (the one that resumes play from the pause
  // included) ran no session step, so nothing in play may age either:
  // otherwise a paused game would run ahead of its recording.
  if (events.menuFrameMark != 0 || !showsPlayfield()) return;
  ageEffects();
  session.tickAll();
}

void scGame::frame() {
  // P held while watching a replay runs one more step, undrawn. The step
  // still ages and ticks everything as a drawn frame does: without the
  // ticks the enemies' schedules would fall behind their moves and the
  // replay would show another game than the one recorded.
  if (replayMode == REPLAY_MODE_SLOT && inputState.keysNow[KEY_P] != 0) {
    gameUpdate();
    ageAndTick();
    countFrame();
    events.menuFrameMark = 0;
  }
  if (endRequested) return;
  gameUpdate();
  gameDraw();
  // The bosses keep the place they were drawn at, to pick the next
  // picture by how they moved since.
  if (showsPlayfield()) session.playfieldShown();
  ageAndTick();
  drawOverlays();
  countFrame();
  events.menuFrameMark = 0;
}

void scGame::enterPause() {
  events.started = 0;
  gamePhase = PHASE_PAUSE;
  platform::Graphics& graphics = platform::graphics();
  if (pauseCapture == platform::kNoHandle)
    pauseCapture = graphics.makeImage(platform::kScreenWidth, platform::kScreenHeight, false);
  graphics.captureScreen(0, 0, platform::kScreenWidth, platform::kScreenHeight, pauseCapture);
  if (platform::sound().isPlaying(bgmStage)) {
    platform::sound().stop(bgmStage);
    pausedMusic = 1;
  }
  if (platform::sound().isPlaying(bgmBoss)) {
    platform::sound().stop(bgmBoss);
    pausedMusic = 3;
  }
  events.pauseJustEntered = 1;
  events.menuFrameMark = -1;
}

void scGame::takeReplayByte() {
  replayByteIn = 0;
  if (!playingBack() || replayCursor < 0 || replayCursor >= static_cast<int>(replayBytes.size())) {
    return;
  }
  const std::uint8_t byte = replayBytes[static_cast<std::size_t>(replayCursor)];
  if (byte == REPLAY_END) {
    gamePhase = PHASE_REPLAY_END;
    if (replayMode == REPLAY_MODE_DEMO) {
      finished = true;
      nextScene = SCENE_TITLE;
    }
  } else {
    replayByteIn = byte;
  }
}

// The frame's command, made once before anything of the frame runs: the
// buttons first (START may pause), then the replay byte, whose bits mean
// what the phase the frame runs makes of them.
void scGame::makeCommand() {
  takeFrameButtons();
  if (gamePhase == PHASE_PLAY && frameCommand.pressed(BTN_START)) enterPause();
  takeReplayByte();
  decideReplayByte(isDialoguePhase(gamePhase) ? ReplayByteMeaning::Dialogue
                                              : ReplayByteMeaning::Play);
}

void scGame::gameUpdate() {
  makeCommand();
  const int phaseBeforeStep = gamePhase;

  bool stepped = false;
  if (replayMode == REPLAY_MODE_DEMO) {
    if (frameCommand.held(kButtonsWatchedByDemos)) {
      finished = true;
      nextScene = SCENE_TITLE;
    }
    if (gamePhase > PHASE_PLAY) {
      finished = true;
      nextScene = SCENE_TITLE;
      gamePhase = PHASE_PLAY;
      session.update();
      stepped = true;
    }
  }
  if (!stepped) {
    switch (gamePhase) {
      case PHASE_PLAY:
      case PHASE_CONTINUE_ACCEPTED:
        session.update();
        break;
      case PHASE_ENDING:
        ending.updatePages();
        break;
      case PHASE_STAFF_ROLL:
        ending.updateRoll();
        break;
      default:
        events.update(ending);
        break;
    }
  }

  // A frame that ends in play or a dialogue is recorded, and so is the one
  // that closes the last dialogue into the clear: its byte holds the turn
  // that closed it, which playback needs to reach the clear too.
  phaseAfterUpdate = gamePhase;
  const bool closedADialogue = isDialoguePhase(phaseBeforeStep) && gamePhase >= PHASE_PAUSE;
  if (!playingBack() && events.menuFrameMark == 0 && (gamePhase < PHASE_PAUSE || closedADialogue)) {
    replayBytes.push_back(replayByteOut);
    byteRecorded = true;
  }

  if (events.exitRequest == EXIT_NEW_GAME) {
    endRequested = true;
    keepReplay = true;
    if (!playingBack()) replayBytes.clear();
    stopMusic(bgmStage);
    finished = true;
    nextScene = SCENE_GAME;
  } else if (events.exitRequest == EXIT_TITLE) {
    finished = true;
    nextScene = SCENE_TITLE;
    stopMusic(bgmStage);
  }
}

// The paused scene shows as a dim negative over black.
void scGame::drawInvertedCapture() {
  platform::Graphics& graphics = platform::graphics();
  graphics.setBlendMode(BlendMode::InvertedAlpha, 100);
  graphics.drawImage(0, 0, pauseCapture, false);
  graphics.setBlendMode(BlendMode::None, 255);
  graphics.setBrightness(255, 255, 255);
}

void scGame::gameDraw() {
  const RandomDrawLock noRandomWhileDrawing;
  platform::Graphics& graphics = platform::graphics();
  graphics.setDrawTarget(platform::kBackBuffer);
  graphics.clearTarget();
  // The bosses draw their bars into this layer while the playfield draws.
  graphics.setDrawTarget(offscreen640x320);
  graphics.clearTarget();
  graphics.drawBox(0, 0, platform::kScreenWidth, platform::kScreenHeight, platform::kBlack, true);
  graphics.setDrawTarget(platform::kBackBuffer);

  switch (gamePhase) {
    case PHASE_STAFF_ROLL:
      graphics.clearTarget();
      graphics.drawImage(0, ending.rollY, ending.staffRollPicture, false);
      break;
    case PHASE_ENDING:
      ending.drawPage();
      break;
    case PHASE_PAUSE:
    case PHASE_REPLAY_PAUSE:
      drawInvertedCapture();
      break;
    case PHASE_CONTINUE_MENU:
      if (events.exitRequest != EXIT_GAME_OVER_BANNER) {
        graphics.setBrightness(40, 40, 40);
        drawInvertedCapture();
      }
      break;
    default:
      session.draw();
      break;
  }
}

void scGame::drawOverlays() {
  const RandomDrawLock noRandomWhileDrawing;
  // Read after the ticks, which may have ended the game in this very frame.
  if (gamePhase != PHASE_ENDING && gamePhase != PHASE_STAFF_ROLL && gamePhase != PHASE_PLAY) {
    events.draw(ending);
  }

  if (replayMode == REPLAY_MODE_DEMO && sceneFrames % 2 == 0) {
    drawSpriteText(250, 220, "DEMO PLAY", true);
  }
  fps.draw(kFpsX, kFpsY);
  platform::system().present();
}
