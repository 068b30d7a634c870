// SPDX-License-Identifier: MIT
#include "frontend/ending.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "assets/catalogue.h"
#include "assets/graphic_map.h"
#include "core/frame_command.h"
#include "core/input.h"
#include "core/session_globals.h"
#include "core/state_hash.h"
#include "frontend/language.h"
#include "platform/platform.h"
#include "platform/text_encoding.h"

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

// A page file is read whole through the platform's files and then read
// line by line as from a file stream, so nothing stays open between pages.
void Ending::openPage() {
  char name[32];
  std::snprintf(name, sizeof name, "END%c-%d.dat", endingKind == 1 ? 'B' : 'A', endingPage + 1);
  const auto bytes = platform::files().readAll(storyFilePath(name));
  pageStream = std::istringstream(bytes ? std::string(bytes->begin(), bytes->end()) : "");
  if (!bytes) pageStream.setstate(std::ios::failbit);
}

void Ending::begin(int kind) {
  endingKind = kind;
  endingPage = 0;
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
  requestPhase(GamePhase::StaffRoll);
  platform::fonts().setDefaultFontType(platform::FontType::Plain);
}

void Ending::updatePages() {
  if (frameCommand.pressed(BTN_SHOT)) {
    // A file that is missing or cannot be read further (a line too long)
    // is passed like one read to its end, so SHOT always leads on.
    if (pageStream.eof() || pageStream.fail()) {
      endingPage += 1;
      openPage();
      if (pageStream.fail()) toStaffRoll();
    }
    readPage();
  }
  if (frameCommand.pressed(BTN_BARRIER)) toStaffRoll();
}

// An ending has pictures for four page files; a fifth page shows none.
void Ending::drawPage() const {
  platform::Graphics& graphics = platform::graphics();
  if (endingPage >= 0 && endingPage < 4) {
    graphics.drawImage(0, 0, stillPictures[(endingKind == 1 ? 4 : 0) + endingPage], false);
  }
  for (int line = 0; line < 4; ++line) {
    std::string_view text = pageText[line];
    // The page files end their lines with CR LF.
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    platform::fonts().drawDefaultText(20, 300 + 20 * line, platform::cp932ToUtf8(text),
                                      platform::Color{245, 245, 245});
  }
}

void Ending::updateRoll() {
  if (rollY > -1400) rollY -= 1;
  if (frameCommand.pressed(BTN_BARRIER) || rollFrames > 3600) {
    platform::sound().stop(bgmEnding);
    requestPhase(GamePhase::NameEntry);
    // The input read once more, so the name entry does not see the press.
    readInput();
    takeFrameButtons();
  }
  if (frameCommand.pressed(BTN_SHOT)) {
    if (rollY > -1400) {
      rollY = -1400;
    } else {
      platform::sound().stop(bgmEnding);
      requestPhase(GamePhase::NameEntry);
    }
  }
  rollFrames += 1;
}

void Ending::hashState(StateHasher& hasher) {
  hasher.add(endingKind);
  hasher.add(endingPage);
  hasher.add(static_cast<std::uint64_t>(pageStream.tellg()));
  hasher.add(pageStream.rdstate() == std::ios::goodbit);
  for (const auto& line : pageText) hasher.addBytes(line, sizeof line);
  hasher.add(rollY);
  hasher.add(rollFrames);
}
