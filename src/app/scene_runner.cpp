#include "app/scene_runner.h"

#include "assets/catalogue.h"
#include "core/input.h"
#include "core/session_globals.h"
#include "frontend/config_file.h"
#include "frontend/ranking.h"
#include "platform/platform.h"
#include "scenes/sc_dummy.h"
#include "scenes/sc_game.h"
#include "scenes/sc_option.h"
#include "scenes/sc_title.h"
#include "scenes/scene.h"

namespace {

void showLoadingPicture() {
  loadLoadingPicture();
  platform::graphics().drawImage(0, 0, loadingPicture, true);
  platform::system().present();
}

}  // namespace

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

void runScene(Scene& scene) {
  scene.enter();
  scene.start();
  scene.fps.reset();
  while (!scene.finished) {
    readInput();
    if (!platform::system().processMessages()) {
      // The window was closed: the program ends without the scene's leave.
      scene.finished = true;
      nextScene = SCENE_QUIT;
      return;
    }
    // Alt+Enter and F11 switch the window mode behind the game's back.
    windowedMode = platform::system().windowed() ? 1 : 0;
    scene.frame();
    scene.fps.countFrame();
  }
  if (nextScene != SCENE_QUIT) scene.leave();
}

void runScenes() {
  nextScene = SCENE_TITLE;
  for (;;) {
    std::unique_ptr<Scene> scene = createScene(nextScene);
    if (!scene) {
      nextScene = SCENE_QUIT;
      return;
    }
    runScene(*scene);
    scene.reset();
    if (nextScene == SCENE_QUIT) return;
  }
}

int runGame() {
  pausedMusic = 0;

  platform::DisplaySettings display;
  display.title = "Quillmere";
  display.iconPath = "icon.png";
  display.windowed = configStartsWindowed();
  windowedMode = display.windowed ? 1 : 0;
  if (!platform::system().start(display)) return -1;

  platform::graphics().setDrawTarget(platform::kBackBuffer);
  showLoadingPicture();

  // Keys already down at start count as held, not as pressed, in frame one.
  resetKeyBindings();
  readInput();

  loadPictures();
  loadSoundEffects();
  loadMusic();
  createOffscreen();
  loadRanking();

  runScenes();

  platform::system().shutdown();
  return 0;
}
