// SPDX-License-Identifier: MIT
// The end of a practised section: at the hand-over to the second half for
// the sections of the first, at the clear or a game over for all. A
// practice enters no ranking and has no ending: the replay-save question
// follows at once, headed by the section's name.
#include "core/frame_command.h"
#include "core/game_setup.h"
#include "core/input.h"
#include "core/practice.h"
#include "core/session_globals.h"
#include "frontend/event_control.h"
#include "frontend/event_screens.h"
#include "frontend/practice_labels.h"
#include "platform/platform.h"

void EventControl::practiceOverStep() {
  stopStageMusic();
  // A practice replay played back ends at its end marker before this; a
  // file cut short ends here, as a replay does.
  if (replayTape.replayMode == ReplayMode::Slot) {
    requestPhase(GamePhase::ReplayEnd);
    return;
  }
  openPracticeSaveQuestion();
}

void EventControl::openPracticeSaveQuestion() {
  menuCursor = 0;
  requestPhase(GamePhase::ReplaySave);
}

void EventControl::drawPracticeHeading() const {
  if (!gameSetup.practiceSection) return;
  platform::fonts().drawDefaultText(165, 60, practiceHeading(*gameSetup.practiceSection).c_str(),
                                    platform::kWhite);
}
