// SPDX-License-Identifier: MIT
#include "frontend/event_control.h"

#include "core/frame_command.h"
#include "core/input.h"
#include "core/session_globals.h"
#include "core/state_hash.h"
#include "frontend/ending.h"

// The grid is stored column by column: the letter at (row, column) goes to index row + 4 * column.
// So indices 0 to 3 hold A, H, O and V, and index 27 holds '@'.
void fillLetterGrid(char (&grid)[28]) {
  static const char kRows[4][8] = {"ABCDEFG", "HIJKLMN", "OPQRSTU", "VWXYZ_@"};
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 7; ++column) grid[row + 4 * column] = kRows[row][column];
  }
}

// Fields not set here (partnerCode, lineCount, clearBonus, the two text buffers, slotList and
// dialogueFile) keep what the previous game left.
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
  // Only the first update after reset runs this; started stays 1 until the next reset.
  if (!started) {
    menuCursor = 0;
    exitRequest = EXIT_NONE;
    lineIndex = 0;
    started = 1;
  }
  // The game-over banner slides down, then waits for SHOT, which opens the
  // name entry.
  if (exitRequest == EXIT_GAME_OVER_BANNER) {
    // While the banner shows, the pause menu does not run. When SHOT opens the name entry, the
    // method returns before the switch below, because openNameEntryFromBanner has already run that
    // step.
    slideBanner();
    if (frameCommand.pressed(BTN_SHOT)) {
      openNameEntryFromBanner();
      return;
    }
  } else if (sessionState.gamePhase == GamePhase::Pause ||
             sessionState.gamePhase == GamePhase::ContinueMenu) {
    pauseMenuStep();
  }

  // A menu that handed over to another screen (a replay's own menus) runs
  // that screen in this same frame.
  const GamePhase phase = upcomingPhase();
  switch (phase) {
    case GamePhase::Clear:
      clearTallyStep(ending);
      break;
    case GamePhase::NameEntry:
      nameEntryStep();
      break;
    case GamePhase::PracticeOver:
      practiceOverStep();
      break;
    case GamePhase::ReplaySave:
    case GamePhase::ReplaySlots:
    case GamePhase::ReplayEnd:
    case GamePhase::ReplayPause:
      replayScreenStep();
      break;
    default:
      // Every phase not listed, play included, does nothing here unless it is a dialogue phase.
      if (isDialoguePhase(phase)) dialogueStep();
      break;
  }
}

void EventControl::draw(const Ending&) const {
  if (exitRequest == EXIT_GAME_OVER_BANNER) {
    drawGameOverBanner();
    return;
  }
  // Drawing follows the current phase, not the one requested, so a screen taken over in this
  // frame's update is drawn from the next frame on.
  switch (sessionState.gamePhase) {
    case GamePhase::Pause:
    case GamePhase::ContinueMenu:
      // A replay that just lost its last life hands over to its end menu
      // in the next update; its continue menu is never shown.
      if (replayTape.replayMode != ReplayMode::Slot) drawPauseMenu();
      break;
    case GamePhase::Clear:
      drawClearScreen();
      break;
    case GamePhase::NameEntry:
      drawNameEntry();
      break;
    case GamePhase::ReplaySave:
    case GamePhase::ReplaySlots:
    case GamePhase::ReplayEnd:
    case GamePhase::ReplayPause:
      drawReplayScreen();
      break;
    default:
      if (isDialoguePhase(sessionState.gamePhase)) drawDialogue();
      break;
  }
}

void EventControl::hashState(StateHasher& hasher) const {
  // This list fixes the order in which the values enter the hash. A field left out of it would
  // change without the checks noticing.
  for (const int value :
       {menuCursor,   linesRead,    lineIndex,     bannerCount,      secondRowShown,
        speakerCode,  partnerCode,  gridCursor,    lineCount,        repeatCount,
        namePos,      tallyStep,    lineTimer,     clearBonus,       exitRequest,
        dialogueOpen, dialogueFile, menuFrameMark, pauseJustEntered, started}) {
    hasher.add(value);
  }
  // The texts count only up to their terminators, while the grid and the slot list are hashed
  // whole as raw bytes.
  hasher.add(std::string_view(lineText));
  hasher.add(std::string_view(secondRow));
  hasher.addBytes(letterGrid, sizeof letterGrid);
  hasher.add(clearScore);
  hasher.addBytes(&slotList, sizeof slotList);
}
