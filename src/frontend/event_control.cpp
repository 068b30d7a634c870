#include "frontend/event_control.h"

#include <cstring>

#include "assets/catalogue.h"
#include "core/input.h"
#include "core/session_globals.h"
#include "platform/platform.h"

namespace {

void stopStageMusic() {
  platform::Sound& sound = platform::sound();
  if (sound.isPlaying(bgmStage)) sound.stop(bgmStage);
  if (sound.isPlaying(bgmBoss)) sound.stop(bgmBoss);
}

}  // namespace

void fillLetterGrid(char (&grid)[28]) {
  static const char kRows[4][8] = {"ABCDEFG", "HIJKLMN", "OPQRSTU", "VWXYZ_@"};
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 7; ++column) grid[row + 4 * column] = kRows[row][column];
  }
}

void EventControl::reset() {
  started = 0;
  menuCursor = 0;
  exitRequest = EXIT_NONE;
  lineIndex = 0;
  linesRead = 0;
  secondRowShown = 0;
  speakerCode = 0;
  bannerCount = 0;
  dialogueOpen = 0;
  repeatCount = 0;
  gridCursor = 0;
  namePos = 0;
  tallyStep = 0;
  lineTimer = 0;
  pauseJustEntered = 0;
  menuFrameMark = 0;
  fillLetterGrid(letterGrid);
  setDigits(0, clearScore);
}

void EventControl::update(Ending&) {
  if (!started) {
    menuCursor = 0;
    exitRequest = EXIT_NONE;
    lineIndex = 0;
    started = 1;
  }
  if (gamePhase == PHASE_PAUSE) {
    pauseMenuStep();
  } else if (gamePhase == PHASE_CONTINUE_MENU) {
    continueMenuStep();
  }
  if (gamePhase == PHASE_DIALOGUE_FIRST || gamePhase == PHASE_DIALOGUE_SECOND ||
      gamePhase == PHASE_DIALOGUE_FINAL) {
    dialogueStep();
  }
}

void EventControl::draw(Ending&) {}

// The dialogue screens come with their text files; until then a dialogue
// ends at once, exactly as when its file cannot be opened.
void EventControl::dialogueStep() {
  gamePhase = gamePhase == PHASE_DIALOGUE_FINAL ? PHASE_CLEAR : PHASE_PLAY;
  dialogueOpen = 0;
}

// The pause menu's items come with the menu screens; START already resumes.
void EventControl::pauseMenuStep() {
  menuFrameMark += 1;
  if (buttonPressed(0, BTN_START) && !pauseJustEntered) resumePlay();
  pauseJustEntered = 0;
  started = 1;
}

// The continue menu comes with the menu screens; SHOT returns to the title
// so that a lost game never leaves the player stuck.
void EventControl::continueMenuStep() {
  menuFrameMark += 1;
  if (buttonPressed(0, BTN_SHOT)) {
    exitRequest = EXIT_TITLE;
    stopStageMusic();
  }
  pauseJustEntered = 0;
  started = 1;
}

void EventControl::resumePlay() {
  replayCursor -= 1;
  gamePhase = PHASE_PLAY;
  if (pausedMusic == 1) platform::sound().play(bgmStage, platform::PlayMode::Loop, false);
  if (pausedMusic == 3) platform::sound().play(bgmBoss, platform::PlayMode::Loop, false);
}
