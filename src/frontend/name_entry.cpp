// SPDX-License-Identifier: MIT
// The name entry after a game (phase 1001): a 4 x 7 grid of letters, the
// last cell '@' ending the name. Held directions repeat every 10 frames and
// wrap within the grid's rows and columns.
#include <algorithm>
#include <cstring>

#include "assets/catalogue.h"
#include "core/frame_command.h"
#include "core/input.h"
#include "core/session_globals.h"
#include "frontend/event_control.h"
#include "frontend/event_screens.h"
#include "frontend/how_to_play.h"
#include "frontend/ranking.h"
#include "platform/platform.h"
#include "session/ranking.h"

namespace {

constexpr int kNameLength = 8;
// The grid cursor is row * 10 + column: rows 0-3, columns 0-6.
constexpr int kEndKey = 36;
constexpr int kRows = 4;
constexpr int kLastColumn = 6;
constexpr int kRepeatFrames = 10;
constexpr const char* kDefaultName = "K_TESSOR";

constexpr int kGridX = 200;
constexpr int kGridY = 240;
constexpr int kCellStep = 30;
constexpr int kNameX = 245;
constexpr int kNameY = 160;
constexpr int kLargeAdvance = 15;

int moveDown(int cursor) { return cursor + 10 > 39 ? cursor + 10 - 40 : cursor + 10; }
int moveUp(int cursor) { return cursor - 10 < 0 ? cursor - 10 + 40 : cursor - 10; }

int moveRight(int cursor) {
  cursor += 1;
  if (cursor % 10 > kLastColumn) cursor = cursor / 10 * 10;
  return cursor;
}

int moveLeft(int cursor) {
  cursor -= 1;
  if (cursor < 0) cursor = kLastColumn;
  // From column 0 the step lands on column 9 of the row above.
  if (cursor % 10 > kLastColumn) cursor = (cursor / 10 + 1) * 10 + kLastColumn;
  return cursor;
}

// A name left at all 'A' or all '_' is nobody's name.
bool isPlaceholderName(const char* name) {
  return std::all_of(name, name + kNameLength, [](char c) { return c == 'A'; }) ||
         std::all_of(name, name + kNameLength, [](char c) { return c == '_'; });
}

}  // namespace

void EventControl::nameEntryStep() {
  const int held = frameCommand.buttons;
  if (frameCommand.anyPressed(BTN_UP | BTN_DOWN | BTN_LEFT | BTN_RIGHT)) repeatCount = 0;
  const struct {
    int button;
    int (*move)(int);
  } kMoves[] = {
      {BTN_DOWN, moveDown}, {BTN_UP, moveUp}, {BTN_RIGHT, moveRight}, {BTN_LEFT, moveLeft}};
  for (const auto& move : kMoves) {
    if ((held & move.button) == 0) continue;
    if (repeatCount % kRepeatFrames == 0) gridCursor = move.move(gridCursor);
    repeatCount += 1;
  }

  // A full name can only be ended.
  if (namePos == kNameLength) gridCursor = kEndKey;

  if (exitRequest != EXIT_NAME_ENTRY_OPENED && frameCommand.pressed(BTN_SHOT)) {
    if (gridCursor == kEndKey) {
      if (isPlaceholderName(entryName)) {
        // The player sees the default name and confirms it with another SHOT.
        std::memcpy(entryName, kDefaultName, kNameLength);
        namePos = std::min(namePos + 1, kNameLength);
      } else {
        entryName[kNameLength] = '\0';
        saveRanking();
        // On to the question whether to keep the game as a replay; the
        // exit request stays, as the save screens take their backdrop
        // from it.
        requestPhase(GamePhase::ReplaySave);
        menuCursor = 0;
      }
    } else {
      entryName[namePos] = letterGrid[gridCursor / 10 + 4 * (gridCursor % 10)];
      namePos += 1;
    }
  }
  // BARRIER clears the place it leaves (at 8, the terminator's, which the
  // end key sets again), not the one it moves back to.
  if (frameCommand.pressed(BTN_BARRIER)) {
    entryName[namePos] = '_';
    namePos = std::max(namePos - 1, 0);
  }
  if (frameCommand.pressed(BTN_START)) gridCursor = kEndKey;
  if (exitRequest == EXIT_NAME_ENTRY_OPENED) exitRequest = EXIT_NAME_ENTRY;
}

void EventControl::drawNameEntry() const {
  platform::Graphics& graphics = platform::graphics();
  const bool afterGameOver =
      exitRequest == EXIT_NAME_ENTRY || exitRequest == EXIT_NAME_ENTRY_OPENED;
  if (afterGameOver) {
    graphics.drawImage(0, 0, imgGameOver, false);
  } else {
    graphics.clearTarget();
    graphics.setBlendMode(platform::BlendMode::Alpha, 128);
    graphics.drawImage(0, 0, imgPictTitle, false);
    graphics.setBlendMode(platform::BlendMode::None, 255);
  }
  const platform::Color marking = afterGameOver ? kMarkBlue : kMarkRed;

  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column <= kLastColumn; ++column) {
      const char letter[2] = {letterGrid[row + 4 * column], '\0'};
      drawMenuItem(kGridX + kCellStep * column, kGridY + kCellStep * row, letter,
                   row * 10 + column == gridCursor, marking);
    }
  }
  for (int k = 0; k < kNameLength; ++k) {
    const char letter[2] = {entryName[k], '\0'};
    drawMenuItem(kNameX + kLargeAdvance * k, kNameY, letter, k == namePos, marking);
  }
  // Under the grid: '@' is the grid's last cell and ends the name.
  drawHint(kGridX, kGridY + kCellStep * kRows + 20, kNameEntryHint);
}
