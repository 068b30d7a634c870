#include "scenes/sc_title.h"

#include "assets/catalogue.h"
#include "assets/sprite_text.h"
#include "core/input.h"
#include "platform/platform.h"

namespace {

constexpr const char* kPrompt = "press Z";
// Seven large cells of 15 pixels, centred.
constexpr int kPromptX = (platform::kScreenWidth - 7 * 15) / 2;
constexpr int kPromptY = 320;

}  // namespace

void scTitle::frame() {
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
