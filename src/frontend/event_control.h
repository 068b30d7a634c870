// SPDX-License-Identifier: MIT
// Everything that interrupts play inside a game (dialogues, the pause and
// continue menus, the clear tally, the game-over banner, the name entry, the
// replay screens) is driven by the game scene's one EventControl. Each
// screen's step and drawing live in a file of their own.
#pragma once

#include "assets/digit_string.h"
#include "frontend/replay_slots.h"
#include "platform/types.h"

class Ending;
class StateHasher;

// What the game scene must do after this frame.
inline constexpr int EXIT_NONE = 0;
inline constexpr int EXIT_NEW_GAME = 2;
inline constexpr int EXIT_TITLE = 3;
inline constexpr int EXIT_GAME_OVER_BANNER = 4;
inline constexpr int EXIT_NAME_ENTRY = 5;
inline constexpr int EXIT_NAME_ENTRY_OPENED = 6;

class EventControl {
 public:
  // The start of every game: every counter and flag back to zero.
  void reset();
  // One frame of the screen of the current phase (not play, ending or roll).
  void update(Ending& ending);
  // The screen of the current phase, over the backdrop the scene drew;
  // changes nothing.
  void draw(const Ending& ending) const;
  // A dialogue phase began in this frame's step: its file opens and its
  // first line is read (a file that cannot be opened asks for the phase
  // after the dialogue).
  void beginDialogue();
  // Every field, for the checks that drawing changes nothing.
  void hashState(StateHasher& hasher) const;

  // The pause menu resumes play: the resume frame ends below phase 100 and
  // so advances the replay cursor although no play step used a byte in it.
  void resumePlay();

  int menuCursor = 0;
  int linesRead = 0;
  int lineIndex = 0;
  int bannerCount = 0;
  int secondRowShown = 0;
  int speakerCode = 0;
  int partnerCode = 0;
  char lineText[256] = {};
  char secondRow[256] = {};
  int gridCursor = 0;
  int lineCount = 0;
  int repeatCount = 0;
  int namePos = 0;
  int tallyStep = 0;
  int lineTimer = 0;
  char letterGrid[28] = {};
  // The replay slots, read when the slot choice opens.
  ReplaySlotList slotList;
  DigitString clearScore{10};
  int clearBonus = 0;
  int exitRequest = EXIT_NONE;
  int dialogueOpen = 0;
  platform::FileHandle dialogueFile = platform::kNoHandle;
  // Non-zero in a frame in which pause was entered or a menu ran: no replay
  // byte is recorded in such a frame and nothing of the game advances.
  int menuFrameMark = 0;
  // Set in the frame that entered pause: START does not resume in it.
  int pauseJustEntered = 0;
  int started = 0;

 private:
  // Dialogues (dialogue.cpp).
  void dialogueStep();
  // Opens the dialogue file of the current phase and reads its first line;
  // false when it cannot be opened (the dialogue is then over).
  bool openDialogue();
  void readDialogueLine();
  void advanceLine();
  void endDialogue();
  void drawDialogue() const;

  // Pause and continue menus (pause_menus.cpp).
  void pauseMenuStep();
  void drawPauseMenu() const;

  // The clear tally (clear_tally.cpp).
  void clearTallyStep(Ending& ending);
  void drawClearScreen() const;

  // The game-over banner (game_over_banner.cpp).
  void slideBanner();
  void openNameEntryFromBanner();
  void drawGameOverBanner() const;

  // The name entry (name_entry.cpp).
  void nameEntryStep();
  void drawNameEntry() const;

  // The replay screens (replay_screens.cpp).
  void replayScreenStep();
  void drawReplayScreen() const;
  void saveQuestionStep();
  void slotChoiceStep();
  void replayMenuStep();
  void restartReplay();
  void drawSaveScreens() const;
  void drawReplayMenu() const;

  // The end of a practised section (practice_end.cpp): the replay-save
  // question in place of the ending and the name entry.
  void practiceOverStep();
  void openPracticeSaveQuestion();
  void drawPracticeHeading() const;
};

// The letters of the name entry, column by column.
void fillLetterGrid(char (&grid)[28]);
