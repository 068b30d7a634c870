// SPDX-License-Identifier: MIT
// Scenes, the frame-rate meter every scene carries, and the scene codes
// with which a scene names the one to run after it.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/types.h"

class StateHasher;

// The scenes by the codes the game has always given them (traces show
// them).
enum class SceneCode : int { Quit = -1, Title = 0, Game = 1, Option = 2, Dummy = 3 };

constexpr int sceneNumber(SceneCode code) { return static_cast<int>(code); }

// What the scenes share across the whole run of the program.
struct ProgramState {
  // The scene to run after the current one ends; Quit ends the program.
  SceneCode nextScene = SceneCode::Quit;
  // 1 while the program runs in a window, 0 in full screen.
  int windowedMode = 1;
  // The item the title selects when it starts: the option item after a
  // visit to the options, the start item after a game.
  int titleMenuMemory = 0;
  // The title shows the how-to-play page before its menu once, when this
  // is set (the game's first start); it clears it.
  bool howToPlayFirst = false;
};

extern ProgramState program;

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
  // One frame: the scene's step, then its picture. The loop that runs the
  // scene draws the meter over it and shows it.
  virtual void frame() = 0;
  // The scene's picture as it stands; changes nothing.
  virtual void draw() const {}
  // False for a scene whose frames show nothing (the placeholder).
  virtual bool presentsFrames() const { return true; }
  // Everything the scene holds, for the checks that drawing a frame again
  // changes nothing.
  virtual void hashState(StateHasher& hasher);
  // The cursor of the menu on screen (the title's item, the option scene's
  // row, the game's menus), for tools that watch the program; none while no
  // menu shows.
  virtual std::optional<int> menuCursor() const { return std::nullopt; }

  FPS fps;
  bool finished = false;
};

// Creates the meter's font (default face, size 11, plain) for a scene.
platform::FontHandle createFpsFont();

// Tests: the program's state back to its start.
void resetSceneGlobals();
