// SPDX-License-Identifier: MIT
// The title: the first screen and the one every game, demo and visit to the
// options returns to. A three-item menu (start, option, quit) over the title
// pictures, the ranking, the title music, and a demo after 900 idle frames.
// Start asks once more ("START") before a game begins.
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
  std::optional<int> menuCursor() const override { return menuItem; }

  int menuItem = TITLE_START;
  // 0 while the menu is shown, 2 while "START" waits for confirmation.
  int startScreen = 0;
  // Frames since the last frame with a button held.
  int idleFrames = 0;

 private:
  void menuFrame();
  void confirmationFrame();
  void drawMenu();
  void drawRanking();
  void countIdleFrame();
};
