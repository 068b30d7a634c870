// SPDX-License-Identifier: MIT
#include "app/scene_runner.h"

#include <string>

#include "app/version.h"
#include "assets/catalogue.h"
#include "core/frame_command.h"
#include "core/input.h"
#include "core/session_globals.h"
#include "frontend/config_file.h"
#include "frontend/keyboard_file.h"
#include "frontend/ranking.h"
#include "frontend/replay_file.h"
#include "platform/platform.h"
#include "scenes/sc_dummy.h"
#include "scenes/sc_game.h"
#include "scenes/sc_option.h"
#include "scenes/sc_title.h"
#include "scenes/scene.h"

namespace {

FrameObserver* frameObserver = nullptr;

void showLoadingPicture() {
  loadLoadingPicture();
  platform::graphics().drawImage(0, 0, loadingPicture, true);
  platform::system().present();
}

}  // namespace

void setFrameObserver(FrameObserver* observer) { frameObserver = observer; }

std::unique_ptr<Scene> createScene(int code) {
  switch (code) {
    case SCENE_TITLE:
      return std::make_unique<scTitle>();
    case SCENE_GAME:
      return std::make_unique<scGame>();
    case SCENE_OPTION:
      return std::make_unique<scOption>();
    case SCENE_DUMMY:
      return std::make_unique<scDummy>();
    default:
      return nullptr;
  }
}

bool runSceneFrame(Scene& scene) {
  // Messages first: the keyboard read next then holds every key event that
  // arrived before this frame, not only those before the last one.
  if (!platform::system().processMessages()) {
    // The window was closed: the program ends without the scene's leave.
    scene.finished = true;
    nextScene = SCENE_QUIT;
    return false;
  }
  readInput();
  // Alt+Enter and F11 switch the window mode behind the game's back.
  windowedMode = platform::system().windowed() ? 1 : 0;
  scene.frame();
  return true;
}

namespace {

void beginScene(Scene& scene) {
  scene.enter();
  scene.start();
  scene.fps.reset();
}

// One frame with its observer; false when the window was closed.
bool observedFrame(Scene& scene, int code) {
  if (frameObserver) frameObserver->beforeFrame();
  if (!runSceneFrame(scene)) return false;
  scene.fps.countFrame();
  if (frameObserver) frameObserver->afterFrame(code, scene);
  return true;
}

}  // namespace

void runScene(Scene& scene) {
  const int code = nextScene;
  beginScene(scene);
  while (!scene.finished) {
    if (!observedFrame(scene, code)) return;
  }
  if (nextScene != SCENE_QUIT) scene.leave();
}

void runScenes(int firstScene) {
  SceneRunner runner(firstScene);
  while (runner.runFrame()) {
  }
}

SceneRunner::SceneRunner(int firstScene) { nextScene = firstScene; }

SceneRunner::~SceneRunner() = default;

bool SceneRunner::runFrame() {
  while (!over_) {
    if (!scene_) {
      scene_ = createScene(nextScene);
      if (!scene_) {
        nextScene = SCENE_QUIT;
        over_ = true;
        break;
      }
      code_ = nextScene;
      beginScene(*scene_);
    }
    const bool ran = !scene_->finished;
    if (ran && !observedFrame(*scene_, code_)) {
      // The window was closed: the program ends without the scene's leave.
      scene_.reset();
      over_ = true;
      break;
    }
    if (scene_->finished) {
      if (nextScene != SCENE_QUIT) scene_->leave();
      scene_.reset();
      if (nextScene == SCENE_QUIT) over_ = true;
    }
    if (ran) return true;
  }
  return false;
}

std::optional<int> startGame(const GameStart& start) {
  pausedMusic = 0;

  platform::DisplaySettings display;
  display.title = std::string("Quillmere ") + kGameVersion;
  display.iconPath = "icon.png";
  const ConfigBytes config = platform::files().readAll(kConfigFile);
  display.windowed = configStartsWindowed(config);
  if (!platform::system().start(display)) return std::nullopt;
  // A display that refuses full screen leaves the game in a window.
  windowedMode = platform::system().windowed() ? 1 : 0;

  platform::graphics().setDrawTarget(platform::kBackBuffer);
  showLoadingPicture();

  // Keys already down at start count as held, not as pressed, in frame one.
  const bool firstStart = !loadKeyboardKeys() && !config;
  resetKeyBindings();
  readInput();

  loadPictures();
  loadSoundEffects();
  loadMusic();
  createOffscreen();
  loadRanking();

  int firstScene = SCENE_TITLE;
  if (start.replayInputs) {
    replayMode = REPLAY_MODE_SLOT;
    replayBytes = *start.replayInputs;
    difficultyByte = start.replayDifficulty;
    replaySlot = 0;
    firstScene = SCENE_GAME;
  } else {
    howToPlayFirst = start.howToPlayOnFirstStart && firstStart;
  }
  if (start.practice) {
    practiceSection = start.practice;
    firstScene = SCENE_GAME;
    if (!start.replayInputs) difficultyByte = kDifficultyOfNewGame;
  }
  // Straight into a game, the settings file's buttons and volumes hold as
  // they do from the title.
  if (firstScene != SCENE_TITLE) applyTitleSettings();
  return firstScene;
}

void endGame() { platform::system().shutdown(); }

int runGame(const GameStart& start) {
  const auto firstScene = startGame(start);
  if (!firstScene) return -1;
  runScenes(*firstScene);
  endGame();
  return 0;
}
