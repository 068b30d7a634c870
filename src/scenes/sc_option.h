// SPDX-License-Identifier: MIT
// The options: window or full screen, the music and effect levels in steps
// of 5, and the key configuration that gives joypad buttons to Shot, Slow,
// Barrier and Start, and the list of saved replays, any of which plays back
// from there. Leaving writes the settings file; the title applies it.
// Below End, the keyboard screen gives every action a key of the player's
// choice (kept in a file of its own), and the how-to-play page.
#pragma once

#include "core/input.h"
#include "frontend/config_file.h"
#include "frontend/replay_slots.h"
#include "scenes/scene.h"

// The option scene's screens, by the numbers traces show.
enum class OptionScreen : int {
  MainMenu = 0,
  ReplayList = 1,
  KeyConfig = 3,
  Keyboard = 4,
  HowToPlay = 5,
};

class scOption : public Scene {
 public:
  void enter() override {}
  // Levels from the settings file (50 without), the cursor on the first
  // row, "FULL" chosen whatever the current mode.
  void start() override;
  void leave() override;
  void frame() override;
  // The screen as it stands; changes nothing.
  void draw() const override;
  void hashState(StateHasher& hasher) override;
  std::optional<int> menuCursor() const override { return optionCursor; }

  // Switches to full screen (0) or a window (1) and loads again what the
  // switch loses: the pictures, the off-screen layer and this scene's font.
  void applyScreenMode(int choice);
  // Gives joypad button `number` to `row`; a row holding it already takes
  // the row's old number, so the two swap.
  void assignPadButton(int number, int row);
  // The Shot binding follows the Shot row, so the newly chosen button
  // confirms End.
  void applyShotButton();

  OptionScreen screen = OptionScreen::MainMenu;
  int musicLevel = 50;
  int effectLevel = 50;
  // Joypad button numbers (1-10) by screen row: Shot, Slow, Barrier, C, Start.
  PadButtons padButtons{1, 2, 3, 4, 5};
  int optionCursor = 0;
  // Frames LEFT or RIGHT has been held.
  int holdFrames = 0;
  // 0 "FULL", 1 "WINDOW".
  int windowChoice = 0;
  // The same numbers in the file's order: Shot, Barrier, C, Slow, Start.
  PadButtons savedPadButtons{1, 3, 4, 2, 5};
  // The saved replays, read when their list opens.
  ReplaySlotList slotList;
  // The keyboard screen: the keys as they stand, and whether the row under
  // the cursor waits for its new key.
  KeyboardKeys keys = kShippedKeyboardKeys;
  bool waitingForKey = false;
  // A key just given stays out of the menu until it is let go, so that its
  // new meaning does not act at once.
  int keyToRelease = 0;

 private:
  void drawScreen(OptionScreen shown) const;
  void mainMenuStep();
  void drawMainMenu() const;
  void keyConfigStep();
  void drawKeyConfig() const;
  void replayListStep();
  void drawReplayList() const;
  void keyboardStep();
  void drawKeyboard() const;
  void leaveKeyboard();
  void leavePadScreen();
  void changeLevel(int step);
  void save() const;
};
