// Plain title and option scenes that keep the program usable until the real
// menus arrive: the title waits for Z to start a game or Escape to quit.
#include <memory>

#include "app/input.h"
#include "app/scene.h"
#include "app/scene_factory.h"
#include "app/scene_runner.h"
#include "assets/catalogue.h"
#include "assets/sprite_text.h"
#include "platform/platform.h"

namespace {

class scTitle : public Scene {
 public:
  void enter() override {}
  void start() override {}
  void leave() override {}

  void frame() override {
    if (buttonPressed(0, BTN_SHOT)) {
      nextScene = SCENE_GAME;
      finished = true;
    } else if (buttonPressed(0, BTN_START)) {
      nextScene = SCENE_QUIT;
      finished = true;
    }
    platform::graphics().clearTarget();
    platform::graphics().drawImage(0, 0, imgTitleScreen, false);
    drawSpriteText(kPromptX, kPromptY, kPrompt, true);
    fps.draw(kFpsX, kFpsY);
    platform::system().present();
  }

 private:
  static constexpr const char* kPrompt = "press Z";
  // Seven large cells of 15 pixels, centred.
  static constexpr int kPromptX = (platform::kScreenWidth - 7 * 15) / 2;
  static constexpr int kPromptY = 320;
};

class scOption : public Scene {
 public:
  void enter() override {}
  void start() override {}
  void leave() override { nextScene = SCENE_TITLE; }
  void frame() override { finished = true; }
};

}  // namespace

std::unique_ptr<Scene> createTitleScene() { return std::make_unique<scTitle>(); }

std::unique_ptr<Scene> createOptionScene() { return std::make_unique<scOption>(); }
