// A plain game scene that shows the empty playfield with its frame and
// score until Escape returns to the title; the real game replaces it.
#include <memory>

#include "app/input.h"
#include "app/scene.h"
#include "app/scene_factory.h"
#include "app/scene_runner.h"
#include "assets/digit_string.h"
#include "assets/graphic_map.h"
#include "assets/sprite_text.h"
#include "platform/platform.h"

namespace {

class scGame : public Scene {
 public:
  void enter() override {}
  void start() override {}
  void leave() override { nextScene = SCENE_TITLE; }

  void frame() override {
    if (buttonPressed(0, BTN_START)) finished = true;
    platform::graphics().clearTarget();
    platform::graphics().drawImage(0, 0, graphicHandle("sys\\sys_frame.png"), true);
    drawSpriteTextf(542, 204, false, "%s", scoreDigits.digits);
    fps.draw(kFpsX, kFpsY);
    platform::system().present();
  }
};

}  // namespace

std::unique_ptr<Scene> createGameScene() { return std::make_unique<scGame>(); }
