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
#include "core/state_hash.h"
#include "platform/platform.h"
#include "scenes/scene.h"

using platform::BlendMode;

scGame::~scGame() {
  if (inPlay.thePlayer == &session.player) inPlay.thePlayer = nullptr;
  if (inPlay.enemyList == &session.enemyList) inPlay.enemyList = nullptr;
  if (inPlay.enemyBulletList == &session.enemyBulletList) inPlay.enemyBulletList = nullptr;
  if (inPlay.shotList == &session.shotList) inPlay.shotList = nullptr;
}

void scGame::enter() {
  inPlay = {&session.player, &session.enemyList, &session.enemyBulletList, &session.shotList};
  endRequested = false;
}

void scGame::start() {
  preloadGraphics();
  sceneFrames = 0;
  session.resetSession();
  finished = false;
  events.reset();
  replayTape.replayByteOut = 0;
  replayTape.replayCursor = 0;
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
  if (!keepReplay) replayTape.replayBytes.clear();
}

void scGame::hashState(StateHasher& hasher) {
  session.hashState(hasher);
  events.hashState(hasher);
  ending.hashState(hasher);
  hasher.add(sceneFrames);
  hasher.add(endRequested);
  hasher.add(keepReplay);
  hasher.add(finished);
  hasher.addFields(replayTape);
  hasher.addFields(frameCommand);
}

void scGame::draw() const {
  drawPlayfield();
  drawOverlays();
}

void scGame::frame() {
  // P held while watching a replay runs one more frame, undrawn: the same
  // game, twice as fast.
  if (replayTape.replayMode == ReplayMode::Slot && inputState.keysNow[KEY_P] != 0) {
    runFrame(false);
  }
  if (endRequested) return;
  runFrame(true);
}

// The frame's picture sits between the two halves of its step: objects are
// drawn with the counts they had in the update, and age after.
void scGame::runFrame(bool drawn) {
  update();
  if (drawn) drawPlayfield();
  age(drawn);
  if (drawn) drawOverlays();
  endFrame();
}

bool scGame::showsPlayfield() const {
  switch (sessionState.gamePhase) {
    case GamePhase::StaffRoll:
    case GamePhase::Ending:
    case GamePhase::Pause:
    case GamePhase::ReplayPause:
    case GamePhase::ContinueMenu:
      return false;
    default:
      return true;
  }
}

void scGame::update() {
  makeCommand();
  phaseBeforeStep = sessionState.gamePhase;

  bool stepped = false;
  if (replayTape.replayMode == ReplayMode::Demo) {
    if (frameCommand.held(kButtonsWatchedByDemos)) {
      finished = true;
      program.nextScene = SceneCode::Title;
    }
    // A demo shows play only: whatever else comes ends it, after one more
    // step of play.
    if (sessionState.gamePhase != GamePhase::Play) {
      finished = true;
      program.nextScene = SceneCode::Title;
      sessionState.gamePhase = GamePhase::Play;
      session.update();
      stepped = true;
    }
  }
  if (!stepped) {
    switch (sessionState.gamePhase) {
      case GamePhase::Play:
      case GamePhase::ContinueAccepted:
        session.update();
        break;
      case GamePhase::Ending:
        ending.updatePages();
        break;
      case GamePhase::StaffRoll:
        ending.updateRoll();
        break;
      default:
        events.update(ending);
        break;
    }
  }
  applyPhaseRequest();
  phaseAfterUpdate = sessionState.gamePhase;
}

void scGame::age(bool drawn) {
  // A frame in which a menu ran (the one that resumes play from the pause
  // included) ran no session step, so nothing in play may age either:
  // otherwise a paused game would run ahead of its recording.
  // Drawers that move on with every picture (the heart's heading, the
  // star's spin, the cut-ins) and the bosses' places last drawn.
  if (drawn && showsPlayfield()) session.playfieldShown();
  if (events.menuFrameMark == 0 && showsPlayfield()) {
    ageEffects();
    session.tickAll();
    // The last life's countdown ends in the ticks.
    applyPhaseRequest();
  }
  // A dialogue the step began opens its file and reads its first line; the
  // input is looked at from the next frame on.
  if (isDialoguePhase(sessionState.gamePhase) && !events.dialogueOpen) {
    events.beginDialogue();
    applyPhaseRequest();
  }
  recordOrRead();
  actOnExitRequest();
}

void scGame::endFrame() {
  // Nothing built in this frame may leak into the next recorded byte.
  replayTape.replayByteOut = 0;
  sceneFrames += 1;
  events.menuFrameMark = 0;
}

void scGame::applyPhaseRequest() {
  const std::optional<GamePhase> next = takePhaseRequest();
  if (!next) return;
  // The continue menu shows the screen as it was when the last life was
  // lost.
  if (*next == GamePhase::ContinueMenu && sessionState.gamePhase != GamePhase::ContinueMenu) {
    captureScreen();
  }
  sessionState.gamePhase = *next;
}

// A frame that ends in play or a dialogue takes one byte: live play records
// it, playback moves its cursor past it. So does the frame that closes the
// last dialogue into the clear: its byte holds the turn that closed it,
// which playback needs to reach the clear too. A frame in which a menu ran
// takes none.
void scGame::recordOrRead() {
  const GamePhase phase = sessionState.gamePhase;
  if (takesReplayBytes(phase)) replayTape.replayCursor += 1;
  const bool closedADialogue =
      isDialoguePhase(phaseBeforeStep) && !takesReplayBytes(phaseAfterUpdate);
  if (!playingBack() && events.menuFrameMark == 0 && (takesReplayBytes(phase) || closedADialogue)) {
    replayTape.replayBytes.push_back(replayTape.replayByteOut);
  }
}

void scGame::actOnExitRequest() {
  if (events.exitRequest == EXIT_NEW_GAME) {
    endRequested = true;
    keepReplay = true;
    if (!playingBack()) replayTape.replayBytes.clear();
    stopMusic(bgmStage);
    finished = true;
    program.nextScene = SceneCode::Game;
  } else if (events.exitRequest == EXIT_TITLE) {
    finished = true;
    program.nextScene = SceneCode::Title;
    stopMusic(bgmStage);
  }
}

void scGame::captureScreen() {
  platform::Graphics& graphics = platform::graphics();
  if (pauseCapture == platform::kNoHandle)
    pauseCapture = graphics.makeImage(platform::kScreenWidth, platform::kScreenHeight, false);
  graphics.captureScreen(0, 0, platform::kScreenWidth, platform::kScreenHeight, pauseCapture);
}

void scGame::enterPause() {
  events.started = 0;
  sessionState.gamePhase = GamePhase::Pause;
  captureScreen();
  if (platform::sound().isPlaying(bgmStage)) {
    platform::sound().stop(bgmStage);
    sessionState.pausedMusic = PausedMusic::Stage;
  }
  if (platform::sound().isPlaying(bgmBoss)) {
    platform::sound().stop(bgmBoss);
    sessionState.pausedMusic = PausedMusic::Boss;
  }
  events.pauseJustEntered = 1;
  events.menuFrameMark = -1;
}

void scGame::takeReplayByte() {
  ReplayTape& tape = replayTape;
  tape.replayByteIn = 0;
  if (!playingBack() || tape.replayCursor < 0 ||
      tape.replayCursor >= static_cast<int>(tape.replayBytes.size())) {
    return;
  }
  const std::uint8_t byte = tape.replayBytes[static_cast<std::size_t>(tape.replayCursor)];
  if (byte == REPLAY_END) {
    sessionState.gamePhase = GamePhase::ReplayEnd;
    if (tape.replayMode == ReplayMode::Demo) {
      finished = true;
      program.nextScene = SceneCode::Title;
    }
  } else {
    tape.replayByteIn = byte;
  }
}

// The frame's command, made once before anything of the frame runs: the
// buttons first (START may pause), then the replay byte, whose bits mean
// what the phase the frame runs makes of them.
void scGame::makeCommand() {
  takeFrameButtons();
  if (sessionState.gamePhase == GamePhase::Play && frameCommand.pressed(BTN_START)) enterPause();
  takeReplayByte();
  decideReplayByte(isDialoguePhase(sessionState.gamePhase) ? ReplayByteMeaning::Dialogue
                                                           : ReplayByteMeaning::Play);
}

// The paused scene shows as a dim negative over black.
void scGame::drawInvertedCapture() const {
  platform::Graphics& graphics = platform::graphics();
  graphics.setBlendMode(BlendMode::InvertedAlpha, 100);
  graphics.drawImage(0, 0, pauseCapture, false);
  graphics.setBlendMode(BlendMode::None, 255);
  graphics.setBrightness(255, 255, 255);
}

void scGame::drawPlayfield() const {
  const RandomDrawLock noRandomWhileDrawing;
  platform::Graphics& graphics = platform::graphics();
  graphics.setDrawTarget(platform::kBackBuffer);
  graphics.clearTarget();
  // The bosses draw their bars into this layer while the playfield draws.
  graphics.setDrawTarget(offscreen640x320);
  graphics.clearTarget();
  graphics.drawBox(0, 0, platform::kScreenWidth, platform::kScreenHeight, platform::kBlack, true);
  graphics.setDrawTarget(platform::kBackBuffer);

  switch (sessionState.gamePhase) {
    case GamePhase::StaffRoll:
      graphics.clearTarget();
      graphics.drawImage(0, ending.rollY, ending.staffRollPicture, false);
      break;
    case GamePhase::Ending:
      ending.drawPage();
      break;
    case GamePhase::Pause:
    case GamePhase::ReplayPause:
      drawInvertedCapture();
      break;
    case GamePhase::ContinueMenu:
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

void scGame::drawOverlays() const {
  const RandomDrawLock noRandomWhileDrawing;
  // Read after the step's second half, which may have ended the game in
  // this very frame.
  const GamePhase phase = sessionState.gamePhase;
  if (phase != GamePhase::Ending && phase != GamePhase::StaffRoll && phase != GamePhase::Play) {
    events.draw(ending);
  }
  if (replayTape.replayMode == ReplayMode::Demo && sceneFrames % 2 == 0) {
    drawSpriteText(250, 220, "DEMO PLAY", true);
  }
}
