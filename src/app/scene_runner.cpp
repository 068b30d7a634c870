// SPDX-License-Identifier: MIT
#include "app/scene_runner.h"

#include <string>

#include "app/game_run.h"
#include "app/version.h"
#include "assets/catalogue.h"
#include "core/frame_command.h"
#include "core/game_setup.h"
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

std::unique_ptr<Scene> createScene(SceneCode code) {
  switch (code) {
    case SceneCode::Title:
      return std::make_unique<scTitle>();
    case SceneCode::Game:
      return std::make_unique<scGame>();
    case SceneCode::Option:
      return std::make_unique<scOption>();
    case SceneCode::Dummy:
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
    program.nextScene = SceneCode::Quit;
    return false;
  }
  readInput();
  // Alt+Enter and F11 switch the window mode behind the game's back.
  program.windowedMode = platform::system().windowed() ? 1 : 0;
  scene.frame();
  // Every scene's picture gets the meter, and only here is it shown.
  if (scene.presentsFrames()) {
    scene.fps.draw(kFpsX, kFpsY);
    platform::system().present();
  }
  return true;
}

namespace {

void beginScene(Scene& scene) {
  scene.enter();
  scene.start();
  scene.fps.reset();
}

// One frame with its observer; false when the window was closed.
bool observedFrame(Scene& scene, SceneCode code) {
  if (frameObserver) frameObserver->beforeFrame();
  if (!runSceneFrame(scene)) return false;
  scene.fps.countFrame();
  if (frameObserver) frameObserver->afterFrame(code, scene);
  return true;
}

}  // namespace

void runScene(Scene& scene) {
  const SceneCode code = program.nextScene;
  beginScene(scene);
  while (!scene.finished) {
    if (!observedFrame(scene, code)) return;
  }
  if (program.nextScene != SceneCode::Quit) scene.leave();
}

void runScenes(SceneCode firstScene) {
  SceneRunner runner(firstScene);
  while (runner.runFrame()) {
  }
}

SceneRunner::SceneRunner(SceneCode firstScene) { program.nextScene = firstScene; }

SceneRunner::SceneRunner(std::unique_ptr<Scene> started, SceneCode code)
    : scene_(std::move(started)), code_(code) {
  program.nextScene = code;
  if (scene_) scene_->fps.reset();
}

SceneRunner::~SceneRunner() = default;

bool SceneRunner::runFrame() {
  while (!over_) {
    if (!scene_) {
      scene_ = createScene(program.nextScene);
      if (!scene_) {
        program.nextScene = SceneCode::Quit;
        over_ = true;
        break;
      }
      code_ = program.nextScene;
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
      if (program.nextScene != SceneCode::Quit) scene_->leave();
      scene_.reset();
      if (program.nextScene == SceneCode::Quit) over_ = true;
    }
    if (ran) return true;
  }
  return false;
}

std::optional<SceneCode> startGame(const GameStart& start) {
  sessionState.pausedMusic = PausedMusic::None;

  platform::DisplaySettings display;
  display.title = std::string("Quillmere ") + kGameVersion;
  display.iconPath = "icon.png";
  const ConfigBytes config = platform::files().readAll(kConfigFile);
  display.windowed = configStartsWindowed(config);
  if (!platform::system().start(display)) return std::nullopt;
  // A display that refuses full screen leaves the game in a window.
  program.windowedMode = platform::system().windowed() ? 1 : 0;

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

  SceneCode firstScene = SceneCode::Title;
  if (start.replayInputs || start.practice) {
    // Straight into a game: a replay played back, or a section practised.
    const bool replay = start.replayInputs.has_value();
    loadTape(GameTape{replay ? ReplayMode::Slot : ReplayMode::Live,
                      start.replayInputs.value_or(std::vector<std::uint8_t>{}), start.practice});
    gameSetup.difficultyByte = replay ? start.replayDifficulty : kDifficultyOfNewGame;
    gameSetup.replaySlot = 0;
    firstScene = SceneCode::Game;
  } else {
    program.howToPlayFirst = start.howToPlayOnFirstStart && firstStart;
  }
  // Straight into a game, the settings file's buttons and volumes hold as
  // they do from the title.
  if (firstScene != SceneCode::Title) applyTitleSettings();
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
