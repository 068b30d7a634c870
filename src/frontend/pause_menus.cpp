// SPDX-License-Identifier: MIT
// The pause menu (phase 100) and the continue menu after the last life
// (phase 200): the same three items, wrapping cursor, SHOT to choose.
#include "assets/catalogue.h"
#include "assets/sprite_text.h"
#include "core/frame_command.h"
#include "core/input.h"
#include "core/session_globals.h"
#include "frontend/event_control.h"
#include "frontend/event_screens.h"
#include "platform/platform.h"

namespace {

constexpr int kItems = 3;
constexpr const char* kItemTexts[kItems] = {"Continue", "Retry", "End"};
constexpr int kMenuX = 165;
constexpr int kTitleY = 100;
constexpr int kItemY[kItems] = {200, 240, 280};

}  // namespace

void stopStageMusic() {
  stopMusic(bgmStage);
  stopMusic(bgmBoss);
}

void drawMenuItem(int x, int y, const char* text, bool selected, platform::Color marking) {
  platform::Graphics& graphics = platform::graphics();
  if (selected) graphics.setBrightness(marking.r, marking.g, marking.b);
  drawSpriteText(x, y, text, true);
  graphics.setBrightness(255, 255, 255);
}

void EventControl::pauseMenuStep() {
  menuFrameMark += 1;
  // Watching a replay, its own menus take over before any input is read.
  if (replayTape.replayMode == ReplayMode::Slot) {
    if (sessionState.gamePhase == GamePhase::ContinueMenu) {
      if (platform::sound().isPlaying(bgmStage)) sessionState.pausedMusic = PausedMusic::Stage;
      if (platform::sound().isPlaying(bgmBoss)) sessionState.pausedMusic = PausedMusic::Boss;
      stopStageMusic();
      requestPhase(GamePhase::ReplayEnd);
    } else {
      requestPhase(GamePhase::ReplayPause);
    }
    return;
  }
  const bool pauseMenu = sessionState.gamePhase == GamePhase::Pause;

  if (frameCommand.pressed(BTN_DOWN)) menuCursor = menuCursor == kItems - 1 ? 0 : menuCursor + 1;
  if (frameCommand.pressed(BTN_UP)) menuCursor = menuCursor == 0 ? kItems - 1 : menuCursor - 1;

  bool resumed = false;
  if (pauseMenu && frameCommand.pressed(BTN_START) && !pauseJustEntered) {
    resumePlay();
    resumed = true;
  }
  // SHOT chooses the item under the cursor, in the frame START resumed too
  // (Retry and End still act); Continue does not resume a second time.
  if (frameCommand.pressed(BTN_SHOT)) {
    switch (menuCursor) {
      case 0:
        if (pauseMenu) {
          if (!resumed) resumePlay();
        } else {
          requestPhase(GamePhase::ContinueAccepted);
        }
        break;
      case 1:
        exitRequest = EXIT_NEW_GAME;
        stopStageMusic();
        break;
      default:
        exitRequest = pauseMenu ? EXIT_TITLE : EXIT_GAME_OVER_BANNER;
        stopStageMusic();
        break;
    }
  }
  pauseJustEntered = 0;
  started = 1;
}

void EventControl::resumePlay() {
  replayTape.replayCursor -= 1;
  requestPhase(GamePhase::Play);
  if (sessionState.pausedMusic == PausedMusic::Stage)
    platform::sound().play(bgmStage, platform::PlayMode::Loop, false);
  if (sessionState.pausedMusic == PausedMusic::Boss)
    platform::sound().play(bgmBoss, platform::PlayMode::Loop, false);
}

void EventControl::drawPauseMenu() const {
  drawSpriteText(kMenuX, kTitleY,
                 sessionState.gamePhase == GamePhase::Pause ? "PAUSE" : "Continue?", true);
  for (int item = 0; item < kItems; ++item) {
    drawMenuItem(kMenuX, kItemY[item], kItemTexts[item], item == menuCursor, kMarkBlue);
  }
}
