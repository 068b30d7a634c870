// SPDX-License-Identifier: MIT
// The title: the first screen and the one every game, demo and visit to the
// options returns to. A three-item menu (start, option, quit) over the title
// pictures, the ranking, the title music, and a demo after 900 idle frames.
// Start asks once more ("START") before a game begins; below it the player
// may choose a section of the stage to practise instead. On the game's
// first start the how-to-play page comes before the menu.
#pragma once

#include "scenes/scene.h"

inline constexpr int TITLE_START = 0;
inline constexpr int TITLE_OPTION = 1;
inline constexpr int TITLE_QUIT = 2;

class scTitle : public Scene {
 public:
  // Volumes to 50, then the settings file's joypad buttons and volumes.
  void enter() override;
  void start() override;
  // Picks the option scene or quits; a game or demo was chosen by the frame.
  void leave() override;
  void frame() override;
  // The screen as it stands; changes nothing.
  void draw() const override;
  void hashState(StateHasher& hasher) override;
  // The menu's item, or on the confirmation its row (0 "START", 1-5 the
  // practice sections); none on the how-to-play page.
  std::optional<int> menuCursor() const override;

  int menuItem = TITLE_START;
  // 0 while the menu is shown, 2 while "START" waits for confirmation, 3
  // while the how-to-play page of a first start is shown.
  int startScreen = 0;
  // Frames since the last frame with a button held.
  int idleFrames = 0;
  // The confirmation's row: 0 "START", 1-5 a section to practise.
  int confirmationRow = 0;

 private:
  void menuStep();
  void confirmationStep();
  void howToPlayStep();
  void countIdleFrame();
  void drawScreen(int screen) const;
  void drawMenu() const;
  void drawConfirmation() const;
  void drawPracticeRows() const;
  void drawRanking() const;
};
