// SPDX-License-Identifier: MIT
#include "frontend/event_control.h"

#include "core/frame_command.h"
#include "core/input.h"
#include "core/session_globals.h"
#include "frontend/ending.h"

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

void EventControl::update(Ending& ending) {
  if (!started) {
    menuCursor = 0;
    exitRequest = EXIT_NONE;
    lineIndex = 0;
    started = 1;
  }
  // The game-over banner waits for SHOT, which opens the name entry.
  if (exitRequest == EXIT_GAME_OVER_BANNER) {
    if (frameCommand.pressed(BTN_SHOT)) {
      openNameEntryFromBanner();
      return;
    }
  } else if (gamePhase == PHASE_PAUSE || gamePhase == PHASE_CONTINUE_MENU) {
    pauseMenuStep();
  }

  switch (gamePhase) {
    case PHASE_CLEAR:
      clearTallyStep(ending);
      break;
    case PHASE_NAME_ENTRY:
      nameEntryStep();
      break;
    case PHASE_PRACTICE_OVER:
      practiceOverStep();
      break;
    case PHASE_REPLAY_SAVE:
    case PHASE_REPLAY_SLOTS:
    case PHASE_REPLAY_END:
    case PHASE_REPLAY_PAUSE:
      replayScreenStep();
      break;
    default:
      if (isDialoguePhase(gamePhase)) dialogueStep();
      break;
  }
}

void EventControl::draw(Ending&) {
  if (exitRequest == EXIT_GAME_OVER_BANNER) {
    drawGameOverBanner();
    return;
  }
  switch (gamePhase) {
    case PHASE_PAUSE:
    case PHASE_CONTINUE_MENU:
      // A replay that just lost its last life hands over to its end menu
      // in the next update; its continue menu is never shown.
      if (replayMode != REPLAY_MODE_SLOT) drawPauseMenu();
      break;
    case PHASE_CLEAR:
      drawClearScreen();
      break;
    case PHASE_NAME_ENTRY:
      drawNameEntry();
      break;
    case PHASE_REPLAY_SAVE:
    case PHASE_REPLAY_SLOTS:
    case PHASE_REPLAY_END:
    case PHASE_REPLAY_PAUSE:
      drawReplayScreen();
      break;
    default:
      if (isDialoguePhase(gamePhase)) drawDialogue();
      break;
  }
}
