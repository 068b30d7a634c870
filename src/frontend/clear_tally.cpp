// SPDX-License-Identifier: MIT
// The clear screen: the score counts up by the clear bonus (1,500,000 per
// life left), SHOT skips to the end, the next SHOT starts the ending (after
// a practice, the replay-save question).
#include "frontend/clear_tally.h"

#include "assets/catalogue.h"
#include "assets/sprite_text.h"
#include "core/frame_command.h"
#include "core/game_setup.h"
#include "core/input.h"
#include "core/practice.h"
#include "core/session_globals.h"
#include "frontend/ending.h"
#include "frontend/event_control.h"
#include "frontend/event_screens.h"
#include "platform/platform.h"
#include "player/player.h"

namespace {

constexpr int kBonusPerLife = 1500000;
// Points a count step adds, and steps per frame: 1110 points a frame.
constexpr int kPointsPerStep = 10;
constexpr int kStepsPerFrame = 111;

}  // namespace

int clearBonusOf(int lives) { return lives * kBonusPerLife; }

DigitString talliedScore(const DigitString& atClear, int lives) {
  DigitString score = atClear;
  addToDigits(clearBonusOf(lives), score);
  return score;
}

void EventControl::clearTallyStep(Ending& ending) {
  // Watching a replay, the clear only ends the playback.
  if (replayTape.replayMode == ReplayMode::Slot) {
    requestPhase(GamePhase::ReplayEnd);
    return;
  }
  const bool tallyFinished = tallyStep * kPointsPerStep >= clearBonus || tallyStep < 0;
  if (tallyStep == 0) {
    const int lives = inPlay.thePlayer != nullptr ? inPlay.thePlayer->lives : 0;
    clearBonus = clearBonusOf(lives);
    addDigitStrings(clearScore, sessionState.scoreDigits);
  } else if (frameCommand.pressed(BTN_SHOT)) {
    if (tallyFinished) {
      stopStageMusic();
      if (gameSetup.practiceSection) {
        openPracticeSaveQuestion();
        return;
      }
      platform::fonts().setDefaultFontType(platform::FontType::Outlined);
      platform::sound().play(bgmEnding, platform::PlayMode::Loop, true);
      requestPhase(GamePhase::Ending);
      ending.begin(sessionState.continuesUsed > 0 ? 1 : 0);
      namePos = 0;
      return;
    }
    sessionState.scoreDigits = clearScore;
    addToDigits(clearBonus, sessionState.scoreDigits);
    tallyStep = -1;
  }
  for (int i = 0; i < kStepsPerFrame && tallyStep >= 0 && tallyStep * kPointsPerStep < clearBonus;
       ++i) {
    addToDigits(kPointsPerStep, sessionState.scoreDigits);
    tallyStep += 1;
  }
  if (tallyStep == 0) tallyStep = 1;
}

void EventControl::drawClearScreen() const {
  drawSpriteText(200, 50, "Congratulations!", true);
  drawSpriteText(130, 150, "Score: ", true);
  drawSpriteTextf(260, 150, true, "%s", sessionState.scoreDigits.str().c_str());
  drawSpriteText(130, 180, "Miss:", true);
  drawSpriteTextf(260, 180, true, "%d", sessionState.missCount);
}
