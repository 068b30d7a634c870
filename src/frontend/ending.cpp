#include "frontend/ending.h"

#include <cstdio>
#include <string>

#include "assets/catalogue.h"
#include "assets/graphic_map.h"
#include "core/input.h"
#include "core/session_globals.h"
#include "platform/game_path.h"
#include "platform/platform.h"

Ending::Ending() {
  staffRollPicture = graphicHandle("sys\\staffroll.png");
  stillPictures[0] = graphicHandle("ending\\still_B00.png");
  char path[64];
  for (int page = 1; page < 4; ++page) {
    std::snprintf(path, sizeof path, "ending\\still_A0%d.png", page);
    stillPictures[page] = graphicHandle(path);
  }
  for (int page = 0; page < 4; ++page) {
    std::snprintf(path, sizeof path, "ending\\still_B0%d.png", page);
    stillPictures[4 + page] = graphicHandle(path);
  }
}

// Page files are plain files beside the program, read from the working
// directory with the game's own spelling of the path.
void Ending::openPage() {
  char gamePath[64];
  std::snprintf(gamePath, sizeof gamePath, "data\\END%c-%d.dat", endingKind == 1 ? 'B' : 'A',
                endingPage + 1);
  const auto path = platform::GamePathResolver(".").resolve(gamePath);
  if (path) pageStream.open(*path);
  if (path && pageStream.is_open()) {
    pageStream.clear();
  } else {
    pageStream.setstate(std::ios::failbit);
  }
}

void Ending::begin(int kind) {
  endingKind = kind;
  endingPage = 0;
  if (pageStream.is_open()) pageStream.close();
  openPage();
  readPage();
}

void Ending::readPage() {
  for (auto& line : pageText) {
    line[0] = '\0';
    if (pageStream.good()) pageStream.getline(line, sizeof line);
  }
}

void Ending::toStaffRoll() {
  gamePhase = PHASE_STAFF_ROLL;
  platform::fonts().setDefaultFontType(platform::FontType::Plain);
}

void Ending::updatePages() {
  if (buttonPressed(0, BTN_SHOT)) {
    if (pageStream.eof()) {
      pageStream.close();
      endingPage += 1;
      openPage();
      if (pageStream.fail()) toStaffRoll();
    }
    readPage();
  }
  if (buttonPressed(0, BTN_BARRIER)) {
    if (pageStream.is_open()) pageStream.close();
    toStaffRoll();
  }
}

// An ending has pictures for four page files; a fifth page shows none.
void Ending::drawPage() {
  platform::Graphics& graphics = platform::graphics();
  if (endingPage >= 0 && endingPage < 4) {
    graphics.drawImage(0, 0, stillPictures[(endingKind == 1 ? 4 : 0) + endingPage], false);
  }
  for (int line = 0; line < 4; ++line) {
    platform::fonts().drawDefaultText(20, 300 + 20 * line, pageText[line],
                                      platform::Color{245, 245, 245});
  }
}

void Ending::updateRoll() {
  if (rollY > -1400) rollY -= 1;
  if (buttonPressed(0, BTN_BARRIER) || rollFrames > 3600) {
    platform::sound().stop(bgmEnding);
    gamePhase = PHASE_NAME_ENTRY;
    readInput();
  }
  if (buttonPressed(0, BTN_SHOT)) {
    if (rollY > -1400) {
      rollY = -1400;
    } else {
      platform::sound().stop(bgmEnding);
      gamePhase = PHASE_NAME_ENTRY;
    }
  }
  rollFrames += 1;
}
