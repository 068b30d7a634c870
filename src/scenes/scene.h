// SPDX-License-Identifier: MIT
// Scenes, the frame-rate meter every scene carries, and the scene codes
// with which a scene names the one to run after it.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/types.h"

// Scene codes kept in nextScene.
inline constexpr int SCENE_QUIT = -1;
inline constexpr int SCENE_TITLE = 0;
inline constexpr int SCENE_GAME = 1;
inline constexpr int SCENE_OPTION = 2;
inline constexpr int SCENE_DUMMY = 3;

// The scene to run after the current one ends; SCENE_QUIT ends the program.
extern int nextScene;
// 1 while the program runs in a window, 0 in full screen.
extern int windowedMode;
// The item the title selects when it starts: the option item after a visit
// to the options, the start item after a game.
extern int titleMenuMemory;

// The title shows the how-to-play page before its menu once, when this is
// set (the game's first start); it clears it.
extern bool howToPlayFirst;

// Where every scene draws its meter, right before the screen flip.
inline constexpr int kFpsX = 616;
inline constexpr int kFpsY = 468;
// Frames between two measurements of the rate.
inline constexpr int kFpsMeasureFrames = 60;

class FPS {
 public:
  FPS();
  virtual ~FPS() = default;
  // Draws the measured rate as "%4.1f" at (x, y); nothing until measured.
  virtual void draw(int x, int y);

  void reset();       // rate 0, frames 0, last measurement now
  void countFrame();  // called once per frame by the scene runner

  float rate = 0.0f;
  int framesSinceMeasure = 0;
  std::int64_t lastMeasureMicros = 0;
  platform::FontHandle font = platform::kNoHandle;
  char text[80] = {};
};

class Scene {
 public:
  Scene();
  virtual ~Scene();  // releases the meter's font
  virtual void enter() = 0;
  virtual void start() = 0;
  virtual void leave() = 0;
  virtual void frame() = 0;
  // The cursor of the menu on screen (the title's item, the option scene's
  // row, the game's menus), for tools that watch the program; none while no
  // menu shows.
  virtual std::optional<int> menuCursor() const { return std::nullopt; }

  FPS fps;
  bool finished = false;
};

// Creates the meter's font (default face, size 11, plain) for a scene.
platform::FontHandle createFpsFont();

// Tests: nextScene, windowedMode, titleMenuMemory and howToPlayFirst back to
// program start.
void resetSceneGlobals();
