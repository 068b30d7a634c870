// SPDX-License-Identifier: MIT
// Start-up and the loop that runs one scene at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/practice.h"
#include "scenes/scene.h"

// Watches the program frame by frame: quillmere-script feeds each frame's
// keys and reports what the frame showed. The game itself runs without one.
class FrameObserver {
 public:
  virtual ~FrameObserver() = default;
  // Before the frame reads its input.
  virtual void beforeFrame() = 0;
  // After the frame, with the scene that ran it and that scene's code.
  virtual void afterFrame(SceneCode sceneCode, const Scene& scene) = 0;
};

// Null (the start) detaches the observer.
void setFrameObserver(FrameObserver* observer);

// The scene for a code, or null for a code no scene answers to.
std::unique_ptr<Scene> createScene(SceneCode code);
// Runs scenes from `firstScene` on until one names no scene after it.
void runScenes(SceneCode firstScene = SceneCode::Title);

// The same scenes one frame at a time, for a platform that calls the game
// back once a frame (the browser) instead of letting it loop.
class SceneRunner {
 public:
  explicit SceneRunner(SceneCode firstScene);
  // Goes on with a scene already entered and started (a game a GameRun
  // handed over), then the scenes after it.
  SceneRunner(std::unique_ptr<Scene> started, SceneCode code);
  ~SceneRunner();
  SceneRunner(const SceneRunner&) = delete;
  SceneRunner& operator=(const SceneRunner&) = delete;
  // One frame of the current scene, after starting it (and ending the one
  // before) as runScene does. False once the program is over.
  bool runFrame();

 private:
  std::unique_ptr<Scene> scene_;
  SceneCode code_ = SceneCode::Title;
  bool over_ = false;
};
// One pass of the scene loop: window messages, input, the scene's frame
// (without the frame-rate meter's count). False when the window was closed.
bool runSceneFrame(Scene& scene);
// Runs a scene to its end; program.nextScene names it when it starts (runScenes
// made it from that code).
void runScene(Scene& scene);

// What the program starts with after its start-up: the title, the
// playback of a replay file's inputs (replayTape.replayMode 1, back to the title at
// its end), or a practice of a section (back to the title at its end).
struct GameStart {
  std::optional<std::vector<std::uint8_t>> replayInputs;
  int replayDifficulty = 5;
  // The section practised: played live, or the section of the replay.
  std::optional<PracticeSection> practice;
  // The game itself: a start without "cfm.txt" and without the keyboard
  // file is the player's first, and the title shows the how-to-play page
  // first. Tools ask for it (quillmere-script --first-start), so that their
  // runs in a fresh folder start at the menu.
  bool howToPlayOnFirstStart = false;
};

// The whole program after the platform is installed; returns the exit code.
int runGame(const GameStart& start = {});

// runGame in parts, for a platform that runs the frames itself: the start
// (the screen, the pictures, sounds and ranking; nullopt when the platform
// cannot start), the scenes from the scene it names, then the end.
std::optional<SceneCode> startGame(const GameStart& start = {});
void endGame();
