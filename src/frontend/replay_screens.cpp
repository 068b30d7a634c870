// SPDX-License-Identifier: MIT
// The replay screens: after the name entry, the question whether to save
// the game (phase 1002) and the choice of a slot (2002); while a saved
// replay plays back, its pause menu (2001) and its end menu (2000).
#include <cstdio>
#include <string>

#include "assets/catalogue.h"
#include "assets/sprite_text.h"
#include "core/frame_command.h"
#include "core/game_setup.h"
#include "core/input.h"
#include "core/practice.h"
#include "core/session_globals.h"
#include "frontend/event_control.h"
#include "frontend/event_screens.h"
#include "frontend/language.h"
#include "frontend/practice_labels.h"
#include "frontend/replay_file.h"
#include "frontend/replay_slots.h"
#include "platform/platform.h"
#include "session/ranking.h"

namespace {

constexpr int kMenuX = 165;

// Items of the replay pause menu (2001) and the replay end menu (2000).
struct ReplayMenuItem {
  const char* text;
  int y;
};
constexpr ReplayMenuItem kPauseItems[] = {{"Continue", 200}, {"ReStart", 240}, {"End", 280}};
constexpr ReplayMenuItem kEndItems[] = {{"ReStart", 240}, {"End", 280}};

// The question after the name entry and its two choices; after a continue
// the notice in two rows stands in their place.
constexpr Words kSaveQuestion{"リプレイを保存しますか？", "Save the replay?"};
constexpr Words kSave{"保存する", "Save"};
constexpr Words kDontSave{"保存しない", "Don't save"};
constexpr Words kCannotSave[] = {{"コンテニューしているので、", "This game used a continue,"},
                                 {"リプレイは保存出来ません。", "so its replay cannot be saved."}};

constexpr int kSlotRowY = 40;
constexpr int kSlotRowStep = 35;

// The name just entered for the ranking goes into the replay's header; a
// practice has no name entry.
std::string replayName() {
  return gameSetup.practiceSection ? std::string("PRACTICE") : std::string(entryName, 8);
}

void drawFontItem(int x, int y, const char* text, bool selected) {
  platform::fonts().drawDefaultText(x, y, text, selected ? kMarkRed : platform::kWhite);
}

}  // namespace

void EventControl::replayScreenStep() {
  switch (upcomingPhase()) {
    case GamePhase::ReplaySave:
      saveQuestionStep();
      break;
    case GamePhase::ReplaySlots:
      slotChoiceStep();
      break;
    default:
      replayMenuStep();
      break;
  }
}

void EventControl::saveQuestionStep() {
  if (frameCommand.pressed(BTN_UP)) menuCursor = menuCursor == 0 ? 1 : 0;
  if (frameCommand.pressed(BTN_DOWN)) menuCursor = menuCursor == 1 ? 0 : 1;
  if (!frameCommand.pressed(BTN_SHOT)) return;
  if (sessionState.continuesUsed != 0 || menuCursor != 0) {
    exitRequest = EXIT_TITLE;
    return;
  }
  readReplaySlots(slotList);
  menuCursor = 0;
  requestPhase(GamePhase::ReplaySlots);
}

void EventControl::slotChoiceStep() {
  if (frameCommand.pressed(BTN_UP))
    menuCursor = menuCursor == 0 ? kReplaySlots - 1 : menuCursor - 1;
  if (frameCommand.pressed(BTN_DOWN))
    menuCursor = menuCursor == kReplaySlots - 1 ? 0 : menuCursor + 1;
  if (frameCommand.pressed(BTN_SHOT)) {
    if (!saveReplay(menuCursor + 1, replayName())) {
      std::fprintf(stderr, "quillmere: could not save the replay into %s\n",
                   replaySlotPath(menuCursor + 1).c_str());
    }
    exitRequest = EXIT_TITLE;
  } else if (frameCommand.pressed(BTN_START)) {
    exitRequest = EXIT_TITLE;
  }
}

// Both menus stand in for play as the pause menu does: the frame that
// resumes from them ticks nothing, so playback stays the recorded game.
void EventControl::replayMenuStep() {
  menuFrameMark += 1;
  const bool pauseMenu = upcomingPhase() == GamePhase::ReplayPause;
  const int items = pauseMenu ? 3 : 2;
  if (frameCommand.pressed(BTN_DOWN)) menuCursor = menuCursor >= items - 1 ? 0 : menuCursor + 1;
  if (frameCommand.pressed(BTN_UP)) menuCursor = menuCursor <= 0 ? items - 1 : menuCursor - 1;
  if (menuCursor >= items) menuCursor = 0;
  if (!frameCommand.pressed(BTN_SHOT)) return;
  const char* chosen = pauseMenu ? kPauseItems[menuCursor].text : kEndItems[menuCursor].text;
  const std::string item = chosen;
  if (item == "Continue") {
    resumePlay();
  } else if (item == "ReStart") {
    restartReplay();
  } else {
    exitRequest = EXIT_TITLE;
    stopStageMusic();
  }
}

void EventControl::restartReplay() {
  if (gameSetup.replaySlot != 0) loadReplay(gameSetup.replaySlot);
  stopStageMusic();
  exitRequest = EXIT_NEW_GAME;
  requestPhase(GamePhase::Play);
}

void EventControl::drawReplayScreen() const {
  if (sessionState.gamePhase == GamePhase::ReplaySave ||
      sessionState.gamePhase == GamePhase::ReplaySlots) {
    drawSaveScreens();
  } else {
    drawReplayMenu();
  }
}

void EventControl::drawSaveScreens() const {
  platform::Graphics& graphics = platform::graphics();
  const bool afterGameOver =
      exitRequest == EXIT_NAME_ENTRY || exitRequest == EXIT_NAME_ENTRY_OPENED;
  graphics.drawImage(0, 0, afterGameOver ? imgGameOver : imgPictTitle, false);

  if (sessionState.gamePhase == GamePhase::ReplaySave) {
    drawPracticeHeading();
    if (sessionState.continuesUsed >= 1) {
      drawFontItem(165, 90, inLanguage(kCannotSave[0]), false);
      drawFontItem(165, 110, inLanguage(kCannotSave[1]), false);
    } else {
      drawFontItem(165, 90, inLanguage(kSaveQuestion), false);
      drawFontItem(165, 150, inLanguage(kSave), menuCursor == 0);
      drawFontItem(165, 180, inLanguage(kDontSave), menuCursor == 1);
    }
    return;
  }

  drawReplaySlotRows(slotList, menuCursor, SlotListStyle::SlotChoice);
}

void drawReplaySlotRows(const ReplaySlotList& list, int cursor, SlotListStyle style) {
  platform::Graphics& graphics = platform::graphics();
  const char* dateFormat = style == SlotListStyle::SlotChoice ? "%d/%d/%d %02d:%02d:%02d"
                                                              : "%04d/%02d/%02d %02d:%02d:%02d";
  for (int i = 0; i < kReplaySlots; ++i) {
    const int y = kSlotRowY + kSlotRowStep * i;
    if (i == cursor) graphics.setBrightness(kMarkRed.r, kMarkRed.g, kMarkRed.b);
    drawSpriteText(20, y, slotName(list, i).c_str(), false);
    const ReplayDate& date = replayDates[static_cast<std::size_t>(i)];
    drawSpriteTextf(100, y, false, dateFormat, date.year, date.month, date.day, date.hour,
                    date.minute, date.second);
    drawSpriteText(280, y, slotScore(list, i).c_str(), false);
    // A practice names its section in both lists, in place of a level.
    if (const auto section = practiceSectionOfIndex(list.practice[i])) {
      drawSpriteText(390, y, practiceListLabel(*section).c_str(), false);
    } else if (const char* label = difficultyLabel(list.level[i]);
               style == SlotListStyle::ReplayList && label[0] != '\0') {
      drawSpriteText(390, y, label, false);
    }
    graphics.setBrightness(255, 255, 255);
  }
}

void EventControl::drawReplayMenu() const {
  const bool pauseMenu = sessionState.gamePhase == GamePhase::ReplayPause;
  const ReplayMenuItem* items = pauseMenu ? kPauseItems : kEndItems;
  const int count = pauseMenu ? 3 : 2;
  for (int i = 0; i < count; ++i) {
    drawMenuItem(kMenuX, items[i].y, items[i].text, i == menuCursor, kMarkRed);
  }
}
