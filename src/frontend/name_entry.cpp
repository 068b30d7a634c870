// The name entry after a game (phase 1001). Until the ranking arrives, SHOT
// simply returns to the title.
#include "assets/catalogue.h"
#include "core/input.h"
#include "frontend/event_control.h"
#include "platform/platform.h"

void EventControl::nameEntryStep() {
  if (exitRequest != EXIT_NAME_ENTRY_OPENED && buttonPressed(0, BTN_SHOT)) {
    exitRequest = EXIT_TITLE;
    menuCursor = 0;
  }
  if (exitRequest == EXIT_NAME_ENTRY_OPENED) exitRequest = EXIT_NAME_ENTRY;
}

void EventControl::drawNameEntry() {
  platform::Graphics& graphics = platform::graphics();
  if (exitRequest == EXIT_NAME_ENTRY || exitRequest == EXIT_NAME_ENTRY_OPENED) {
    graphics.drawImage(0, 0, imgGameOver, false);
  } else {
    graphics.clearTarget();
    graphics.setBlendMode(platform::BlendMode::Alpha, 128);
    graphics.drawImage(0, 0, imgPictTitle, false);
    graphics.setBlendMode(platform::BlendMode::None, 255);
  }
}
